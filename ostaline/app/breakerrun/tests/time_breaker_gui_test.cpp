// The "Time Breaker" dialogs on screen, against the instrument simulator on
// the fake HID bus: "Run" counts down, operates, downloads the shot and
// closes with the file; a "Trigger Error" leaves the arming dialog open with
// the instrument's line and Cancel enabled; the main frame's "Run" opens the
// downloaded shot.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/COXStatic.h"
#include "framework/util/hcFiles.h"
#include "framework/dialogs/tests/run_modal.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/breakerrun/dlgArmBreaker.h"
#include "ostaline/app/breakerrun/dlgTimeBreaker.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/reports/ostaTest.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/common/shown_names.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/common/working_folder.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/simulator/hid_instrument.h"
#include "platform/hid/fake_hid.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"

namespace {

using testsupport::InstrumentSimulator;
using testsupport::OperateAnswer;

InstrumentSimulator Simulator(OperateAnswer answer) {
    InstrumentSimulator sim;
    sim.operateShot = testsupport::MakeSampleShot(4, testsupport::kOpenClose);
    sim.operateAnswer = answer;
    return sim;
}

void Click(wxWindow* dialog, int id) {
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// The modal dialog of that class on screen; null when there is none.
template <typename Dialog>
Dialog* ModalDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<Dialog*>(window);
        if (dialog && dialog->IsModal()) return dialog;
    }
    return nullptr;
}

// The dialog with the folder and prefix of the test, and "Open - Close" chosen.
void ChooseRun(dlgTimeBreaker& dialog, const std::string& folder) {
    dialog.folderHistory.Add(folder);
    wxStaticCast(dialog.FindWindow(dlgTimeBreaker::kFilePrefixId), wxTextCtrl)->ChangeValue("Bay 7");
    wxStaticCast(dialog.FindWindow(dlgTimeBreaker::kShotTypeFirstId + kShotOpenClose), wxRadioButton)->SetValue(true);
    dialog.UpdateShotTypeControls();
}

class TimeBreakerDialog : public testing::Test {
protected:
    void Start(OperateAnswer answer) {
        link_ = std::make_unique<testsupport::SimulatedLink>(testsupport::LinkTransport::Usb, Simulator(answer));
        link_->Attach(device_);
    }

    std::unique_ptr<testsupport::SimulatedLink> link_;
    ostaDevice device_;
    testsupport::TempDir dir_;
    std::unique_ptr<ostaGlobals> defaultRecord_ = std::make_unique<ostaGlobals>();
};

TEST_F(TimeBreakerDialog, RunDownloadsTheShotAndClosesWithItsFile) {
    HC_REQUIRE_DISPLAY();
    Start(OperateAnswer::StatusThenShot);
    dlgTimeBreaker dialog(nullptr, device_, *defaultRecord_);
    const int result = guitest::RunModal(dialog, [&] {
        ChooseRun(dialog, dir_.path());
        Click(&dialog, wxID_OK);
    });
    ASSERT_EQ(result, wxID_OK);
    TimeBreakerChoices named = dialog.choices;
    named.makeUnique = false;  // the file now exists: numbering would take the next name
    EXPECT_EQ(dialog.shotPath, ShotFilePath(dir_.path(), named, kShotOpenClose, Today()));
    auto loaded = std::make_unique<ostaGlobals>();
    EXPECT_EQ(loaded->LoadShotHeader(dialog.shotPath), 1);
    auto blocks = link_->With([](InstrumentSimulator& s) { return s.operateBlocks; });
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0][2], kShotOpenClose);
    EXPECT_TRUE(link_->ui->shown.empty());
    // The choices kept for the next time.
    EXPECT_EQ(link_->store.GetString("Settings", kTimeBreakerFilePrefixEntry, ""), "Bay 7");
    EXPECT_EQ(link_->store.GetString("Settings", "TimeBreakerTestFolder-1", ""), dir_.path());
}

