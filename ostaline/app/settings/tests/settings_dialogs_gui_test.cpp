/*
 * Drives the real wxWidgets dialogs of the settings area: the settings dialog, the thumb-drive
 * chooser, the export choice and the import options. Each dialog runs modally while a step
 * function works its controls. The last test runs the main frame's Settings command on a started
 * OstaApp. Messages the code would show go to the scripted UI, where the tests read ui->shown and
 * queue folder and file answers. Results are checked through the app's fields and the in-memory
 * store. WhenModal serves where the dialog is opened by the code under test rather than by the
 * test itself.
 */
#include <gtest/gtest.h>
#include <wx/bmpcbox.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

#include "framework/app/hcAppBase.h"
#include "framework/dialogs/tests/run_modal.h"
#include "framework/util/hcPaths.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/settings/OstaAppSettings.h"
#include "ostaline/app/tests/osta_app_gui_fixture.h"
#include "ostaline/app/tests/product_app.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/settings/dlgAppSettings.h"
#include "ostaline/app/plans/dlgExportTestPlanChoose.h"
#include "ostaline/app/plans/dlgImportTestPlanOptions.h"
#include "ostaline/app/plans/dlgThumbDrive.h"
#include "platform/hid/fake_hid.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/records/plan_builder.h"

namespace {

// Looks a control up by id and casts it to the wanted type. If the id is missing or the control is
// of another type, it records a failure naming the id and returns nullptr.
template <typename Control>
Control* Find(wxWindow* dialog, int id) {
    auto* control = dynamic_cast<Control*>(dialog->FindWindow(id));
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

class SettingsDialogsGui : public testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        // ComPort 2 is stored before loading, so the COM list opens on COM3:.
        store.WriteInt(kSettingsSection, "ComPort", 2);
        app.LoadSettings();
    }

    platform::MemorySettingsStore store;
    platform::ScopedSettings scope{store};
    platform::ScopedScriptedUi ui;
    ProductApp app;
};

