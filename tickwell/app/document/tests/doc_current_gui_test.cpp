// Several Tickwell documents open at once under Xvfb: whatever document was
// drawn last, a command for the active one reads, shows, saves and exports
// that one's own shot and plan; and the keys the menus show work when pressed.

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/uiaction.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/chart/chart_panel.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/maskededit/COXEdit.h"
#include "tickwell/app/panel/CResultsPanel.h"
#include "tickwell/app/plansetup/PlanSetupDialogs.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

using testsupport::ShotFileBuilder;

constexpr int kSamples = 12000;

// A plan whose first graph page shows contact 3, voltage 1, current 1 and travel 1.
testsupport::PlanBuilder ReadoutPlan() {
    testsupport::PlanBuilder plan;
    plan.U16(1200, 3);           // slot 0: contact 3
    plan.U16(1200 + 2 * 12, 1);  // slot 12: voltage 1
    plan.U16(1200 + 2 * 14, 1);  // slot 14: current 1
    plan.U16(1200 + 2 * 16, 1);  // slot 16: travel 1
    return plan;
}

// A close shot whose current and voltage channels hold one level each.
std::string WriteLevelShot(const std::string& path, std::uint16_t current, std::uint16_t voltage,
                           testsupport::PlanBuilder plan = ReadoutPlan()) {
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell)
        .Type(1)
        .Plan(plan)
        .Channel(3, testsupport::ContactTrace(kSamples, {2000}))
        .Channel(25, std::vector<std::uint16_t>(kSamples, voltage))
        .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 1000, 1400))
        .Channel(96, std::vector<std::uint16_t>(kSamples, current));
    return shot.Write(path);
}

class DocumentsInStepGuiTest : public TimerAppGuiTest {
protected:
    void SetUp() override {
        TimerAppGuiTest::SetUp();
        ASSERT_TRUE(app->InitInstance({"Tickwell"}));
        CopyField(g_shotFolder, folder.path().c_str(), sizeof g_shotFolder);
        CopyField(g_systemConfig.shotFolder, folder.path().c_str(), sizeof g_systemConfig.shotFolder);
    }

    CTimerDoc* Open(const std::string& path) {
        auto* document = dynamic_cast<CTimerDoc*>(app->OpenDocumentFile(path));
        EXPECT_NE(document, nullptr) << path;
        return document;
    }
    static CTimerView* ViewOf(wxDocument* document) {
        return document ? dynamic_cast<CTimerView*>(document->GetFirstView()) : nullptr;
    }
    // The user goes from tab to tab (back to the first, then on) until the
    // document's is shown.
    bool Activate(CTimerDoc* document) {
        const std::size_t tabs = wxDocManager::GetDocumentManager()->GetDocumentsVector().size();
        for (std::size_t step = 0; step <= 2 * tabs; ++step) {
            if (testsupport::WaitFor([&] { return app->mainFrame->GetActiveTimerDoc() == document; },
                                     std::chrono::milliseconds(100))) {
                return true;
            }
            if (step < tabs) {
                app->mainFrame->ActivatePrevious();
            } else {
                app->mainFrame->ActivateNext();
            }
        }
        return false;
    }
    // The mouse moves to the middle of the view's plot; the read-out's cells then.
    std::vector<std::string> ReadoutAtMiddle(CTimerView* view) {
        platform::chart::ChartPanel* chart = view->Chart();
        const auto& plot = chart->CurrentLayout().plot;
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(wxPoint(static_cast<int>(plot.x + plot.w / 2), static_cast<int>(plot.y + plot.h / 2)));
        move.SetEventObject(chart);
        chart->GetEventHandler()->ProcessEvent(move);
        std::vector<std::string> cells;
        for (int column : {tickwell::kReadoutName, tickwell::kReadoutCurrent, tickwell::kReadoutVoltage}) {
            cells.push_back(chart->Model().tables.at(0).Cell(1, column).text);
        }
        return cells;
    }
    // Presses a key (with modifiers) into the focused window as the user does.
    void Press(int key, int modifiers = wxMOD_NONE) {
        wxUIActionSimulator keys;
        // Without a window manager the keys go to the window under the pointer.
        keys.MouseMove(app->mainFrame->GetScreenPosition() + wxPoint(300, 300));
        keys.Char(key, modifiers);
        wxYield();
    }
    bool FocusOn(wxWindow* window) {
        app->mainFrame->Raise();
        window->SetFocus();
        return testsupport::WaitFor([&] { return wxWindow::FindFocus() == window; });
    }
};