// A folder of any name (a byte that is not UTF-8, "&", characters
// Windows-1252 lacks, a TAB, a CR, 250 bytes) is the folder written into, the
// folder box shows it by the one name conversion and the settings keep its
// bytes; with no folder chosen, Run is refused and nothing is written
// anywhere (the working folder is looked at).
TEST_F(TimeBreakerDialog, RunWritesOnlyIntoTheChosenFolder) {
    HC_REQUIRE_DISPLAY();
    Start(OperateAnswer::StatusThenShot);
    testsupport::TempDir working;
    testsupport::InWorkingFolder inWorking(working.path());
    std::vector<testsupport::ShownName> folders = testsupport::FolderNames();
    folders.push_back(testsupport::LongFolderName());
    std::string chosenBefore;
    for (const testsupport::ShownName& f : folders) {
        SCOPED_TRACE(f.shown);
        const std::string folder = dir_ / f.bytes;
        std::filesystem::create_directory(folder);
        if (chosenBefore.empty()) chosenBefore = folder;
        dlgTimeBreaker dialog(nullptr, device_, *defaultRecord_);
        wxString shownFolder;
        ASSERT_EQ(guitest::RunModal(dialog, [&] {
                      ChooseRun(dialog, folder);
                      shownFolder = wxStaticCast(dialog.FindWindow(dlgTimeBreaker::kFolderComboId), wxComboBox)->GetValue();
                      Click(&dialog, wxID_OK);
                  }),
                  wxID_OK);
        EXPECT_EQ(shownFolder.utf8_string(), dir_.path() + "/" + f.shown);
        EXPECT_EQ(std::filesystem::path(dialog.shotPath).parent_path(), folder);
        EXPECT_TRUE(std::filesystem::exists(dialog.shotPath));
        EXPECT_EQ(link_->store.GetString("Settings", "TimeBreakerTestFolder-1", ""), folder);
        for (const auto& shown : link_->ui->shown) ADD_FAILURE() << shown.text;
        link_->ui->shown.clear();
    }
    dlgTimeBreaker unchosen(nullptr, device_, *defaultRecord_);
    const std::size_t blocks = link_->With([](InstrumentSimulator& s) { return s.operateBlocks.size(); });
    ASSERT_EQ(guitest::RunModal(unchosen, [&] {
                  ChooseRun(unchosen, chosenBefore);
                  unchosen.folderHistory.combo()->SetCurSel(-1);
                  Click(&unchosen, wxID_OK);
                  EXPECT_TRUE(unchosen.IsModal()) << "Run refused";
                  unchosen.EndModal(wxID_CANCEL);
              }),
              wxID_CANCEL);
    ASSERT_EQ(link_->ui->shown.size(), 1u);
    EXPECT_EQ(link_->ui->shown[0].text, kShotFolderMissing);
    EXPECT_EQ(link_->With([](InstrumentSimulator& s) { return s.operateBlocks.size(); }), blocks);
    EXPECT_TRUE(std::filesystem::is_empty(working.path())) << "written into the working folder";
}

// A plan picked in the dialog's plan box is the plan the shot is taken and
// judged with (its company and limits, not the current plan's); the default
// entry keeps the current plan; a picked plan that is gone stops the run
// with its name before anything is sent.
struct PlanChoice {
    const char* name;
    const char* file;     // in the test's folder; null: the default entry
    const char* company;  // of the shot; null: the run is refused
    double openLow;
};

class TimeBreakerPlanChoice : public TimeBreakerDialog, public testing::WithParamInterface<PlanChoice> {};

TEST_P(TimeBreakerPlanChoice, RunTakesThePlanPickedInItsDialog) {
    HC_REQUIRE_DISPLAY();
    const PlanChoice& c = GetParam();
    std::strcpy(defaultRecord_->plan.company, "CURRENT");
    defaultRecord_->plan.ctOpenLow = 1.0;
    testsupport::PlanBuilder().Company("PICKED").ContactLimit(0, 7.25).WriteSet(dir_.path() + "/picked.set");
    const std::string chosen = c.file ? dir_.path() + "/" + c.file : std::string();
    Start(OperateAnswer::ShotAtOnce);
    dlgTimeBreaker dialog(nullptr, device_, *defaultRecord_);
    const int result = guitest::RunModal(dialog, [&] {
        ChooseRun(dialog, dir_.path());
        if (!chosen.empty()) dialog.planHistory.Add(chosen);
        Click(&dialog, wxID_OK);
        if (!c.company) dialog.EndModal(wxID_CANCEL);  // refused: the dialog stays open
    });
    if (!c.company) {
        EXPECT_EQ(result, wxID_CANCEL);
        ASSERT_EQ(link_->ui->shown.size(), 1u);
        EXPECT_EQ(link_->ui->shown[0].text, "Unable to load the test plan " + chosen);
        EXPECT_TRUE(link_->With([](InstrumentSimulator& s) { return s.operateBlocks; }).empty());
        return;
    }
    ASSERT_EQ(result, wxID_OK);
    auto shot = std::make_unique<ostaTest>();
    ASSERT_TRUE(shot->Load(dialog.shotPath));
    EXPECT_EQ(FieldText(shot->plan.company), c.company);
    EXPECT_EQ(shot->plan.ctOpenLow, c.openLow);
}

