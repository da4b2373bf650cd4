// Tickwell's documents in the running program under Xvfb: a shot, a plan and
// an overlay opened through the template, paging, the SLOW-C shot on its
// results page, the scratch shot's Save As on closing, and the document menu
// coming with the first document and going with the last.

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <cstring>
#include <string>

#include "platform/chart/chart_panel.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

using testsupport::ShotFileBuilder;

// Sample count per channel in every shot these tests write; both the contact trace and the travel
// ramp get it, so the two channels are the same length.
constexpr int kSamples = 12000;

// Builds a Tickwell-form shot of the given type with channel 3 and channel 28 and writes it to the
// path. The tests pass the returned string straight to OpenDocumentFile, so it serves as the
// file's path.
std::string WriteShot(const std::string& path, std::uint16_t type) {
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell)
        .Type(type)
        .Channel(3, testsupport::ContactTrace(kSamples, {2000}))
        .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 10, 140));
    return shot.Write(path);
}

class TimerDocGuiTest : public TimerAppGuiTest {
protected:
    // Each test calls this first. The application has to be initialised before it, and afterwards
    // g_shotFolder points at the test's folder, copied with a bound of the field's own size.
    void Start() {
        ASSERT_TRUE(app->InitInstance({"Tickwell"}));
        CopyField(g_shotFolder, folder.path().c_str(), sizeof g_shotFolder);
    }

    // Yields null for a null document and also when the first view is not a CTimerView, which is
    // why callers assert on the result.
    static CTimerView* ViewOf(wxDocument* document) {
        return document ? dynamic_cast<CTimerView*>(document->GetFirstView()) : nullptr;
    }

    // Looks for a top-level menu by title and is false when the frame has no menu bar.
    // "Sys-Config" marks the no-document menu bar, and "Graph/Results" marks the document one.
    bool ShowsMenu(const char* title) {
        wxMenuBar* bar = app->mainFrame->GetMenuBar();
        return bar && bar->FindMenu(title) != wxNOT_FOUND;
    }

    // Force is passed so the manager closes the document even if the document declines to close.
    static void CloseDocument(wxDocument* document) {
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    }
};

TEST_F(TimerDocGuiTest, AShotOpensOnItsFirstGraphPageAndPagesThroughSix) {
    HC_REQUIRE_DISPLAY();
    Start();
    EXPECT_TRUE(ShowsMenu("Sys-Config")) << "the no-document menu before";
    auto* document = dynamic_cast<CTimerDoc*>(app->OpenDocumentFile(WriteShot(folder / "SHOT01.DAT", 3)));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Kind(), tickwell::DocKind::Shot);
    EXPECT_EQ(+document->records.shotState.shotType, 3u);
    // The title is the bare file name, while the folder is dropped.
    EXPECT_EQ(document->GetTitle(), "SHOT01.DAT");
    EXPECT_EQ(app->mainFrame->GetActiveTimerDoc(), document);
    EXPECT_EQ(app->mainFrame->GetCurrentPlan(), &document->records.plan);
    EXPECT_TRUE(ShowsMenu("Graph/Results") && ShowsMenu("Save-Test") && ShowsMenu("Window"));
    EXPECT_FALSE(ShowsMenu("Sys-Config"));
    EXPECT_TRUE(IsEnabled(ID_GRAPH_RESULTS));
    for (int id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_OVERWRITE_TEST, ID_SAVE_TEST_AS}) {
        EXPECT_TRUE(IsEnabled(id)) << "a shot can be saved: " << id;
    }

    CTimerView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Chart(), nullptr);
    EXPECT_TRUE(view->Chart()->IsShown());
    EXPECT_EQ(view->Pages().graphMode, 1);
    // The first page-down gives page 1, so paging starts at 0. Five presses reach page 5 and the
    // sixth stays there, which makes six pages counting the first.
    for (int expected : {1, 2, 3, 4, 5, 5}) {
        view->HandleViewKey(WXK_PAGEDOWN);
        EXPECT_EQ(view->Pages().graphPage, expected);
    }
    view->HandleViewKey(WXK_PAGEUP);
    EXPECT_EQ(view->Pages().graphPage, 4);

    // Ctrl+G's command toggles to the results page and back.
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_GRAPH_RESULTS));
    // Graph mode 0 is the results page, and the chart is hidden there.
    EXPECT_EQ(view->Pages().graphMode, 0);
    EXPECT_FALSE(view->Chart()->IsShown());
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_GRAPH_RESULTS));
    EXPECT_EQ(view->Pages().graphMode, 1);

    CloseDocument(document);
    // Polled rather than checked at once, because the no-document menu may come back only after
    // the close has been processed. After that the frame's plan falls back to g_testPlan.
    EXPECT_TRUE(testsupport::WaitFor([&] { return ShowsMenu("Sys-Config"); })) << "the menu goes with the last document";
    EXPECT_EQ(app->mainFrame->GetCurrentPlan(), &g_testPlan);
}