TEST_F(DocumentsInStepGuiTest, AfterATabSwitchEachViewReadsItsOwnCurrentAndVoltage) {
    HC_REQUIRE_DISPLAY();
    CTimerDoc* first = Open(WriteLevelShot(folder / "FIRST.DAT", 200, 100));
    CTimerDoc* second = Open(WriteLevelShot(folder / "SECOND.DAT", 140, 50));
    ASSERT_TRUE(first && second);
    // The second was built last: its samples are in the read-out's buffers.
    ASSERT_TRUE(Activate(first));
    // |200 - 128| x 0.164 A and |140 - 128| x 0.164 A.
    EXPECT_EQ(ReadoutAtMiddle(ViewOf(first)), (std::vector<std::string>{"FIRST", "11.81", "100"}));
    ASSERT_TRUE(Activate(second));
    EXPECT_EQ(ReadoutAtMiddle(ViewOf(second)), (std::vector<std::string>{"SECOND", "1.97", "50"}));
    ASSERT_TRUE(Activate(first));
    EXPECT_EQ(ReadoutAtMiddle(ViewOf(first)), (std::vector<std::string>{"FIRST", "11.81", "100"}));
}

TEST_F(DocumentsInStepGuiTest, SaveAsMovesTheTabTheTestAndTheReportsToTheNewFile) {
    HC_REQUIRE_DISPLAY();
    CTimerDoc* document = Open(WriteLevelShot(folder / "OLD.DAT", 200, 100));
    ASSERT_TRUE(Open(WriteLevelShot(folder / "OTHER.DAT", 140, 50)));
    ASSERT_TRUE(Activate(document));
    const std::string oldXml = document->XmlPath;
    const std::string oldExcel = document->ExcelPath;
    ui->fileAnswers = {folder / "NEW.DAT"};
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_FILE_SAVE_AS));

    EXPECT_EQ(dynamic_cast<wxMDIChildFrame*>(ViewOf(document)->GetFrame())->GetTitle(), "NEW.DAT") << "the tab reads the new name";
    EXPECT_STREQ(document->records.shotState.displayName, "NEW.DAT");
    EXPECT_NE(document->XmlPath, oldXml);
    EXPECT_NE(document->XmlPath.find("NEW"), std::string::npos) << document->XmlPath;
    EXPECT_NE(document->ExcelPath, oldExcel);
    EXPECT_NE(document->ExcelPath.find("NEW"), std::string::npos) << document->ExcelPath;
    EXPECT_EQ(document->test.path, folder / "NEW.DAT") << "a later export reads the new file";
}

TEST_F(DocumentsInStepGuiTest, AnExportAnalysesWithThePlanItPrints) {
    HC_REQUIRE_DISPLAY();
    testsupport::PlanBuilder plan = ReadoutPlan();
    plan.ContactLimit(6, 0.0).ContactLimit(7, 10000.0);  // close time: passes
    CTimerDoc* document = Open(WriteLevelShot(folder / "LIMITS.DAT", 200, 100, plan));
    ASSERT_TRUE(Open(WriteLevelShot(folder / "OTHER.DAT", 140, 50)));
    ASSERT_TRUE(Activate(document));
    ASSERT_GT(document->records.results.contactCount, 0u);
    ASSERT_EQ(document->test.results.contacts[0].closeMainPass, document->records.results.contacts[0].closeMainPass);

    // The edited high limit fails the close time on screen.
    document->records.plan.ctCloseHigh = 0.001;
    document->UpdateAllViews();
    const std::uint32_t onScreen = document->records.results.contacts[0].closeMainPass;
    ASSERT_NE(onScreen, document->test.results.contacts[0].closeMainPass);
    ViewOf(document)->AutoExport(false);
    EXPECT_EQ(document->test.results.contacts[0].closeMainPass, onScreen) << "the reports mark what the screen marks";
}