INSTANTIATE_TEST_SUITE_P(Plans, TimeBreakerPlanChoice,
                         testing::Values(PlanChoice{"picked", "picked.set", "PICKED", 7.25},
                                         PlanChoice{"defaultEntry", nullptr, "CURRENT", 1.0},
                                         PlanChoice{"gone", "gone.set", nullptr, 0.0}),
                         [](const testing::TestParamInfo<PlanChoice>& info) { return std::string(info.param.name); });

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With numbering off, a run onto an existing shot asks first: Yes replaces the
// file, No keeps it untouched and takes the next free numbered name.
class TimeBreakerOntoExistingShot : public TimeBreakerDialog, public testing::WithParamInterface<bool> {};

TEST_P(TimeBreakerOntoExistingShot, AsksFirst) {
    HC_REQUIRE_DISPLAY();
    const bool replace = GetParam();
    Start(OperateAnswer::ShotAtOnce);
    dlgTimeBreaker dialog(nullptr, device_, *defaultRecord_);
    std::string existing, numbered;
    const std::string oldShot = "an earlier shot, not to be lost";
    link_->ui->answers.push_back(replace ? platform::MsgAnswer::Yes : platform::MsgAnswer::No);
    const int result = guitest::RunModal(dialog, [&] {
        ChooseRun(dialog, dir_.path());
        wxStaticCast(dialog.FindWindow(dlgTimeBreaker::kMakeUniqueId), wxCheckBox)->SetValue(false);
        dialog.ReadChoices();
        existing = ShotFilePath(dir_.path(), dialog.choices, kShotOpenClose, Today());
        std::ofstream(existing, std::ios::binary) << oldShot;
        numbered = existing;
        MakeNumberedName(numbered);
        Click(&dialog, wxID_OK);
    });
    ASSERT_EQ(result, wxID_OK);
    ASSERT_EQ(link_->ui->shown.size(), 1u);
    EXPECT_EQ(link_->ui->shown[0].buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_NE(link_->ui->shown[0].text.find(std::filesystem::path(numbered).filename().string()), std::string::npos);
    if (replace) {
        EXPECT_EQ(dialog.shotPath, existing);
        EXPECT_FALSE(std::filesystem::exists(numbered));
    } else {
        EXPECT_EQ(FileBytes(existing), oldShot);
        EXPECT_EQ(dialog.shotPath, numbered);
    }
    auto loaded = std::make_unique<ostaGlobals>();
    EXPECT_EQ(loaded->LoadShotHeader(dialog.shotPath), 1);
}

INSTANTIATE_TEST_SUITE_P(Answer, TimeBreakerOntoExistingShot, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Yes" : "No"; });

TEST_F(TimeBreakerDialog, TriggerErrorKeepsTheArmDialogOpenWithTheLine) {
    HC_REQUIRE_DISPLAY();
    Start(OperateAnswer::TriggerError);
    dlgTimeBreaker dialog(nullptr, device_, *defaultRecord_);
    // Watches for the arming dialog to show the instrument's line, then cancels it.
    wxString shownStatus;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        auto* arm = ModalDialog<dlgArmBreaker>();
        if (!arm) return;
        auto* status = dynamic_cast<COXStatic*>(arm->FindWindow(dlgArmBreaker::kStatusId));
        if (arm->FindWindow(wxID_CANCEL)->IsEnabled() && status->GetLabel().Contains("Trigger Error")) {
            shownStatus = status->GetLabel();
            arm->EndModal(wxID_CANCEL);
        }
    });
    watch.Start(100);
    const int result = guitest::RunModal(
        dialog,
        [&] {
            ChooseRun(dialog, dir_.path());
            Click(&dialog, wxID_OK);
            EXPECT_TRUE(dialog.IsModal());  // a failed run leaves the dialog open
        },
        true);
    watch.Stop();
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(shownStatus, "\nTrigger Error\n");
    EXPECT_TRUE(dialog.shotPath.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

// The main frame's "Run" shows the dialog and opens the downloaded shot as a document.
TEST(TimeBreakerCommand, RunOpensTheDownloadedShot) {
    HC_REQUIRE_DISPLAY();
    platform::MemorySettingsStore store;
    platform::ScopedSettings useStore(store);
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend bus;
    platform::ScopedHid useBus(bus);
    store.WriteInt(kSettingsSection, "DeviceAutoDetect", 0);
    store.WriteInt(kSettingsSection, "USBEnabled", 1);
    // Opening the shot makes its report with the install folder's exporter.
    store.WriteString(kSettingsSection, "InstallDir", HC_INSTALL_BIN_DIR);
    InstrumentSimulator simulator = Simulator(OperateAnswer::ShotAtOnce);
    testsupport::HidInstrument instrument(simulator, bus);
    testsupport::TempDir dir;

    wxAppConsole* running = wxApp::GetInstance();
    auto app = std::make_unique<OstaApp>();
    ASSERT_TRUE(app->InitInstance({"Ostaline"}));
    bool shown = false;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        auto* dialog = ModalDialog<dlgTimeBreaker>();
        if (!dialog || shown) return;
        shown = true;
        ChooseRun(*dialog, dir.path());
        Click(dialog, wxID_OK);
    });
    look.Start(50);
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_TEST_RUN));
    look.Stop();
    EXPECT_TRUE(shown);
    for (const auto& message : ui->shown) ADD_FAILURE() << message.text;
    std::vector<std::string> opened;
    for (wxDocument* document : wxDocManager::GetDocumentManager()->GetDocumentsVector())
        opened.push_back(dynamic_cast<OstaDoc*>(document)->TestPath);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(opened[0]).parent_path(), dir.path());

    wxWeakRef<wxWindow> frame(app->mainFrame);
    frame->Close();
    EXPECT_TRUE(testsupport::WaitFor([&] { return !frame; }));
    app->mainFrame = nullptr;
    app->device.Disconnect();
    app->ExitInstance();
    app.reset();
    wxApp::SetInstance(running);
}

}  // namespace