TEST_F(TimerDocGuiTest, ASlowCloseShotOpensOnItsResultsPageAndStaysThere) {
    HC_REQUIRE_DISPLAY();
    Start();
    CTimerView* view = ViewOf(app->OpenDocumentFile(WriteShot(folder / "SLOW.DAT", kShotSlowClose)));
    ASSERT_NE(view, nullptr);
    // A SLOW-C shot opens in mode 0 rather than on a graph, and the toggle below leaves it there.
    EXPECT_EQ(view->Pages().graphMode, 0);
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_GRAPH_RESULTS));
    EXPECT_EQ(view->Pages().graphMode, 0) << "a SLOW-C shot has no graph to go to";
}

TEST_F(TimerDocGuiTest, APlanOpensOnItsPlanPageUnderItsPath) {
    HC_REQUIRE_DISPLAY();
    Start();
    // BREAKER.SET is never written by the test, so the unit system 2 expected below can only come
    // from g_testPlan.
    g_testPlan.unitSystem = 2;
    const std::string path = folder / "BREAKER.SET";
    auto* document = dynamic_cast<CTimerDoc*>(app->OpenPlanDocument(path));
    ASSERT_NE(document, nullptr);
    // The open raises openAsPlan for the template and must lower it again afterwards.
    EXPECT_EQ(+app->openAsPlan, 0) << "the flag is down again";
    EXPECT_EQ(document->Kind(), tickwell::DocKind::Plan);
    EXPECT_EQ(+document->records.plan.unitSystem, 2);
    // A plan keeps its full path as its display name, whereas a shot's title drops the folder.
    EXPECT_EQ(std::string(document->records.shotState.displayName), path);
    EXPECT_EQ(document->GetPageCount(), 1);
    EXPECT_EQ(ViewOf(document)->Pages().graphMode, 0);
    for (int id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_OVERWRITE_TEST, ID_SAVE_TEST_AS}) {
        EXPECT_FALSE(IsEnabled(id)) << "a plan is no shot to save: " << id;
    }
}

TEST_F(TimerDocGuiTest, AnOverlayHoldsBothShotsInListOrderAndAlwaysShowsAGraph) {
    HC_REQUIRE_DISPLAY();
    Start();
    WriteShot(folder / "A.DAT", 0);
    WriteShot(folder / "B.DAT", 1);
    // Entries are "name<TAB>date". B is listed before A, so slot 0 holding B shows list order, not
    // name order.
    auto* document = dynamic_cast<CTimerDoc*>(app->OpenOverlayDocument({"B\t01/02/26", "A\t01/02/26"}));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(+app->openAsOverlay, 0);
    EXPECT_EQ(document->Kind(), tickwell::DocKind::Overlay);
    EXPECT_EQ(+document->records.shotCount, 2);
    EXPECT_STREQ((*document->records.slots)[0].name, "B");
    // One page per shot.
    EXPECT_EQ(document->GetPageCount(), 2);
    CTimerView* view = ViewOf(document);
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_GRAPH_RESULTS));
    // After a toggle to results, an update alone must put the overlay back in graph mode 1.
    document->UpdateAllViews();
    EXPECT_EQ(view->Pages().graphMode, 1) << "every update brings an overlay back to its graph";
}

