// The Time Breaker command from the main frame with the timer on USB: the
// options and delay dialogs, the arm dialog's countdown, and the scratch shot
// opened as a document.

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "framework/doc/hcView.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/simulator/sim_shot.h"
#include "tickwell/app/breakerrun/TimeBreakerDialogs.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/tests/timer_on_usb_gui_fixture.h"
#include "tickwell/app/tests/window_events_ui.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"

namespace {

using testsupport::DriveModal;
using testsupport::PressButton;

template <typename Control>
Control* FindChild(wxWindow& parent, const std::function<bool(Control&)>& wanted) {
    for (wxWindow* child : parent.GetChildren()) {
        auto* control = dynamic_cast<Control*>(child);
        if (control && wanted(*control)) return control;
    }
    return nullptr;
}

wxRadioBox* Group(wxDialog& dialog, const char* title) {
    return FindChild<wxRadioBox>(dialog, [&](wxRadioBox& box) { return box.GetLabel() == title; });
}

bool Shows(wxDialog& dialog, const char* text) {
    return FindChild<wxStaticText>(dialog, [&](wxStaticText& label) { return label.GetLabel() == text; }) != nullptr;
}

// One second of the arm dialog's countdown.
void Tick(CArmDlg& arm) {
    wxTimer timer;
    wxTimerEvent tick(timer);
    arm.ProcessWindowEvent(tick);
}

class TimeBreakerGuiTest : public TimerOnUsbGuiTest {
protected:
    void SetUp() override {
        TimerOnUsbGuiTest::SetUp();
        std::filesystem::create_directory(folder / "shots");  // as the install folder holds it
        timer.instrument.operateShot = testsupport::MakeSampleShot(1, testsupport::kOpenClose);
    }
    void TearDown() override {
        TimerOnUsbGuiTest::TearDown();
        g_serialPort.Close();
        g_serialPort.SetDevicePath("");
    }
    // The timer behind a serial cable instead: its reads let window events through while they wait.
    void UseSerialLink() {
        pty = std::make_unique<testsupport::TimerPty>(timer);
        ASSERT_TRUE(pty->ok());
        g_serialPort.SetDevicePath(pty->DevicePath());
        g_systemConfig.usbEnabled = 0;
    }
    std::vector<std::vector<std::uint8_t>> OperateBlocks() {
        return pty ? pty->With([](testsupport::TimerSimulator& t) { return t.instrument.operateBlocks; })
                   : timer.instrument.operateBlocks;
    }

    // One Open operation from the menu command through its dialogs.
    // An operation of a type that asks no delays (OPEN, CLOSE).
    bool RunOperation(int type = BreakerOptions::kOpen) {
        auto arm = [](CArmDlg& dialog) {
            for (int second = 0; second < 5; ++second) Tick(dialog);
        };
        auto options = [type](CShotDlg& dialog) {
            Group(dialog, "Type")->SetSelection(type);
            PressButton(dialog, wxID_OK);
        };
        return DriveModal<CArmDlg>(
            [&] { EXPECT_TRUE(DriveModal<CShotDlg>([&] { app->mainFrame->RouteCommand(ID_TIME_BREAKER); }, options)); },
            arm);
    }

    // The scratch shot of a first run, its plan edited on screen ("SCRATCH").
    CTimerDoc* ScratchShotOfAFirstRun() {
        if (!RunOperation()) return nullptr;
        const auto documents = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        auto* scratch = documents.size() == 1 ? dynamic_cast<CTimerDoc*>(documents[0]) : nullptr;
        if (scratch) std::strcpy(scratch->records.plan.station, "SCRATCH");
        return scratch;
    }
    static std::string PlanBytes(const CTimerDoc& document) {
        return std::string(reinterpret_cast<const char*>(&document.records.plan), kTickwellPlanSize);
    }