TEST_F(DocumentsInStepGuiTest, SaveTestPlanKeepsEveryValueNobodyEdited) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(Open(WriteLevelShot(folder / "OTHER.DAT", 140, 50)));
    const std::string path = folder / "PRECISE.SET";
    g_testPlan = TestPlanRecord{};
    g_testPlan.ctOpenLow = 30.25;
    g_testPlan.openTravel.velocityLow = 1.111;
    std::strcpy(g_testPlan.company, "ACME");
    ASSERT_EQ(SavePlan(path), 1);
    const std::string before = testsupport::ReadFile(path);
    auto* document = dynamic_cast<CTimerDoc*>(app->OpenPlanDocument(path));
    ASSERT_NE(document, nullptr);
    CTimerView* view = ViewOf(document);
    view->GetViewWindow()->Refresh();
    view->GetViewWindow()->Update();
    ASSERT_TRUE(testsupport::WaitFor([&] { return view->Panel()->ValueFieldControl(0) != nullptr; }));

    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_SAVE_TEST_PLAN));
    EXPECT_EQ(testsupport::ReadFile(path), before) << "the shown 30.2 and 1.11 are not stored";

    // A field the user changes is stored as typed.
    view->Panel()->ValueFieldControl(0)->SetValue("12.5");
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_SAVE_TEST_PLAN));
    EXPECT_EQ(+document->records.plan.ctOpenLow, 12.5);
    EXPECT_EQ(+document->records.plan.openTravel.velocityLow, 1.111);
}

TEST_F(DocumentsInStepGuiTest, F8OpensTheContactOverrideAndCancelChangesNothing) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(Open(WriteLevelShot(folder / "OTHER.DAT", 140, 50)));
    CTimerDoc* document = Open(WriteLevelShot(folder / "OVER.DAT", 200, 100));
    ASSERT_TRUE(document && Activate(document));
    CTimerView* view = ViewOf(document);
    ASSERT_TRUE(FocusOn(view->Chart()));
    const TestPlanRecord before = document->records.plan;
    int shownContact = 0;
    ASSERT_TRUE(testsupport::DriveModal<COverride>([&] { Press(WXK_F8); },
                                                   [&](COverride& dialog) {
                                                       shownContact = dialog.GetModel().Contact();
                                                       testsupport::PressButton(dialog, wxID_CANCEL);
                                                   }))
        << "F8 opens the contact override";
    EXPECT_EQ(shownContact, 3) << "the page's first contact";
    EXPECT_EQ(std::memcmp(&before, &document->records.plan, sizeof before), 0);

    ASSERT_TRUE(FocusOn(view->Chart()));
    EXPECT_TRUE(testsupport::DriveModal<COverride>(
        [&] { Press(WXK_F8); }, [](COverride& dialog) { testsupport::PressButton(dialog, wxID_OK); }));
    EXPECT_EQ(app->mainFrame->GetActiveTimerDoc(), document);
}

TEST_F(DocumentsInStepGuiTest, TheMenuKeysWorkWhenPressed) {
    HC_REQUIRE_DISPLAY();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    app->mainFrame->Raise();
    ASSERT_TRUE(testsupport::WaitFor([] { return wxWindow::FindFocus() != nullptr; })) << "a window takes the keys";
    Press('N', wxMOD_CONTROL);
    ASSERT_TRUE(testsupport::WaitFor([&] { return manager->GetDocumentsVector().size() == 1u; }))
        << "Ctrl+N makes a new document";

    CTimerDoc* document = Open(WriteLevelShot(folder / "KEYS.DAT", 200, 100));
    ASSERT_TRUE(document && Activate(document));
    CTimerView* view = ViewOf(document);
    ASSERT_EQ(view->Pages().graphMode, 1);
    ASSERT_TRUE(FocusOn(view->Chart()));
    Press('G', wxMOD_CONTROL);
    EXPECT_TRUE(testsupport::WaitFor([&] { return view->Pages().graphMode == 0; })) << "Ctrl+G shows the results";
    ASSERT_TRUE(FocusOn(view->GetViewWindow()));
    Press('G', wxMOD_CONTROL);
    EXPECT_TRUE(testsupport::WaitFor([&] { return view->Pages().graphMode == 1; })) << "and the graph again";

    // With the last document closed the keys work again.
    for (wxDocument* open : manager->GetDocumentsVector()) ASSERT_TRUE(manager->CloseDocument(open, true));
    ASSERT_TRUE(testsupport::WaitFor([] { return wxWindow::FindFocus() != nullptr; }));
    Press('N', wxMOD_CONTROL);
    EXPECT_TRUE(testsupport::WaitFor([&] { return manager->GetDocumentsVector().size() == 1u; }));
}

}  // namespace
