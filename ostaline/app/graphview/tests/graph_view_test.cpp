// The graph view's decisions without a window: the page chart it builds, the
// cursor read-out's cells on a fixture shot, and the report's page bitmaps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ostaline/app/graphview/ostaGraphViewLogic.h"
#include "ostaline/app/graphview/tests/graph_view_fixture.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/image/image_file.h"

namespace {

using namespace graph_test;
using graph_view_test::Fixed2;
using graph_view_test::GraphViewTest;
using graph_view_test::ReadoutShot;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

// Three quarters for the chart, unless the grid beside it needs more than
// the last quarter to show its labels and values whole; it never takes more
// than half.
TEST(GraphViewLayoutTest, TheChartLeavesTheGridTheRoomItNeedsUpToHalfTheView) {
    EXPECT_EQ(ChartWidthInView(1000, 0), 750);
    EXPECT_EQ(ChartWidthInView(1000, 250), 750);
    EXPECT_EQ(ChartWidthInView(1000, 330), 670);
    EXPECT_EQ(ChartWidthInView(1000, 900), 500);
}

// The grid stops where the chart's tables above the plot would no longer
// fit, a view narrower than the tables gives the chart all of it; but the
// grid keeps its least width (labels and numbers whole) whatever the tables
// want.
TEST(GraphViewLayoutTest, TheGridLeavesTheChartItsTablesWidthButKeepsItsLeastWidth) {
    const struct {
        int grid, tables, least, chart;
    } cases[] = {{900, 600, 0, 600},   {900, 400, 0, 500},   {330, 700, 0, 700},   {0, 800, 0, 800},
                 {0, 1200, 0, 1000},   {330, 700, 250, 700}, {330, 900, 250, 750}, {400, 1200, 380, 620},
                 {900, 400, 600, 400}, {0, 0, 1200, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ChartWidthInView(1000, c.grid, c.tables, c.least), c.chart) << c.grid << " " << c.tables << " " << c.least;
}

TEST_F(GraphViewTest, ThePageOnScreenHasTheReadoutTablePageTitleAndAxisTitles) {
    Open(ReadoutShot());
    ASSERT_EQ(chart.tables.size(), 2u);
    EXPECT_EQ(chart.tables[0].rows, 2);
    EXPECT_EQ(Cell(0, 0), "Shot");
    EXPECT_EQ(Cell(0, 4), std::string("Stroke (") + view->distanceUnitText + ")");
    EXPECT_EQ(chart.tables[1].Cell(0, 0).text, "Page 1");
    EXPECT_EQ(chart.title, "");
    EXPECT_EQ(chart.xAxis.title, "Time (ms)");
    ASSERT_GE(view->graphWork.travelAxis, 0);
    EXPECT_EQ(chart.axes[view->graphWork.travelAxis].title, std::string("Travel (") + view->distanceUnitText + ")");
    EXPECT_FALSE(chart.traces.empty());

    // Off screen: the file's name as title, no read-out.
    SetupGraphPage(*view, source, settings, 2, true, chart);
    ASSERT_EQ(chart.tables.size(), 1u);
    EXPECT_EQ(chart.tables[0].Cell(0, 0).text, "Page 3");
    EXPECT_EQ(chart.title, "File: SHOT1");
}

TEST_F(GraphViewTest, TheReadoutShowsTheShotAtTheCursorAndEmptiesOffTheTimeAxis) {
    Open(ReadoutShot());
    Move(100.0);
    EXPECT_EQ(Cell(1, 0), "SHOT1");
    EXPECT_EQ(Cell(1, 1), "100.000 ");
    EXPECT_EQ(Cell(1, 2), "8.20");
    EXPECT_EQ(Cell(1, 3), "200");
    // Before the ramp the travel is a full stroke from where it ends; it is still.
    EXPECT_EQ(Cell(1, 4), Fixed2(FullStroke()));
    EXPECT_EQ(Cell(1, 5), "0.00");
    EXPECT_EQ(Cell(1, 6), "");  // only the resistance page shows resistance
    EXPECT_DOUBLE_EQ(state.cursorTime, 100.0);
    EXPECT_DOUBLE_EQ(state.firstShotTravel[0], FullStroke());

    for (double outside : {-0.5, 1000.5}) {
        Move(outside);
        for (int column = 0; column < kReadoutColumns; ++column) EXPECT_EQ(Cell(1, column), "") << outside;
        EXPECT_DOUBLE_EQ(state.cursorTime, 100.0);
    }
    Move(300.0);
    EXPECT_EQ(Cell(1, 1), "300.000 ");
    EXPECT_EQ(Cell(1, 4), "0.00");

    // The shot ends at 600 ms, the time axis at 1000 ms: past the last sample
    // the shot's values are blank, not read from the empty buffers.
    Move(800.0);
    EXPECT_EQ(Cell(1, 0), "SHOT1");
    EXPECT_EQ(Cell(1, 1), "800.000 ");
    for (int column = 2; column < kReadoutColumns; ++column) EXPECT_EQ(Cell(1, column), "") << column;
    Move(599.95);
    EXPECT_EQ(Cell(1, 2), "8.20");
    EXPECT_EQ(Cell(1, 4), "0.00");
}

// An overlay of a 1 s shot and a 20 s shot (1 ms a sample): the read-out
// covers the longer shot's time axis and reads each shot at its own sample
// of the cursor's time; each name in its shot's colour, readable on the
// table's grey (the second shot's white is not).
TEST_F(GraphViewTest, AnOverlaysReadoutReadsEachShotAtItsOwnSampleOfTheTime) {
    const auto shot = [](PlanBuilder plan, std::vector<std::uint16_t> v1) {
        PageSlot(plan, 0, 12, 1);
        return ShotFileBuilder().Type(1).Plan(plan).Channel(25, std::move(v1));
    };
    std::vector<std::uint16_t> step = Flat(kSamples, 50);
    std::fill(step.begin() + 5000, step.end(), 200);  // from 5001 ms in the 20 s shot
    std::vector<OverlaySlot> slots(2);
    FillOverlaySlot(slots[0], shot(PlanBuilder(), Flat(kSamples, 100)), dir / "SHORT.DAT", "SHORT.DAT");
    FillOverlaySlot(slots[1], shot(PlanBuilder().RateFlags(0x01), step), dir / "LONG.DAT", "LONG.DAT");
    OpenOverlay(slots);
    ASSERT_EQ(chart.tables[0].rows, 3);

    Move(500.0);
    EXPECT_EQ(Cell(1, 0), "SHORT");
    EXPECT_EQ(Cell(2, 0), "LONG");
    EXPECT_EQ(Cell(1, 3), "100");
    EXPECT_EQ(Cell(2, 3), "50");
    // Past the short shot's end its cells are blank, also where its sample
    // number no longer fits 16 bits (3276.82 ms is its sample 65536, the
    // first that does not; 3300 ms its sample 66000).
    for (double t : {700.0, 3276.82, 3300.0}) {
        Move(t);
        EXPECT_EQ(Cell(1, 3), "") << t;
        EXPECT_EQ(Cell(1, 4), "") << t;
        EXPECT_EQ(Cell(2, 3), "50") << t;
    }
    for (double t : {6000.0, 11000.0}) {
        Move(t);
        EXPECT_EQ(Cell(2, 3), "200") << t;
    }
    Move(20000.5);
    EXPECT_EQ(Cell(2, 3), "");

    EXPECT_EQ(chart.tables[0].Cell(1, 0).textColor, platform::chart::Color::FromColorRef(settings.colorOverlay1));
    EXPECT_EQ(chart.tables[0].Cell(2, 0).textColor, platform::chart::kBlack);
}

// Shots that differ in how they start, how long and how fast they record,
// and in their units and manual stroke. Each has one travel that rests until
// its ramp starts and has made its whole move when the ramp ends.
struct OverlayTravelShot {
    const char* name;
    std::uint16_t type;  // 1 CLOSE starts open; 0 OPEN and 4 start closed
    std::uint16_t units;
    PlanBuilder plan;
    int samples, rampStart, rampEnd;
    int from, to;
    double manualStrokeFactor;  // the manual stroke over the measured one; 1 without one
};

std::vector<OverlayTravelShot> OverlayTravelShots() {
    return {
        // 12000 samples at 0.05 ms; rests open at its start and ends closed.
        {"CLOSE", 1, kUnitsEnglish, PlanBuilder().Units(kUnitsEnglish), kSamples, 3000, 5000, kZeroTravel,
         kZeroTravel + 1000, 1.0},
        // 4000 samples at 1 ms (or 2 at a low rate), metric; rests closed at its start.
        {"OPEN", 0, kUnitsMetric, PlanBuilder().Units(kUnitsMetric).RateFlags(0x01), 4000, 1000, 2000, kZeroTravel,
         kZeroTravel - 1500, 1.0},
        // 8000 samples at 0.05 ms; a manual stroke of 3 in. over its 1600 counts (8 in.).
        {"OCO", 4, kUnitsEnglish, PlanBuilder().Units(kUnitsEnglish).ManualStroke(3.0), 8000, 2000, 4000,
         kZeroTravel + 200, kZeroTravel + 1800, 3.0 / 8.0},
    };
}

ShotFileBuilder OverlayTravelFile(const OverlayTravelShot& shot) {
    PlanBuilder plan = shot.plan;
    PageSlot(plan, 0, 16, 1);
    return ShotFileBuilder().Type(shot.type).Plan(plan).Channel(
        28, testsupport::TravelRamp(shot.samples, shot.rampStart, shot.rampEnd, static_cast<std::uint16_t>(shot.from),
                                    static_cast<std::uint16_t>(shot.to)));
}

// In an overlay each shot's stroke is read from where that shot rests (its
// first sample when it starts closed, its last when it starts open), with its
// own manual stroke, in the units of the document's heading (the first
// shot's), whichever shot the document opened first.
TEST_F(GraphViewTest, AnOverlaysStrokeReadsEachShotFromItsOwnRestAndUnits) {
    const std::vector<OverlayTravelShot> shots = OverlayTravelShots();
    for (std::size_t first = 0; first < shots.size(); ++first) {
        for (std::size_t second = 0; second < shots.size(); ++second) {
            if (first == second) continue;
            const OverlayTravelShot* pair[2] = {&shots[first], &shots[second]};
            SCOPED_TRACE(std::string(pair[0]->name) + " then " + pair[1]->name);
            std::vector<OverlaySlot> slots(2);
            for (int s = 0; s < 2; ++s) {
                const std::string file = std::string(pair[s]->name) + ".DAT";
                FillOverlaySlot(slots[s], OverlayTravelFile(*pair[s]), dir / file, file.c_str());
            }
            test = std::make_unique<ostaTest>();
            OpenOverlay(slots);
            const UnitSystemInfo& document = GetUnitSystemInfo(pair[0]->units);

            for (int s = 0; s < 2; ++s) {
                const OverlayTravelShot& shot = *pair[s];
                const double stroke = std::abs(shot.to - shot.from) / document.countsPerUnit *
                                      document.displayFactor * shot.manualStrokeFactor;
                const bool startsClosed = shot.type != 1;
                // Halfway to the ramp, and halfway from its end to the last sample.
                const double period = ostaGlobals::SamplePeriod(slots[s].plan, slots[s].state);
                Move(period * (shot.rampStart / 2));
                EXPECT_EQ(Cell(s + 1, 4), Fixed2(startsClosed ? 0.0 : stroke)) << shot.name << " at rest";
                Move(period * ((shot.rampEnd + shot.samples) / 2));
                EXPECT_EQ(Cell(s + 1, 4), Fixed2(startsClosed ? stroke : 0.0)) << shot.name << " moved";
            }
        }
    }
}

// The largest distance the read-out can show: a travel whose ends lie one
// count apart (the measured stroke the manual stroke scales) and that swings
// 65534 counts away from where it rests between them, under manual strokes at
// the edge of their range and past it, in every unit system and in an
// overlay whose document shows a unit finer than the shot's own. A manual
// stroke the plan applies scales each count by itself over one count; any
// other leaves the counts as measured; every stroke and move reads its value.
TEST_F(GraphViewTest, TheFarthestTravelUnderAnyManualStrokeReadsItsValue) {
    constexpr int kRest = 500, kPeak = 5000;
    constexpr double kPeakCounts = 65534.0;  // from the resting last sample, 1
    const auto time = [](int sample) { return (sample + 1) * 0.05 + 0.01; };
    const auto swingingShot = [](std::uint16_t units, double manualStroke) {
        PlanBuilder plan;
        plan.Units(units);
        if (manualStroke != 0.0) plan.ManualStroke(manualStroke);
        PageSlot(plan, 0, 16, 1);
        std::vector<std::uint16_t> travel = testsupport::TravelRamp(kSamples, 1000, 3000, 0, 65535);
        std::fill(travel.begin() + 8000, travel.end(), 1);
        return ShotFileBuilder().Type(1).Plan(plan).Channel(28, travel);
    };
    const double kMax = TestPlanRecord::kMaxManualStroke;
    const double strokes[] = {kMax / 10.0, kMax, std::nextafter(kMax, 1e300), 1e300,
                              std::numeric_limits<double>::max(), HUGE_VAL};
    // Counts of the shot's own travel to the document's shown distance.
    const auto shown = [&](double counts, std::uint16_t own, std::uint16_t document, double manualStroke) {
        const UnitSystemInfo& o = GetUnitSystemInfo(own);
        const UnitSystemInfo& d = GetUnitSystemInfo(document);
        const bool applied = manualStroke > 0.0 && manualStroke <= kMax && manualStroke * o.displayFactor <= kMax;
        const double perCount = applied ? manualStroke * o.countsPerUnit : 1.0;  // one measured count
        return counts * perCount / d.countsPerUnit * d.displayFactor;
    };
    for (const std::uint16_t units : {kUnitsEnglish, kUnitsMetric, kUnitsDegrees}) {
        for (const double stroke : strokes) {
            SCOPED_TRACE("units " + std::to_string(units) + ", manual stroke " + std::to_string(stroke));
            Reset();
            Open(swingingShot(units, stroke));
            Move(time(kPeak));
            EXPECT_EQ(Cell(1, 4), Fixed2(shown(kPeakCounts, units, units, stroke)));
            Move(time(kRest));
            EXPECT_EQ(Cell(1, 4), Fixed2(shown(1.0, units, units, stroke)));
            Move(time(kPeak), true, true);
            EXPECT_EQ(Cell(1, 4), "\xCE\x94 " + Fixed2(shown(kPeakCounts - 1.0, units, units, stroke)));
        }
    }
    // An English shot under the largest manual stroke it applies, overlaid on
    // a shot in degrees: its counts read in the document's finer degrees.
    std::vector<OverlaySlot> slots(2);
    FillOverlaySlot(slots[0], swingingShot(kUnitsDegrees, 0.0), dir / "DEG.DAT", "DEG.DAT");
    FillOverlaySlot(slots[1], swingingShot(kUnitsEnglish, kMax), dir / "ENG.DAT", "ENG.DAT");
    Reset();
    OpenOverlay(slots);
    Move(time(kRest));
    Move(time(kPeak), true, true);
    EXPECT_EQ(Cell(2, 4), "\xCE\x94 " + Fixed2(shown(kPeakCounts - 1.0, kUnitsEnglish, kUnitsDegrees, kMax)));
    Move(time(kPeak));
    EXPECT_EQ(Cell(2, 4), Fixed2(shown(kPeakCounts, kUnitsEnglish, kUnitsDegrees, kMax)));
}

TEST_F(GraphViewTest, ADragShowsTheElapsedTimeAndInMeasureModeTheMoveAndItsVelocity) {
    Open(ReadoutShot());
    Move(100.0);
    Move(300.0, true, false);
    EXPECT_EQ(Cell(1, 1), "300.000 \xCE\x94 200.000");
    EXPECT_EQ(Cell(1, 4), "0.00");  // without measure mode: the distance itself

    Move(100.0);
    Move(300.0, true, true);
    const double move = FullStroke();
    EXPECT_EQ(Cell(1, 4), "\xCE\x94 " + Fixed2(move));
    const double velocity = move / view->displayFactor / view->velocityScale / 0.2;
    EXPECT_EQ(Cell(1, 5), Fixed2(velocity));
    EXPECT_EQ(state.measureTips[0], "Time: \xCE\x94  200.00");
    EXPECT_EQ(state.measureTips[1], "Distance: \xCE\x94 " + Fixed2(move) + " " + view->distanceUnitText);
}

TEST_F(GraphViewTest, ConstantVelocityModeThreeIgnoresTheDrag) {
    PlanBuilder plan;
    plan.VelocityMode(3, 12.0).F64(2028, 4.0);
    Open(ReadoutShot(plan));
    Move(100.0);
    Move(120.0, true, true);
    EXPECT_EQ(Cell(1, 5), "3.00");
}

// A velocity constant that is no plan number (not a number, or past what a
// form prints) is none and not applied: the read-out shows the velocity of
// the normal calculation, never an infinity or a NaN.
TEST_F(GraphViewTest, VelocityConstantsOutOfRangeAreNotApplied) {
    Open(ReadoutShot(PlanBuilder{}));
    Move(200.0);
    Move(200.1, true, true);
    const std::string normal = Cell(1, 5);
    struct {
        std::uint16_t mode;
        double constant, constant2;
    } const cases[] = {{3, 12.0, std::nan("")}, {1, 1e308, 0.0}, {2, 1e306, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        PlanBuilder plan;
        plan.VelocityMode(c.mode, c.constant).F64(2028, c.constant2);
        Open(ReadoutShot(plan));
        Move(200.0);
        Move(200.1, true, true);
        EXPECT_EQ(Cell(1, 5), normal);
    }
}

TEST_F(GraphViewTest, TheReportsPageImagesAreUprightBitmapsOfThePages) {
    Open(ReadoutShot());

    // The XML report asks for each page whose print setting is on.
    struct Writer : ostaGraphPageWriter {
        ostaGlobals* record;
        const GraphViewSource* source;
        const OstaAppSettings* settings;
        void SaveGraphPageBitmap(const std::string& name, int page) override {
            ::SaveGraphPageBitmap(*record, *source, *settings, name, page, nullptr);
        }
    } writer;
    writer.record = view.get();
    writer.source = &source;
    writer.settings = &settings;
    ASSERT_EQ(test->ExportXmlWith(dir / "SHOT1.xml", &writer), 1);
    ASSERT_EQ(test->pageImages.size(), static_cast<std::size_t>(kGraphPageCount));
    for (const std::string& name : test->pageImages) {
        auto image = platform::image::LoadImageFile(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width, 1024);
        EXPECT_EQ(image->height, 1280);
    }
    EXPECT_EQ(testsupport::ReadFile(test->pageImages[0]).substr(0, 2), "BM");
}

// Drawing a report's pages at once, in parallel, makes the same files as
// drawing them one after the other, and hands back the very pictures written.
TEST_F(GraphViewTest, PagesDrawnAtOnceAreTheBitmapsDrawnOneByOne) {
    Open(ReadoutShot());
    std::vector<ostaPageImageRequest> requests;
    for (int page : {0, 2, 4, 5}) requests.push_back({dir / ("together" + std::to_string(page) + ".bmp"), page});
    // Page 2 as the user zoomed it on screen.
    platform::chart::ChartModel zoomed;
    SetupGraphPage(*view, source, settings, 2, false, zoomed);
    const auto pictures = SaveGraphPageBitmaps(*view, source, settings, requests, 2, &zoomed);
    ASSERT_EQ(pictures.size(), requests.size());

    auto pageRecord = std::make_unique<ostaGlobals>();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(requests[i].imageName);
        const std::string alone = dir / ("alone" + std::to_string(requests[i].page) + ".bmp");
        *pageRecord = *view;
        SyncRecordFromDocument(*pageRecord, *test);
        ASSERT_TRUE(SaveGraphPageBitmap(*pageRecord, source, settings, alone, requests[i].page,
                                        requests[i].page == 2 ? &zoomed : nullptr));
        const std::string written = testsupport::ReadFile(requests[i].imageName);
        EXPECT_EQ(written, testsupport::ReadFile(alone));
        ASSERT_TRUE(pictures[i]);
        const auto read = platform::image::LoadImageFile(requests[i].imageName);
        ASSERT_TRUE(read);
        EXPECT_EQ(pictures[i]->pixels, read->pixels);
    }
    // A page whose file cannot be written has no picture; the others are drawn.
    const auto partly = SaveGraphPageBitmaps(*view, source, settings,
                                             {{dir / "absent/p1.bmp", 0}, {dir / "p2.bmp", 1}}, -1, nullptr);
    EXPECT_FALSE(partly[0]);
    EXPECT_TRUE(partly[1]);
}

}  // namespace