namespace {

// The countdown's lines stand whole in their boxes (every line, in the box's
// own heavy font), and the dialog fits the smaller screens a laptop has.
TEST_F(TimeBreakerDialog, TheCountdownShowsItsLinesWholeOnSmallAndLargeScreens) {
    HC_REQUIRE_DISPLAY();
    Start(OperateAnswer::TriggerError);
    dlgArmBreaker arm(nullptr, *defaultRecord_, device_);
    const auto textFits = [&](int id) {
        auto* box = dynamic_cast<COXStatic*>(arm.FindWindow(id));
        const wxSize text = arm.GetTextBox(box->GetLabel(), box->font);
        return text.x <= box->GetClientSize().x && text.y <= box->GetClientSize().y;
    };
    guitest::RunModal(arm, [&] {
        // The first texts: "Hold "ARM" Switch" over "To Operate Breaker", and the count.
        EXPECT_TRUE(arm.FindWindow(dlgArmBreaker::kStatusId)->GetLabel().Contains("To Operate Breaker"));
        EXPECT_TRUE(textFits(dlgArmBreaker::kStatusId)) << "the status lines are cut";
        EXPECT_TRUE(textFits(dlgArmBreaker::kCountdownId)) << "the countdown is cut";
        for (const wxSize screen : {wxSize(1366, 768), wxSize(1600, 1200)}) {
            EXPECT_LE(arm.GetSize().x, screen.x);
            EXPECT_LE(arm.GetSize().y, screen.y);
        }
        testsupport::WaitUntilDrawn(arm);
        testsupport::SaveShownPicture(arm, "countdown");
        // What a failed live download leaves in the status box.
        arm.FindWindow(dlgArmBreaker::kStatusId)->SetLabel("\nShot Download Failed");
        EXPECT_TRUE(textFits(dlgArmBreaker::kStatusId)) << "the failure is cut";
        testsupport::WaitUntilDrawn(arm);
        testsupport::SaveShownPicture(arm, "download-failed");
        arm.EndModal(wxID_CANCEL);
    });
}

}  // namespace