TEST_F(TimerDocGuiTest, ClosingTheScratchShotOffersSaveAsAndClosingOthersDoesNot) {
    HC_REQUIRE_DISPLAY();
    Start();
    std::vector<std::string> offered;
    // Replaces the Save As dialog with a recorder of g_shotState's path at each offer, so the test
    // sees every offer and its order.
    app->saveShotAs = [&] { offered.emplace_back(g_shotState.filePath); };
    // Written now but opened only after KEEP.DAT. The "-temp" name is what sets it apart from
    // KEEP.DAT, which gets no offer.
    const std::string scratch = WriteShot(folder / "77-010226-temp001.dat", 1);
    CloseDocument(app->OpenDocumentFile(WriteShot(folder / "KEEP.DAT", 1)));
    EXPECT_TRUE(offered.empty());
    CloseDocument(app->OpenDocumentFile(scratch));
    // Exactly one offer, carrying the scratch file's path.
    EXPECT_EQ(offered, std::vector<std::string>{scratch});
}

TEST_F(TimerDocGuiTest, NewMakesAnEmptyDocument) {
    HC_REQUIRE_DISPLAY();
    Start();
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_FILE_NEW));
    auto* document = app->mainFrame->GetActiveTimerDoc();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Kind(), tickwell::DocKind::Shot);
    // File-New gives a shot document with no channels.
    EXPECT_EQ(+document->records.shotState.channelCount, 0);
}

}  // namespace

namespace {

// A plan whose first graph page shows contact 3 and travel 1.
testsupport::PlanBuilder PlanWithFirstPage() {
    // Offsets are in bytes with a 16-bit value per slot, so slot 16 sits 2 × 16 = 32 bytes past
    // 1200.
    testsupport::PlanBuilder plan;
    plan.U16(1200, 3);                // page 0, slot 0: contact 3
    plan.U16(1200 + 2 * 16, 1);       // page 0, slot 16: travel 1
    return plan;
}

TEST_F(TimerDocGuiTest, AMouseMoveOverTheChartChangesTheReadout) {
    HC_REQUIRE_DISPLAY();
    Start();
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell)
        .Type(1)
        .Plan(PlanWithFirstPage())
        .Channel(3, testsupport::ContactTrace(kSamples, {2000}))
        .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 1000, 1400));
    // The dotted name "SHOT.01.DAT" gives the readout name "SHOT" checked below, which is the part
    // before the first dot.
    CTimerView* view = ViewOf(app->OpenDocumentFile(shot.Write(folder / "SHOT.01.DAT")));
    ASSERT_NE(view, nullptr);
    platform::chart::ChartPanel* chart = view->Chart();
    // Checked before tables[0] is indexed below.
    ASSERT_FALSE(chart->Model().tables.empty());
    // Row 1 of the first table is the readout row, and each column is picked by a tickwell readout
    // index.
    const auto cell = [&](int column) { return chart->Model().tables[0].Cell(1, column).text; };
    // The time cell stays empty until the cursor has moved over the plot.
    EXPECT_EQ(cell(tickwell::kReadoutTime), "");

    // The chart is laid out in its window (at its first size its text leaves no room for a plot).
    ASSERT_TRUE(testsupport::WaitFor([&] { return chart->GetSize().x > 200 && chart->GetSize().y > 200; }));
    // Read only after the size wait, since the earlier layout may have no usable plot rectangle.
    const auto& plot = chart->CurrentLayout().plot;
    wxMouseEvent move(wxEVT_MOTION);
    // Aims at the centre of the plot rectangle so the point lands inside the traces' time range.
    move.SetPosition(wxPoint(static_cast<int>(plot.x + plot.w / 2), static_cast<int>(plot.y + plot.h / 2)));
    move.SetEventObject(chart);
    // Sent through the chart's own handler as if it came from the window. The readout is then
    // polled, because it may fill in later.
    chart->GetEventHandler()->ProcessEvent(move);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !cell(tickwell::kReadoutTime).empty(); }));
    EXPECT_EQ(cell(tickwell::kReadoutName), "SHOT");
    // A time above zero shows the contact override reads the cursor's time rather than leaving it
    // at zero.
    EXPECT_GT(view->Cursor().cursorTime, 0.0) << "the contact override reads the cursor's time";
}

}  // namespace