    std::unique_ptr<testsupport::TimerPty> pty;  // after the simulator: stops serving first
};

// The plan stored in a shot file, as Tickwell's record.
std::string PlanBytesInFile(const std::string& path) {
    const TestPlanRecord kept = g_testPlan;
    EXPECT_EQ(LoadShotHeader(path), 1);
    const std::string bytes(reinterpret_cast<const char*>(&g_testPlan), kTickwellPlanSize);
    g_testPlan = kept;
    return bytes;
}

TEST_F(TimeBreakerGuiTest, AnOpenCloseRunRefusesALongDelayCountsDownAndOpensTheScratchShot) {
    HC_REQUIRE_DISPLAY();
    timer.instrument.operateAnswer = testsupport::OperateAnswer::StatusThenShot;
    StartWithTimer();
    UseSerialLink();
    std::vector<wxString> countdown;
    bool delayStayedOpen = false;
    bool closedWhileOperating = false;
    auto arm = [&](CArmDlg& dialog) {
        EXPECT_TRUE(Shows(dialog, "5 sec"));
        for (const char* left : {"4 sec", "3 sec", "2 sec", "1 sec"}) {
            Tick(dialog);
            if (Shows(dialog, left)) countdown.push_back(left);
        }
        // The close box while the breaker is operated (the reads let it through) must not end the dialog.
        wxWeakRef<CArmDlg> open(&dialog);
        ui->Post([&, open] {
            closedWhileOperating = open && open->IsModal();
            if (open) PressButton(*open, wxID_CANCEL);
        });
        Tick(dialog);  // the fifth second operates the breaker and ends the dialog
    };
    auto delay = [&](CDelayDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Open-Close");
        EXPECT_TRUE(Shows(dialog, "(10-500) mS"));
        auto* value = FindChild<wxSpinCtrl>(dialog, [](wxSpinCtrl&) { return true; });
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetValue(), 50);
        value->SetValue(501);
        PressButton(dialog, wxID_OK);
        delayStayedOpen = dialog.IsModal();
        value->SetValue(400);
        PressButton(dialog, wxID_OK);
    };
    auto options = [&](CShotDlg& dialog) {
        Group(dialog, "Type")->SetSelection(BreakerOptions::kOpenClose);
        PressButton(dialog, wxID_OK);
    };
    ASSERT_TRUE(DriveModal<CArmDlg>(
        [&] {
            EXPECT_TRUE(DriveModal<CDelayDlg>(
                [&] { EXPECT_TRUE(DriveModal<CShotDlg>([&] { app->mainFrame->RouteCommand(ID_TIME_BREAKER); }, options)); },
                delay));
        },
        arm));
    EXPECT_TRUE(delayStayedOpen) << "501 ms is refused with the 1 second window";
    EXPECT_EQ(testsupport::ShownTexts(*ui), (std::vector<std::string>{"Enter a value between 10 and 500"}));
    EXPECT_EQ(countdown, (std::vector<wxString>{"4 sec", "3 sec", "2 sec", "1 sec"}));
    EXPECT_TRUE(closedWhileOperating);
    const std::vector<std::vector<std::uint8_t>> blocks = OperateBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], (std::vector<std::uint8_t>{0x30, 0, 2, 0x01, 0x90, 0x01, 0xF4}));

    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u) << "the scratch shot opens as a document";
    auto* document = dynamic_cast<CTimerDoc*>(manager->GetDocumentsVector()[0]);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->GetTitle().Upper().EndsWith("TEMP001.DAT")) << document->GetTitle();
    EXPECT_EQ(document->Kind(), tickwell::DocKind::Shot);
    EXPECT_EQ(app->mainFrame->GetActiveTimerDoc(), document);
}

TEST_F(TimeBreakerGuiTest, ASecondRunSavesTheScratchShotWithItsOwnPlanAndShowsTheNewShot) {
    HC_REQUIRE_DISPLAY();
    StartWithTimer();
    CTimerDoc* scratch = ScratchShotOfAFirstRun();
    ASSERT_NE(scratch, nullptr);
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    const std::string scratchPath(scratch->GetFilename().utf8_str());
    // The timer records the operation asked for, not its stored shot's O-C.
    EXPECT_EQ(+scratch->records.shotState.shotType, +testsupport::kOpen);
    const std::string scratchPlan = PlanBytes(*scratch);

    // A plan document becomes the active one.
    g_testPlan = TestPlanRecord{};
    std::strcpy(g_testPlan.station, "PLAN DOCUMENT");
    const std::string planPath = folder / "OTHER.SET";
    ASSERT_EQ(SavePlan(planPath), 1);
    ASSERT_NE(app->OpenPlanDocument(planPath), nullptr);
    ASSERT_NE(app->mainFrame->GetActiveTimerDoc(), scratch);

    timer.instrument.operateShot = testsupport::MakeSampleShot(2, testsupport::kClose);
    ui->answers = {platform::MsgAnswer::Yes};
    ui->promptAnswers = {std::string("kept")};
    ASSERT_TRUE(RunOperation(BreakerOptions::kClose));
    EXPECT_EQ(testsupport::ShownTexts(*ui), (std::vector<std::string>{"Save current shot ?"}));
    const std::string kept = (std::filesystem::path(g_shotFolder) / "kept.DAT").string();
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(PlanBytesInFile(kept), scratchPlan) << "the scratch shot's own plan is kept";

    // The new shot went into the open scratch file: its window shows it.
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    EXPECT_EQ(std::string(scratch->GetFilename().utf8_str()), scratchPath);
    EXPECT_EQ(+scratch->records.shotState.shotType, +testsupport::kClose);
    EXPECT_EQ(+scratch->test.results.shotType, +testsupport::kClose);
}

