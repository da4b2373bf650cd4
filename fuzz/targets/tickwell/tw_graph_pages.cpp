// A shot through each of Tickwell's graph pages as the report's page
// pictures are made: the shot opened and analysed as a document loads it,
// each page built off screen into a chart, laid out and drawn into a picture
// (the long traces stroked on helper threads). Checks: the layout's plot,
// areas and axes are finite rectangles inside the picture; every point of
// every trace's pixel polyline is finite and inside its axis's area.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/chart_checks.h"
#include "fuzz/fuzz_support.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/testobject/CTimerTest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    const std::string path = fuzz::WriteScratch("SHOT.DAT", data, size);
    static CTimerTest& test = *new CTimerTest;
    test.results = tickwell::AnalysisResults{};
    if (!test.Load(path)) return 0;
    // The document's own copies, as the view reads them.
    static TestPlanRecord plan;
    static ShotHeaderState shot;
    plan = g_testPlan;
    shot = g_shotState;
    GraphDocument document;
    document.title = "SHOT.DAT";
    document.plan = &plan;
    document.shot = &shot;
    document.results = &test.results;
    for (int page = 0; page < 6; ++page) {
        GraphState state;
        platform::chart::ChartModel chart;
        BuildChartPage(state, page, document, true, chart);
        fuzz::CheckChartLayout(chart);
        fuzz::DrawChart(chart);
    }
    return 0;
}
