// The traces of a page in the chart model: axis shares, contact bands and
// bars, voltages, currents, travels with their thinning and velocity curve,
// the coil and resistance pages, and what a page without a listed channel does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tickwell/graph/tests/graph_fixture.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twGraphTraces.h"
#include "tickwell/graph/twGraphVelocity.h"
#include "tickwell/graph/twPageLayout.h"

namespace {

using namespace tw_graph_test;
using platform::chart::kNullValue;

constexpr double kBand = 1000.0 / 2.5 / 12.0;

std::vector<std::uint16_t> Ramp(int count, int from) {
    std::vector<std::uint16_t> s(count);
    for (int i = 0; i < count; ++i) s[i] = static_cast<std::uint16_t>(from + i / 4);
    return s;
}
int DrawnPoints(const platform::chart::Trace& trace) {
    int drawn = 0;
    for (float y : trace.y) drawn += y != kNullValue;
    return drawn;
}

class GraphTracesTest : public GraphTest {
protected:
    void Build(int page) { BuildChartPage(graph, page, document, false, chart); }
};

TEST_F(GraphTracesTest, AxisSharesByTheKindsOnThePage) {
    const struct {
        const char* name;
        std::vector<int> slots;  // {slot, number}
        std::vector<double> shares;
        std::vector<int> axesPerArea;
    } cases[] = {
        {"travel and contacts share the plot", {0, 1, kTravelSlot, 1}, {1.0}, {2}},
        {"contacts and current", {0, 1, kCurrentSlot, 1}, {0.8, 0.2}, {1, 1}},
        {"travel, contacts, current", {0, 1, kTravelSlot, 1, kCurrentSlot, 1}, {0.85, 0.1, 0.05}, {2, 1}},
        {"all kinds", {0, 1, kTravelSlot, 1, kCurrentSlot, 1, kVoltageSlot, 1}, {0.8, 0.1, 0.05, 0.05}, {2, 1, 1}},
        {"current and voltage", {kCurrentSlot, 1, kVoltageSlot, 1}, {0.5, 0.5}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanBuilder p;
        for (std::size_t i = 0; i < c.slots.size(); i += 2) PageSlot(p, 0, c.slots[i], c.slots[i + 1]);
        ShotFileBuilder shot = TickwellShot(0, p);
        for (int code : {1, 25, 96, 28}) shot.Channel(code, Flat(kSamples, code == 28 ? 1000 : 128));
        Open(shot);
        Build(0);
        EXPECT_EQ(chart.areaProportions, c.shares);
        EXPECT_EQ(chart.axesPerArea, c.axesPerArea);
    }
}

// Contacts stack down from the first listed; their traces are numbered in
// page order, their labels by contact number.
TEST_F(GraphTracesTest, ContactBandsStackFromTheTopWithTheirNumbers) {
    PlanBuilder p;
    for (int s = 0; s < 12; ++s) PageSlot(p, 0, s, s + 4);
    ShotFileBuilder shot = TickwellShot(0, p);
    for (int code = 4; code < 16; ++code) shot.Channel(code, Flat(kSamples, code == 4 ? 0 : 255));
    Open(shot);
    Build(0);
    ASSERT_EQ(+graph.contactCount, 12);
    EXPECT_EQ(+graph.contactRowCount, 12);
    EXPECT_EQ(+graph.contactRows[0].bottom, 866);
    EXPECT_EQ(+graph.contactRows[0].contact, 3);
    EXPECT_EQ(+graph.contactRows[11].bottom, 500);
    const auto& first = chart.traces[graph.contactFirstSubset];
    EXPECT_EQ(first.label, "C1");
    EXPECT_NEAR(first.y[0], 11 * kBand + 500 + 0.7 * kBand, 1e-3);  // closed: the top of its band
    EXPECT_NEAR(chart.traces[graph.contactFirstSubset + 11].y[0], 500.0, 1e-3);  // open: the bottom
    EXPECT_EQ(chart.traces[graph.contactFirstSubset + 11].label, "C12");
    EXPECT_EQ(chart.horizontalLines[0].label, "C4");
    EXPECT_NEAR(chart.horizontalLines[0].y, 11 * kBand + 500 + kBand / 2, 1e-9);
}

// Timing bars: closed and resistor stretches as bars of half height 6 and 3,
// open ones as lines; the last ends with the shot, 10 s at 0.5 ms.
TEST_F(GraphTracesTest, TimingBarsByTestTypeToTheEndOfTheShot) {
    enum Kind { Line, Closed, Resistor };
    struct Segment {
        double start, end;
        Kind kind;
    };
    const struct {
        const char* name;
        std::uint16_t type;
        bool resistor;
        std::vector<Segment> segments;
    } cases[] = {
        {"C-O with resistors", 3, true,
         {{0, 18, Line}, {18, 20, Resistor}, {20, 50, Closed}, {50, 52, Resistor}, {52, 10000, Line}}},
        {"C-O", 3, false, {{0, 20, Line}, {20, 50, Closed}, {50, 10000, Line}}},
        {"O-C-O with resistors", 4, true,
         {{0, 50, Closed}, {50, 52, Resistor}, {52, 18, Line}, {18, 20, Resistor}, {20, 70, Closed},
          {70, 72, Resistor}, {72, 10000, Line}}},
        {"OPEN", 0, false, {{0, 50, Closed}, {50, 10000, Line}}},
        {"SLOW CLOSE", 5, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanBuilder p;
        p.RateFlags(0x40);
        PageSlot(p, 0, 0, 2);
        ChannelLook(p, 2, 0x0000FF, 1);
        ShotFileBuilder shot = TickwellShot(c.type, p);
        shot.Resistor(c.resistor ? 1 : 0).Channel(1, Flat(kSamples, 0)).Channel(2, Flat(kSamples, 0));
        Open(shot);
        results->contactCount = 2;
        results->contacts[1] = {};
        results->contacts[1].code = 2;  // found by its code, not by position
        results->contacts[1].openMain = 50;
        results->contacts[1].openResistor = 52;
        results->contacts[1].closeMain = 20;
        results->contacts[1].closeResistor = 18;
        results->contacts[1].reopenMain = 70;
        results->contacts[1].reopenResistor = 72;
        Build(0);

        EXPECT_EQ(+chart.xAxis.max, 10000.0);
        EXPECT_EQ(DrawnPoints(chart.traces[graph.contactFirstSubset]), 0);
        std::size_t line = 0, rect = 0;
        const double middle = 500 + kBand / 2;
        for (const Segment& s : c.segments) {
            if (s.kind == Line) {
                ASSERT_LT(line, chart.lines.size());
                EXPECT_EQ(chart.lines[line].x0, s.start);
                EXPECT_EQ(chart.lines[line].x1, s.end);
                EXPECT_EQ(chart.lines[line++].y0, middle);
            } else {
                ASSERT_LT(rect, chart.rects.size());
                const double half = s.kind == Closed ? 6.0 : 3.0;
                EXPECT_EQ(chart.rects[rect].x0, s.start);
                EXPECT_EQ(chart.rects[rect].x1, s.end);
                EXPECT_NEAR(chart.rects[rect++].y0, middle + half, 1e-9);
            }
        }
        EXPECT_EQ(line, chart.lines.size());
        EXPECT_EQ(rect, chart.rects.size());
        EXPECT_EQ(graph.annotationCount, static_cast<int>(2 * line + 3 * rect));
    }
}

// Travel and current traces draw every 50th sample and the last, the
// velocity curve every 25th and the last.
TEST_F(GraphTracesTest, ThinnedTracesAndTheVelocityCurve) {
    PlanBuilder p;
    PageSlot(p, 0, kTravelSlot, 1);
    PageSlot(p, 0, kCurrentSlot, 1);
    ShotFileBuilder shot = TickwellShot(0, p);
    shot.Channel(28, Ramp(20000, 1000)).Channel(96, Flat(20000, 200));
    Open(shot);
    g_systemConfig.plotVelocity = 1;
    Build(0);
    const auto& travel = chart.traces[graph.travelFirstSubset];
    ASSERT_EQ(travel.y.size(), 20000u);
    EXPECT_EQ(DrawnPoints(travel), 401);
    EXPECT_NE(travel.y[19950], kNullValue);
    EXPECT_NE(travel.y[19999], kNullValue);
    EXPECT_EQ(travel.y[19998], kNullValue);
    EXPECT_EQ(travel.label, "T1");
    EXPECT_EQ(DrawnPoints(chart.traces[graph.currentFirstSubset]), 401);
    EXPECT_NEAR(chart.traces[graph.currentFirstSubset].y[0], 72 / 255.0 * 10, 1e-5);
    const auto& curve = chart.traces[graph.contactFirstSubset];  // the subset after the (no) contacts
    EXPECT_EQ(DrawnPoints(curve), 801);
    EXPECT_EQ(chart.axes[graph.travelAxis].title, "Travel (in.)");
}

// A low-rate shot draws every sample at every rate: at 1 ms its travel's
// rise from 27 to 42 ms and the overshoot after it are on the page, not lost
// between points 50 ms apart; at 0.5 ms and at the 0.05 ms setting (0.1 ms a
// sample) every sample is drawn too.
TEST_F(GraphTracesTest, LowRateShotsDrawEverySample) {
    constexpr int kLowRateSamples = 1000;
    std::vector<std::uint16_t> travel(kLowRateSamples, 1000);
    for (int i = 27; i < kLowRateSamples; ++i) travel[i] = static_cast<std::uint16_t>(1000 + 40 * std::min(i - 27, 15));
    for (int i = 43; i < 46; ++i) travel[i] = 1700;  // overshoot of 100 counts past the end of travel
    for (const std::uint8_t rate : {std::uint8_t{0x01}, std::uint8_t{0x40}, std::uint8_t{0x00}}) {
        SCOPED_TRACE(+rate);
        PlanBuilder p;
        p.RateFlags(rate);
        PageSlot(p, 0, kTravelSlot, 1);
        PageSlot(p, 0, kCurrentSlot, 1);
        ShotFileBuilder shot = TickwellShot(0, p);
        shot.Channel(28, travel).Channel(96, Flat(kLowRateSamples, 200));
        Open(shot);
        Build(0);
        const auto& drawn = chart.traces[graph.travelFirstSubset];
        ASSERT_EQ(drawn.y.size(), static_cast<std::size_t>(kLowRateSamples));
        EXPECT_EQ(DrawnPoints(drawn), kLowRateSamples);
        EXPECT_EQ(DrawnPoints(chart.traces[graph.currentFirstSubset]), kLowRateSamples);
        // The deepest point of the (opening, downward) trace is the overshoot.
        const auto deepest = std::min_element(drawn.y.begin(), drawn.y.end()) - drawn.y.begin();
        EXPECT_GE(deepest, 43);
        EXPECT_LT(deepest, 46);
    }
}

// The five-point mean repeats the last value inside the trace at its ends
// and never reads past the trace.
TEST_F(GraphTracesTest, VelocityAtTheEndsOfATrace) {
    PlanBuilder p;
    PageSlot(p, 0, kTravelSlot, 1);
    std::vector<std::uint16_t> ramp(kSamples);
    for (int i = 0; i < kSamples; ++i) ramp[i] = static_cast<std::uint16_t>(1000 + 2 * i);
    ShotFileBuilder shot = TickwellShot(0, p);
    shot.Channel(28, ramp);
    Open(shot);
    Build(0);
    ASSERT_EQ(+graph.travel1Loaded, 1);
    const double v = VelocityAt(graph, 100, 1);
    ASSERT_GT(v, 0.0);
    EXPECT_DOUBLE_EQ(AveragedVelocity(graph, 100, 1), v);
    EXPECT_DOUBLE_EQ(VelocityAt(graph, kSamples - 1, 1), v / 2);  // over two samples' time, one step
    EXPECT_NEAR(AveragedVelocity(graph, kSamples - 1, 1), 0.65 * v, 1e-9);
    EXPECT_NEAR(AveragedVelocity(graph, 0, 1), 0.65 * v, 1e-9);
    // An overlay shot's samples, set by the read-out, with nothing after the trace.
    std::vector<std::uint8_t> overlay(2 * 4, 0);
    for (int i = 0; i < 4; ++i) overlay[2 * i] = static_cast<std::uint8_t>(10 + 2 * i);
    graph.velocitySamples = overlay.data();
    graph.velocitySampleCount = 4;
    EXPECT_NEAR(AveragedVelocity(graph, 3, 1), AveragedVelocity(graph, 0, 1), 1e-9);
}

// Only the first listed voltage is drawn; V2 alone draws nothing; V2 first
// in the directory is drawn like any other.
TEST_F(GraphTracesTest, VoltagesAndV2) {
    PlanBuilder p;
    PageSlot(p, 0, kVoltageSlot, 1);
    PageSlot(p, 0, kVoltageSlot + 1, 3);
    PageSlot(p, 1, kVoltageSlot, 2);
    PageSlot(p, 2, 0, 1);
    PageSlot(p, 2, kVoltageSlot, 2);
    ShotFileBuilder shot = TickwellShot(0, p);
    shot.Channel(26, Flat(kSamples, 5)).Channel(25, Flat(kSamples, 100)).Channel(27, Flat(kSamples, 90));
    shot.Channel(1, Flat(kSamples, 0));
    Open(shot);

    Build(0);
    ASSERT_EQ(+graph.voltageCount, 2);
    EXPECT_EQ(chart.traces[graph.voltageFirstSubset].y.size(), static_cast<std::size_t>(kSamples));
    EXPECT_TRUE(chart.traces[graph.voltageFirstSubset + 1].y.empty());
    EXPECT_EQ(chart.axes[graph.voltageAxis].min, 70.0);
    EXPECT_EQ(chart.axes[graph.voltageAxis].title, "V1");

    Build(1);
    ASSERT_EQ(+graph.v2Channel, 0);
    EXPECT_TRUE(chart.traces[graph.v2FirstSubset].y.empty());

    Build(2);
    const auto& v2 = chart.traces[graph.v2FirstSubset];
    ASSERT_EQ(v2.y.size(), static_cast<std::size_t>(kSamples));
    EXPECT_EQ(v2.y[0], 3.0f);
}

// The coil page of a shot without a current draws its voltage, its marks and
// its travel; the marks end with the shot.
TEST_F(GraphTracesTest, CoilPageWithoutACurrent) {
    PlanBuilder p;
    p.RateFlags(0x01);
    ShotFileBuilder shot = TickwellShot(0, p);
    shot.Channel(25, Flat(kSamples, 100)).Channel(98, Flat(kSamples, 128)).Channel(28, Ramp(kSamples, 1000));
    Open(shot);
    results->multiOperation = 0;
    results->coilStartIndex = 400;
    Build(kCoilGraphPage);
    EXPECT_EQ(+graph.currentCount, 0);
    EXPECT_EQ(+graph.currentLoaded, 0);
    EXPECT_EQ(+graph.voltageLoaded, 1);
    ASSERT_EQ(chart.rects.size(), 2u);
    EXPECT_DOUBLE_EQ(+chart.rects[0].x1, 400.0);   // 1 ms a sample
    EXPECT_DOUBLE_EQ(+chart.rects[1].x1, 20000.0);
    EXPECT_NEAR(+chart.rects[0].y0, 506.0, 1e-9);  // closed first: the shot starts closed
    EXPECT_FALSE(chart.traces[graph.voltageFirstSubset].y.empty());
}

TEST_F(GraphTracesTest, ResistancePageDrawsTheNonZeroSamples) {
    PlanBuilder p;
    ShotFileBuilder shot = TickwellShot(0, p);
    std::vector<std::uint16_t> ohms(kSamples, 0);
    ohms[10] = 10000;
    ohms[11] = 30000;
    shot.Channel(28, Ramp(kSamples, 1000)).Channel(251, ohms);
    Open(shot);
    Build(kResistanceGraphPage);
    EXPECT_EQ(chart.axes[graph.contactAxis].min, -50.0);
    const auto& trace = chart.traces[graph.contactFirstSubset];
    EXPECT_EQ(trace.y[0], kNullValue);
    EXPECT_EQ(trace.y[10], 1000.0f);
    EXPECT_EQ(trace.y[11], 2000.0f);
    EXPECT_EQ(+graph.resistanceLoaded, 1);
}

// Two shots of an overlay at different rates: each shot's contacts in its
// band, each trace at its own shot's times.
TEST_F(GraphTracesTest, AMixedRateOverlay) {
    PlanBuilder p;
    ShotFileBuilder fast = TickwellShot(0, p);
    fast.Channel(1, Flat(kSamples, 255)).Channel(28, Ramp(kSamples, 1000));
    ShotFileBuilder slow = TickwellShot(0, p);
    slow.Channel(1, Flat(6000, 255)).Channel(28, Ramp(6000, 1000));
    Open(fast, "FAST.DAT");
    ShotHeaderState first{}, second{};
    const GraphOverlayShot shots[] = {Slot(fast, "FAST.DAT", first), Slot(slow, "SLOW.DAT", second)};
    ASSERT_EQ(+second.lowRate, 1u);
    document.overlay = shots;
    Build(0);
    ASSERT_EQ(+graph.overlayContacts, 2);
    const int contacts = graph.contactFirstSubset - 1;  // advanced past the second shot's one contact
    EXPECT_NEAR(chart.traces[contacts - 0].y[0], 400.0, 1e-3);
    EXPECT_NEAR(chart.traces[contacts - 1].y[0], 600.0, 1e-3);
    const auto& fastTravel = chart.traces[0];
    const auto& slowTravel = chart.traces[1];
    EXPECT_FLOAT_EQ(fastTravel.x[200], 10.0f);
    EXPECT_FLOAT_EQ(slowTravel.x[100], 10.0f);
}

// A shot at 0.5 ms overlaid on one at 0.05 ms: each is drawn by its own
// plan's rate, and the time axis spans the longer.
TEST_F(GraphTracesTest, AnOverlayOfShotsAtDifferentPlanRates) {
    PlanBuilder fastPlan, slowPlan;
    slowPlan.RateFlags(0x40);
    ShotFileBuilder fast = TickwellShot(0, fastPlan);
    fast.Channel(1, testsupport::ContactTrace(kSamples, {2000})).Channel(28, Ramp(kSamples, 1000));
    ShotFileBuilder slow = TickwellShot(0, slowPlan);
    slow.Channel(1, testsupport::ContactTrace(kSamples, {220})).Channel(28, Ramp(kSamples, 1000));
    Open(fast, "FAST.DAT");
    ShotHeaderState first{}, second{};
    TestPlanRecord firstPlan{}, secondPlan{};
    const GraphOverlayShot shots[] = {Slot(fast, "FAST.DAT", first, firstPlan),
                                      Slot(slow, "SLOW.DAT", second, secondPlan)};
    document.overlay = shots;
    Build(0);
    EXPECT_DOUBLE_EQ(chart.xAxis.max, 10000.0);
    EXPECT_FLOAT_EQ(chart.traces[0].x[200], 10.0f);
    EXPECT_FLOAT_EQ(chart.traces[1].x[200], 100.0f);
    // Each contact changes state at its own edge's time: 100 ms and 110 ms.
    const auto stepTime = [&](int subset) {
        const auto& trace = chart.traces[subset];
        for (std::size_t p = 1; p < trace.y.size(); ++p)
            if (trace.y[p] != trace.y[0]) return static_cast<double>(trace.x[p]);
        return -1.0;
    };
    const int contacts = graph.contactFirstSubset - 2;
    EXPECT_DOUBLE_EQ(stepTime(contacts), 100.0);
    EXPECT_DOUBLE_EQ(stepTime(contacts + 1), 110.0);
    EXPECT_EQ(g_testPlan.rateFlags, plan.rateFlags) << "the document's plan is the one in hand again";

    // Zoomed to 100-120 ms: the view's window stays in the first shot's
    // samples through a build, and the second shot's covers the same time
    // by its own rate.
    EXPECT_EQ(+graph.zoomEnd, 19999);
    graph.zoomStart = 2000;
    graph.zoomEnd = 2400;
    SaveZoomWindow(graph);
    Build(0);
    EXPECT_EQ(+graph.zoomStart, 2000);
    EXPECT_EQ(+graph.zoomEnd, 2400);
    GraphState slowWindow = graph;
    OverlayZoomWindow(slowWindow, document, 1);
    EXPECT_EQ(+slowWindow.zoomStart, 200);
    EXPECT_EQ(+slowWindow.zoomEnd, 240);
}

}  // namespace