// The same with the real modal prompt: the active plan document's page (a
// plan of its own) is drawn while the prompt shows, after the scratch shot
// became the one in hand, and the prompt's closing activates the window under
// it; the copy still holds the scratch shot's own plan.
TEST_F(TimeBreakerGuiTest, SavingTheScratchShotThroughTheRealPromptKeepsItsPlanWhileAPlanPageRepaints) {
    HC_REQUIRE_DISPLAY();
    StartWithTimer();
    CTimerDoc* scratch = ScratchShotOfAFirstRun();
    ASSERT_NE(scratch, nullptr);
    const std::string scratchPlan = PlanBytes(*scratch);

    g_testPlan = TestPlanRecord{};
    std::strcpy(g_testPlan.company, "PRECISE");
    std::strcpy(g_testPlan.station, "Bay 2");
    const std::string planPath = folder / "PRECISE.SET";
    ASSERT_EQ(SavePlan(planPath), 1);
    wxDocument* planDocument = app->OpenPlanDocument(planPath);
    ASSERT_NE(planDocument, nullptr);
    wxWindow* planPage = dynamic_cast<hcView*>(planDocument->GetFirstView())->GetViewWindow();
    int paints = 0;
    CountPaints(*planPage, paints);

    timer.instrument.operateShot = testsupport::MakeSampleShot(2, testsupport::kClose);
    ui->answers = {platform::MsgAnswer::Yes};
    WindowEventsUi events(*ui);
    events.realPrompt = true;
    bool prompted = false;
    bool painted = false;
    EXPECT_TRUE(DriveModal<wxTextEntryDialog>([&] { EXPECT_TRUE(RunOperation()); },
                                              [&](wxTextEntryDialog& prompt) {
                                                  prompted = true;
                                                  // Exposed and drawn by the toolkit while the prompt is up.
                                                  paints = 0;
                                                  planPage->Refresh();
                                                  painted = testsupport::WaitFor([&] { return paints > 0; });
                                                  prompt.SetValue("kept");
                                                  PressButton(prompt, wxID_OK);
                                              }));
    ASSERT_TRUE(prompted) << "Save Shot As asks in its own window";
    EXPECT_TRUE(painted) << "the plan page was drawn while the prompt showed";
    const std::string kept = (std::filesystem::path(g_shotFolder) / "kept.DAT").string();
    ASSERT_TRUE(std::filesystem::exists(kept));
    const std::string keptPlan = PlanBytesInFile(kept);
    EXPECT_TRUE(keptPlan == scratchPlan) << "the scratch shot's own plan is kept, not station "
                                         << keptPlan.c_str() + offsetof(TestPlanRecord, station);
}

// Cancel in the options leaves the abort flag set, as the transfers' Cancel
// does; the contact test, which reads frames, still lists the contacts.
TEST_F(TimeBreakerGuiTest, CancelInTheOptionsSendsNothingAndTheContactTestStillRuns) {
    HC_REQUIRE_DISPLAY();
    StartWithTimer();
    ASSERT_TRUE(DriveModal<CShotDlg>(
        [&] { EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Time Breaker"})); },
        [](CShotDlg& dialog) { PressButton(dialog, wxID_CANCEL); }));
    EXPECT_TRUE(timer.instrument.operateBlocks.empty());
    EXPECT_EQ(g_abort, 1);
    EXPECT_TRUE(wxDocManager::GetDocumentManager()->GetDocumentsVector().empty());

    timer.contactCount = 2;
    timer.contactLevels = {200, 5};
    g_testPlan.stateThreshold = 20;
    EXPECT_EQ(RunContactTest(), (std::vector<wxString>{"CT  1 is OPEN", "CT  2 is CLOSED"}));
    EXPECT_TRUE(ui->shown.empty());
}

}  // namespace