TEST_F(SettingsDialogsGui, SettingsOkSavesWhatTheControlsShow) {
    dlgAppSettings dialog(nullptr, app, app.product);
    // The checks before any change show the stored values: COM3: for index 2, 60 cycles, red for
    // the default foreground 0x0000FF, and page 6 set to print.
    int result = guitest::RunModal(dialog, [&] {
        EXPECT_TRUE(Find<wxChoice>(&dialog, dlgAppSettings::kComPortId)->GetStringSelection().StartsWith("COM3:"));
        EXPECT_EQ(Find<wxChoice>(&dialog, dlgAppSettings::kLineFrequencyId)->GetStringSelection(), "60");
        EXPECT_EQ(Find<wxColourPickerCtrl>(&dialog, dlgAppSettings::kForegroundId)->GetColour(), wxColour(255, 0, 0));
        EXPECT_TRUE(Find<wxCheckBox>(&dialog, dlgAppSettings::kPrintGraphPageIds[5])->GetValue());

        Find<wxChoice>(&dialog, dlgAppSettings::kLineFrequencyId)->SetStringSelection("50");
        Find<wxColourPickerCtrl>(&dialog, dlgAppSettings::kBackgroundId)->SetColour(wxColour(0, 0, 255));
        Find<wxCheckBox>(&dialog, dlgAppSettings::kPrintInColorId)->SetValue(true);
        Find<wxCheckBox>(&dialog, dlgAppSettings::kPrintGraphPageIds[5])->SetValue(false);
        Find<wxTextCtrl>(&dialog, dlgAppSettings::kFontSizeId)->SetValue("1.8");
        // Browse takes its answer from the scripted UI's queue, which is filled first.
        ui->folderAnswers.push_back("/data/Tests");
        dialog.Browse(dlgAppSettings::kTestFolderId);
        ui->fileAnswers.push_back("/data/logo.bmp");
        dialog.Browse(dlgAppSettings::kReportLogoId);
        EXPECT_EQ(Find<wxTextCtrl>(&dialog, dlgAppSettings::kReportLogoId)->GetValue(), "/data/logo.bmp");
        dialog.OnOK();
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(app.CyclesPerSecond, 50);
    // The COM choice was left alone, so ComPort stays 2.
    EXPECT_EQ(app.ComPort, 2);
    // Blue, wxColour(0, 0, 255), is 0xFF0000 as a COLORREF, hence the stored "FF0000".
    const std::pair<const char*, const char*> stored[] = {
        {"CyclesPerSecond", "50"}, {"colorBackground", "FF0000"}, {"PrintInColor", "1"}, {"PrintGraphPage6", "0"},
        {"FontSize", "1.8"},       {"TestFolder", "/data/Tests"}, {"AppLogo", "/data/logo.bmp"},
        {"ComPort", "2"},
    };
    for (const auto& [entry, value] : stored) {
        EXPECT_EQ(store.GetString(kSettingsSection, entry, "<none>"), value) << entry;
    }
}

TEST_F(SettingsDialogsGui, SettingsOkRefusesAFontSizeThatIsNoSizeWithTheFieldNamed) {
    dlgAppSettings dialog(nullptr, app, app.product);
    int result = guitest::RunModal(dialog, [&] {
        auto* fontSize = Find<wxTextCtrl>(&dialog, dlgAppSettings::kFontSizeId);
        // "abc" and "1.2x" are not numbers, and "7" lies above 2.0. Each press of OK must keep the
        // dialog open and show one message naming the field.
        for (const char* typed : {"abc", "1.2x", "7"}) {
            // Cleared each round, so the count covers only this press.
            ui->shown.clear();
            fontSize->SetValue(typed);
            testsupport::PressLabelled(dialog, "OK");
            EXPECT_TRUE(dialog.IsModal()) << typed;
            ASSERT_EQ(ui->shown.size(), 1u) << typed;
            EXPECT_EQ(ui->shown[0].text, "Graph Font Size: Please enter a number between 0.5 and 2.0.");
        }
        // An empty size is accepted, and OK then stores it as an empty entry.
        fontSize->SetValue("");
        testsupport::PressLabelled(dialog, "OK");
    });
    EXPECT_EQ(result, wxID_OK) << "an empty size stands for the default";
    EXPECT_EQ(store.GetString(kSettingsSection, "FontSize", "<none>"), "");
}

TEST_F(SettingsDialogsGui, SettingsCancelChangesNothing) {
    // Records the entry names before the dialog, so any entry written on Cancel would show up in
    // the comparison.
    const std::vector<std::string> entriesBefore = store.EntryNames(kSettingsSection);
    dlgAppSettings dialog(nullptr, app, app.product);
    int result = guitest::RunModal(dialog, [&] {
        Find<wxChoice>(&dialog, dlgAppSettings::kLineFrequencyId)->SetStringSelection("50");
        Find<wxTextCtrl>(&dialog, dlgAppSettings::kTestFolderId)->SetValue("/elsewhere");
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The 50 chosen in the dialog never reaches the app.
    EXPECT_EQ(app.CyclesPerSecond, 60);
    EXPECT_NE(app.TestFolder, "/elsewhere");
    EXPECT_EQ(store.EntryNames(kSettingsSection), entriesBefore);
}

TEST_F(SettingsDialogsGui, ThumbDriveOpensOnTheLastDriveAndChecksTheRecordNumber) {
    // The last drive, F, is the second one listed, so the list opens on index 1.
    app.product.LastThumbDrive = "/media/u/F";
    dlgThumbDrive dialog(nullptr, app, app.product);
    dialog.listDrives = [] { return std::vector<RemovableDrive>{{"E", "/media/u/E"}, {"F", "/media/u/F"}}; };
    int result = guitest::RunModal(dialog, [&] {
        auto* drives = Find<wxBitmapComboBox>(&dialog, dlgThumbDrive::kDriveListId);
        auto* number = Find<wxTextCtrl>(&dialog, dlgThumbDrive::kRecordNumberId);
        auto* next = Find<wxCheckBox>(&dialog, dlgThumbDrive::kNextAvailableId);
        EXPECT_EQ(drives->GetSelection(), 1);
        EXPECT_TRUE(next->GetValue());
        EXPECT_FALSE(number->IsEnabled()) << "Next Available is on";
        next->SetValue(false);
        // OnNextAvailable is called by hand because wxCheckBox::SetValue sends no event.
        dialog.OnNextAvailable();
        EXPECT_TRUE(number->IsEnabled());

        drives->SetSelection(0);
        Find<wxChoice>(&dialog, dlgThumbDrive::kDeviceTypeId)->SetSelection(2);
        number->SetValue("1000");
        // 1000 lies outside the range 0 to 999, so OK is refused.
        dialog.OnOK();
        EXPECT_TRUE(dialog.IsModal()) << "a number out of range keeps the dialog open";
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, "Please enter an integer between 0 and 999.");
        // The chosen drive is recorded even though OK was refused.
        EXPECT_EQ(app.product.LastThumbDrive, "/media/u/E") << "the drive is kept all the same";

        number->SetValue("17");
        dialog.OnOK();
    });
    EXPECT_EQ(result, wxID_OK);
    // Once OK passes, the dialog's public fields hold the chosen values, and the drive is saved in
    // the store.
    EXPECT_EQ(dialog.recordNumber, 17);
    EXPECT_EQ(dialog.deviceType, 2);
    EXPECT_EQ(dialog.nextAvailable, 0);
    EXPECT_EQ(store.GetString(kSettingsSection, "LastThumbDrive", ""), "/media/u/E");
}

TEST_F(SettingsDialogsGui, ThumbDriveWithoutAMediumStaysOpen) {
    app.product.LastThumbDrive = "/media/u/OLD";
    dlgThumbDrive dialog(nullptr, app, app.product);
    // With no drives, the list holds only the Browse entry, and OK must refuse it.
    dialog.listDrives = [] { return std::vector<RemovableDrive>{}; };
    int result = guitest::RunModal(dialog, [&] {
        auto* drives = Find<wxBitmapComboBox>(&dialog, dlgThumbDrive::kDriveListId);
        ASSERT_EQ(drives->GetCount(), 1u);
        EXPECT_EQ(drives->GetString(0), dlgThumbDrive::kBrowseEntry);
        dialog.OnOK();
        EXPECT_TRUE(dialog.IsModal());
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, "Please select a thumb drive.");
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // Nothing was chosen, so the old drive stays.
    EXPECT_EQ(app.product.LastThumbDrive, "/media/u/OLD");
}

// A medium mounted anywhere can be had through "Browse...", and the folder
// browsed to last is offered again.
TEST_F(SettingsDialogsGui, ThumbDriveBrowsesToAnyFolderAndOffersItNextTime) {
    testsupport::TempDir stick;
    std::string answer;
    // Each run opens a fresh dialog over one drive, E. Its folder chooser returns whatever answer
    // holds at the moment it is asked.
    auto run = [&](const std::function<void(wxBitmapComboBox&, dlgThumbDrive&)>& steps) {
        dlgThumbDrive dialog(nullptr, app, app.product);
        dialog.listDrives = [] { return std::vector<RemovableDrive>{{"E", "/media/u/E"}}; };
        dialog.chooseFolder = [&] { return answer; };
        return guitest::RunModal(dialog, [&] { steps(*Find<wxBitmapComboBox>(&dialog, dlgThumbDrive::kDriveListId), dialog); });
    };
    // A browsed folder is listed as its name followed by its path in parentheses.
    const std::string entry = GetFileNameOfPath(stick.path()) + " (" + stick.path() + ")";
    EXPECT_EQ(run([&](wxBitmapComboBox& drives, dlgThumbDrive& dialog) {
                  ASSERT_EQ(drives.GetCount(), 2u);
                  EXPECT_TRUE(drives.GetItemBitmap(0).IsOk()) << "drive entries carry the drive icon";
                  // Cancelled: the entry chosen before comes back.
                  drives.SetSelection(1);
                  dialog.OnDriveChosen();
                  EXPECT_EQ(drives.GetSelection(), 0);
                  // With an answer set, choosing Browse inserts the folder as a new entry just
                  // before Browse and selects it.
                  answer = stick.path();
                  drives.SetSelection(1);
                  dialog.OnDriveChosen();
                  ASSERT_EQ(drives.GetCount(), 3u);
                  EXPECT_EQ(drives.GetSelection(), 1);
                  EXPECT_EQ(drives.GetString(1).utf8_string(), entry);
                  EXPECT_EQ(drives.GetString(2), dlgThumbDrive::kBrowseEntry);
                  dialog.OnOK();
              }),
              wxID_OK);
    // OK saves the browsed folder as the last drive.
    EXPECT_EQ(app.product.LastThumbDrive, stick.path());
    // The next dialog offers the saved folder again, already selected, between the drive and
    // Browse.
    run([&](wxBitmapComboBox& drives, dlgThumbDrive& dialog) {
        ASSERT_EQ(drives.GetCount(), 3u);
        EXPECT_EQ(drives.GetStringSelection().utf8_string(), entry);
        dialog.EndModal(wxID_CANCEL);
    });
}

TEST_F(SettingsDialogsGui, ExportChoiceByButtonAndEscapeOrTheCloseBoxCancels) {
    dlgExportTestPlanChoose choose(nullptr);
    // Clicking the thumb-drive button ends the dialog with OK and records that choice.
    EXPECT_EQ(guitest::RunModal(choose, [&] { testsupport::ClickOn(*choose.FindWindow(dlgExportTestPlanChoose::kThumbDriveId)); }),
              wxID_OK);
    EXPECT_EQ(choose.choice, dlgExportTestPlanChoose::kThumbDrive);

    dlgExportTestPlanChoose escaped(nullptr);
    // Escape and the close box both end the dialog with wxID_CANCEL.
    EXPECT_EQ(guitest::RunModal(escaped, [&] { testsupport::PressKeyOver(escaped, WXK_ESCAPE); }), wxID_CANCEL);

    dlgExportTestPlanChoose closed(nullptr);
    EXPECT_EQ(guitest::RunModal(closed, [&] { closed.Close(); }), wxID_CANCEL);
}

TEST_F(SettingsDialogsGui, ImportOptionsStartAsUsePlanSetsThemAndReadBackOnOk) {
    dlgImportTestPlanOptions options(nullptr);
    int result = guitest::RunModal(options, [&] {
        // The options start with header off; colours, channel display and timing on; and All off.
        EXPECT_FALSE(Find<wxCheckBox>(&options, dlgImportTestPlanOptions::kHeaderId)->GetValue());
        EXPECT_TRUE(Find<wxCheckBox>(&options, dlgImportTestPlanOptions::kColoursId)->GetValue());
        EXPECT_TRUE(Find<wxCheckBox>(&options, dlgImportTestPlanOptions::kChannelDisplayId)->GetValue());
        EXPECT_TRUE(Find<wxCheckBox>(&options, dlgImportTestPlanOptions::kTimingId)->GetValue());
        EXPECT_FALSE(Find<wxCheckBox>(&options, dlgImportTestPlanOptions::kAllId)->GetValue());
        Find<wxCheckBox>(&options, dlgImportTestPlanOptions::kHeaderId)->SetValue(true);
        Find<wxCheckBox>(&options, dlgImportTestPlanOptions::kColoursId)->SetValue(false);
        // Sends the OK button's click event directly, so the dialog's own handler reads the check
        // boxes back.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        options.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    });
    EXPECT_EQ(result, wxID_OK);
    // Timing was left untouched, so it stays 1.
    EXPECT_EQ(options.options.header, 1);
    EXPECT_EQ(options.options.colours, 0);
    EXPECT_EQ(options.options.timing, 1);
}

// Runs the steps on the first modal dialog of the type that comes up, then
// cancels it if the steps left it open.
template <typename Dialog>
class WhenModal {
public:
    // The timer starts at once and polls every 20 ms. The object must therefore exist before the
    // call that opens the dialog and blocks.
    explicit WhenModal(std::function<void(Dialog&)> steps) : steps_(std::move(steps)) {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        timer_.Start(20);
    }
    // True once the steps have run on a dialog.
    bool ran() const { return ran_; }

private:
    // Scans the top-level windows for a modal dialog of the type. The timer stops before the steps
    // run, so they run only once. If no such dialog appears within 20000 ms of construction,
    // polling stops and ran stays false.
    void Poll() {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<Dialog*>(window);
            if (!dialog || !dialog->IsModal()) continue;
            timer_.Stop();
            ran_ = true;
            steps_(*dialog);
            // Cancels a dialog the steps left open, so the command that opened it can return.
            if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
            return;
        }
        if (clock_.Time() > 20000) timer_.Stop();
    }

    std::function<void(Dialog&)> steps_;
    wxTimer timer_;
    // wxStopWatch starts when the object is made, so it measures the wait from construction.
    wxStopWatch clock_;
    bool ran_ = false;
};

// The main frame's "Settings" command on a running OstaApp.
class SettingsCommandGui : public OstaAppGuiTest {
protected:
    // Each test writes the settings it starts with, then starts the program.
    bool StartsInSetUp() const override { return false; }

    // Holds the default plan file each test writes.
    testsupport::TempDir folder;
};

TEST_F(SettingsCommandGui, OkReloadsTheCurrentPlanAndRaisesTheDefaultFolderFlag) {
    // Writes a plan with model BAY-4 and names it as the default plan before the program starts.
    const std::string defaultPlan = testsupport::PlanBuilder().Model("BAY-4").WriteSet(folder / "default.set");
    store.WriteString(kSettingsSection, "TestPlanDefault", defaultPlan);
    ASSERT_TRUE(app->InitInstance({"Ostaline"}));
    EXPECT_NE(FieldText(app->defaultRecord.plan.model), "BAY-4") << "the record holds the built-in plan at start";

    app->SelectDefaultFolder = 0;
    {
        WhenModal<dlgAppSettings> cancel([](dlgAppSettings& dialog) { dialog.EndModal(wxID_CANCEL); });
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_APPLICATION_SETTINGS));
        EXPECT_TRUE(cancel.ran());
    }
    EXPECT_EQ(app->SelectDefaultFolder, 0) << "cancel ends the command";

    WhenModal<dlgAppSettings> ok([](dlgAppSettings& dialog) {
        Find<wxChoice>(&dialog, dlgAppSettings::kLineFrequencyId)->SetStringSelection("50");
        dialog.OnOK();
    });
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_APPLICATION_SETTINGS));
    EXPECT_TRUE(ok.ran());
    // Unlike Cancel, OK sets SelectDefaultFolder to 1 and loads the default plan's model into the
    // record.
    EXPECT_EQ(app->CyclesPerSecond, 50);
    EXPECT_EQ(app->SelectDefaultFolder, 1);
    EXPECT_EQ(FieldText(app->defaultRecord.plan.model), "BAY-4");
}

}  // namespace
