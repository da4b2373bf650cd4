// Graph pages from synthetic shots: which traces a page shows, in which
// order and on which axis, with which areas, ranges, colours and labels; the
// travel, contact, current and resistance traces; the contact and coil bars;
// the velocity curve.

#include <algorithm>

#include "ostaline/graph/tests/graph_fixture.h"

namespace {

using namespace graph_test;
using platform::chart::Color;
using platform::chart::kNullValue;
using testsupport::AnalogWave;
using testsupport::ContactTrace;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;
using testsupport::TravelRamp;

constexpr double kBand = 100.0 / 3.0;
constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kCyan = 0xFFFF00,
                        kYellow = 0x00FFFF, kMagenta = 0xFF00FF, kOrange = 0x0080FF;

Color Chart(std::uint32_t colorref) { return Color::FromColorRef(colorref); }

// Page 1 of the plan: contacts 1, 3 and 4 (the shot has no contact 3), V1,
// V2, I1 and T1; each channel in its own colour.
PlanBuilder FirstPagePlan(bool deviceSeries) {
    PlanBuilder plan;
    PageSlot(plan, 0, 0, 1);
    PageSlot(plan, 0, 1, 3);
    PageSlot(plan, 0, 2, 4);
    PageSlot(plan, 0, 12, 1);
    PageSlot(plan, 0, 13, 2);
    PageSlot(plan, 0, 14, 1);
    PageSlot(plan, 0, 16, 1);
    ChannelLook(plan, 1, kRed);
    ChannelLook(plan, 4, kGreen);
    ChannelLook(plan, 25, kBlue);
    ChannelLook(plan, 26, kMagenta);
    ChannelLook(plan, 96, kYellow);
    ChannelLook(plan, 28, kCyan);
    if (deviceSeries) DeviceSeriesShot(plan);
    return plan;
}

// A CLOSE shot (starts open) with contacts 1, 2 and 4, V1, V2, I1 and T1.
ShotFileBuilder FirstPageShot(bool deviceSeries) {
    return ShotFileBuilder()
        .Type(1)
        .Plan(FirstPagePlan(deviceSeries))
        .Channel(1, Flat(kSamples, 0))
        .Channel(2, Flat(kSamples, 0))
        .Channel(4, Flat(kSamples, 0))
        .Channel(25, AnalogWave(kSamples, 128, 100, 1000))
        .Channel(26, ContactTrace(kSamples, {3000, 4000}))
        .Channel(96, AnalogWave(kSamples, 128, 100, 1000))
        .Channel(28, TravelRamp(kSamples, 3000, 5000, kZeroTravel, kZeroTravel + 1000));
}

struct PageCase {
    const char* name;
    bool deviceSeries;
    int velocityCurve;
    std::vector<std::string> traceLabels;
    std::vector<int> axisTraces;
    std::vector<int> axesPerArea;
    std::vector<std::string> lineLabels;
};

TEST_F(GraphPagesTest, APageRowGivesItsTracesInAxisOrder) {
    const PageCase cases[] = {
        // travel | contacts + velocity | current | voltage | V2 marker
        {"V2 as a marker, velocity curve", false, 1, {"T1", "C1", "C2", "", "", "V1", ""}, {1, 3, 1, 1, 1},
         {2, 1, 1, 1}, {"C1", "C4", "V1", "", "V2", "I"}},
        {"no velocity curve", false, 0, {"T1", "C1", "C2", "", "V1", ""}, {1, 2, 1, 1, 1}, {2, 1, 1, 1},
         {"C1", "C4", "V1", "", "V2", "I"}},
        {"G3-series shot: V2 is a voltage", true, 1, {"T1", "C1", "C2", "", "", "V1", "V2"}, {1, 3, 1, 2},
         {2, 1, 1}, {"C1", "C4", "V1", "V2", "I"}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.DisplayVelocityCurve = c.velocityCurve;
        LoadShot(FirstPageShot(c.deviceSeries));
        Build(0);
        EXPECT_EQ(TraceLabels(), c.traceLabels);
        EXPECT_EQ(AxisTraceCounts(), c.axisTraces);
        EXPECT_EQ(chart.axesPerArea, c.axesPerArea);
        EXPECT_EQ(chart.areaProportions, (std::vector<double>{0.7, 0.2, 0.05, 0.05}));
        EXPECT_EQ(LineLabels(), c.lineLabels);
        EXPECT_EQ(work().travelAxis, 0);
        EXPECT_EQ(work().contactAxis, 1);
        EXPECT_EQ(work().pageContactCount, 2);
        EXPECT_EQ(chart.xAxis.max, 1000.0);

        const platform::chart::YAxis& contacts = chart.axes[work().contactAxis];
        EXPECT_TRUE(contacts.manualRange);
        EXPECT_EQ(contacts.min, 0.0);
        EXPECT_EQ(contacts.max, 1000.0);
        EXPECT_EQ(chart.axes[work().currentAxis].min, -10.0);
        EXPECT_EQ(chart.axes[work().currentAxis].max, 265.0);
        EXPECT_EQ(chart.axes[work().currentAxis].title, "I1");
        if (!c.deviceSeries) {
            EXPECT_EQ(chart.axes[work().v2Axis].min, -10.0);
            EXPECT_EQ(chart.axes[work().v2Axis].max, 10.0);
        }

        EXPECT_EQ(chart.traces[work().travelFirst].color, Chart(kCyan));
        EXPECT_EQ(chart.traces[work().contactFirst].color, Chart(kRed));
        EXPECT_EQ(chart.traces[work().contactFirst + 1].color, Chart(kGreen));
        EXPECT_EQ(chart.traces[work().currentFirst].color, Chart(kYellow));
        EXPECT_EQ(chart.traces[work().voltageFirst].color, Chart(kBlue));
        if (c.velocityCurve) {
            EXPECT_EQ(chart.traces[work().contactFirst + 2].color, Chart(kCyan));
        }

        // Contact waveforms in bands of 100/3 from 500, the first on top; the
        // line labels name the contact numbers.
        const auto& first = chart.traces[work().contactFirst];
        ASSERT_EQ(first.y.size(), static_cast<std::size_t>(kSamples));
        EXPECT_NEAR(first.y[0], 0.7 * kBand + kBand + 500, 1e-3);
        EXPECT_NEAR(chart.traces[work().contactFirst + 1].y[0], 0.7 * kBand + 500, 1e-3);
        EXPECT_NEAR(chart.horizontalLines[0].y, kBand + 500 + kBand / 2, 1e-9);
        EXPECT_EQ(chart.horizontalLines[0].axis, work().contactAxis);
    }
}

TEST_F(GraphPagesTest, AV2MarkerIsThreeWhereTheSampleIsNotZero) {
    LoadShot(FirstPageShot(false));
    Build(0);
    const auto& marker = chart.traces[work().v2First];
    EXPECT_EQ(marker.y[2999], 0.0f);
    EXPECT_EQ(marker.y[3000], 3.0f);
    EXPECT_EQ(marker.y[4000], 0.0f);
    EXPECT_EQ(chart.axes[work().v2Axis].plot, platform::chart::PlotMethod::Steps);
}

// A shot that starts closed is drawn from its first sample, upward for a
// falling count; one that starts open from its last sample, mirrored. Only
// every 50th sample and the last carry a value.
TEST_F(GraphPagesTest, TravelIsDrawnFromTheClosedPositionAtEveryFiftiethSample) {
    struct {
        int type;
        float atStart, atEnd;
    } const cases[] = {{0, 0.0f, -5.0f}, {1, -5.0f, 0.0f}};
    settings.DisplayVelocityCurve = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        PlanBuilder plan;
        PageSlot(plan, 0, 16, 1);
        LoadShot(ShotFileBuilder().Type(c.type).Plan(plan).Channel(
            28, TravelRamp(kSamples, 3000, 5000, kZeroTravel, kZeroTravel + 1000)));
        Build(0);
        ASSERT_EQ(chart.traces.size(), 1u);
        const auto& travel = chart.traces[0];
        ASSERT_EQ(travel.y.size(), static_cast<std::size_t>(kSamples));
        EXPECT_FLOAT_EQ(travel.y[0], c.atStart);
        EXPECT_EQ(travel.y[1], kNullValue);
        EXPECT_FLOAT_EQ(travel.y[6000], c.atEnd);
        EXPECT_FLOAT_EQ(travel.y[kSamples - 1], c.atEnd);
        EXPECT_FLOAT_EQ(travel.x[99], 5.0f);
        EXPECT_TRUE(chart.axes[0].unsignedBelowZero);
        EXPECT_EQ(work().travelLoaded, 1);
    }
}

// The curve rises from 500 by 500 at 1.3 times the peak velocity (a shot
// that starts open), at every 25th sample.
TEST_F(GraphPagesTest, TheVelocityCurveScalesToItsPeak) {
    LoadShot(FirstPageShot(false));
    Build(0);
    const auto& curve = chart.traces[work().contactFirst + work().pageContactCount];
    ASSERT_EQ(curve.y.size(), static_cast<std::size_t>(kSamples));
    EXPECT_FLOAT_EQ(curve.y[0], 500.0f);
    EXPECT_EQ(curve.y[1], kNullValue);
    EXPECT_NE(curve.y[25], kNullValue);
    float peak = 0;
    for (float y : curve.y) peak = std::max(peak, y);
    EXPECT_NEAR(peak, 500 + 500 / 1.3, 1e-3);
}

// Bars of on/off contacts come from the analysis of the contact with that
// number, wherever it stands in the directory; a contact without an open
// time on an OPEN shot (open throughout) is one open bar across the time axis.
TEST_F(GraphPagesTest, OnOffContactsAreBarsAtTheirMeasuredTimes) {
    PlanBuilder plan;
    PageSlot(plan, 0, 0, 1);
    PageSlot(plan, 0, 1, 2);
    ChannelLook(plan, 1, kRed, 1);
    ChannelLook(plan, 2, kGreen, 1);
    LoadShot(ShotFileBuilder()
                 .Type(0)
                 .Plan(plan)
                 .Channel(2, Flat(kSamples, 255))
                 .Channel(1, ContactTrace(kSamples, {4000})));
    ASSERT_EQ(results->contacts[0].measured[0], 0.0);
    ASSERT_EQ(results->contacts[1].channel, 1);
    const double opened = results->contacts[1].measured[0];
    ASSERT_GT(opened, 100.0);
    Build(0);

    EXPECT_TRUE(chart.traces[0].y.empty());
    ASSERT_EQ(chart.rects.size(), 3u);
    EXPECT_EQ(work().annotationCount, 9);
    const double line1 = kBand + 500 + kBand / 2, line2 = 500 + kBand / 2;
    const struct {
        double x0, y0, x1, y1;
        Color fill;
    } expected[] = {{0, line1 + 8, opened, line1 - 8, Chart(kRed)},
                    {opened, line1 + 2, 1000, line1 - 2, Chart(kRed)},
                    {0, line2 + 2, 1000, line2 - 2, Chart(kGreen)}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& bar = chart.rects[i];
        EXPECT_EQ(bar.axis, work().contactAxis);
        EXPECT_DOUBLE_EQ(bar.x0, expected[i].x0);
        EXPECT_DOUBLE_EQ(bar.y0, expected[i].y0);
        EXPECT_DOUBLE_EQ(bar.x1, expected[i].x1);
        EXPECT_DOUBLE_EQ(bar.y1, expected[i].y1);
        EXPECT_EQ(bar.fill, expected[i].fill);
    }
    EXPECT_EQ(LineLabels(), (std::vector<std::string>{"C1", "C2"}));
}

// Currents are drawn as the deviation from 128 scaled to 255 at the
// channel's larger deviation; a channel that stays at 128 is flat at 0.
TEST_F(GraphPagesTest, CurrentsScaleToTheirLargerDeviation) {
    struct {
        int amplitude;
        float atZero;
    } const cases[] = {{100, 255.0f}, {0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amplitude);
        PlanBuilder plan;
        PageSlot(plan, 0, 14, 1);
        LoadShot(ShotFileBuilder().Type(1).Plan(plan).Channel(96, AnalogWave(kSamples, 128, c.amplitude, 1000)));
        Build(0);
        ASSERT_EQ(chart.traces.size(), 1u);
        EXPECT_EQ(chart.axesPerArea, std::vector<int>{});
        const auto& current = chart.traces[0];
        EXPECT_FLOAT_EQ(current.y[0], c.atZero);
        EXPECT_EQ(current.y[1], kNullValue);
        EXPECT_FLOAT_EQ(current.y[250], 0.0f);
        EXPECT_EQ(work().currentLoaded, 1);
        EXPECT_EQ(LineLabels(), std::vector<std::string>{"I"});
    }
}

// The coil page: V1, I1 and T1 whatever the plan's rows, and the probe's
// two bars: closed then open for a shot that starts closed. The probe
// current stops before the record's end (one that never stops has no time).
TEST_F(GraphPagesTest, TheCoilPageSplitsItsBarsAtTheProbeTime) {
    PlanBuilder plan = FirstPagePlan(false);
    ChannelLook(plan, 98, kOrange);
    LoadShot(ShotFileBuilder()
                 .Type(0)
                 .Plan(plan)
                 .Channel(1, Flat(kSamples, 0))
                 .Channel(25, AnalogWave(kSamples, 128, 100, 1000))
                 .Channel(96, AnalogWave(kSamples, 128, 100, 1000))
                 .Channel(98, ContactTrace(kSamples, {3000, 6000}, 0, 200))
                 .Channel(28, TravelRamp(kSamples, 3000, 5000, kZeroTravel + 1000, kZeroTravel)));
    ASSERT_GT(results->probeIndex, 0);
    const double probe = record->IndexToTime(results->probeIndex);
    Build(kCoilPage);

    EXPECT_EQ(TraceLabels(), (std::vector<std::string>{"T1", "", "", "V1"}));
    EXPECT_EQ(AxisTraceCounts(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(chart.axesPerArea, (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(record->plan.pageChannels[0][0], 0);
    EXPECT_EQ(record->plan.pageChannels[0][12], 1);
    ASSERT_EQ(chart.rects.size(), 2u);
    EXPECT_DOUBLE_EQ(chart.rects[0].x1, probe);
    EXPECT_DOUBLE_EQ(chart.rects[0].y0, 506.0);
    EXPECT_DOUBLE_EQ(chart.rects[1].x0, probe);
    EXPECT_DOUBLE_EQ(chart.rects[1].y0, 501.0);
    EXPECT_EQ(chart.rects[1].fill, Chart(kOrange));
    EXPECT_EQ(LineLabels()[0], "CT");
    // The velocity curve fills the bars' subset.
    EXPECT_FLOAT_EQ(chart.traces[1].y[0], 500.0f);
}

// The resistance page: the travels and the dynamic resistance on the
// contact axis, titled "Resistance", in the colour the colour setup keeps
// for it; a zero sample is not drawn. Its one travel gets no velocity curve.
TEST_F(GraphPagesTest, TheResistancePageDrawsChannel251) {
    PlanBuilder plan;
    ChannelLook(plan, 99, kMagenta);
    std::vector<std::uint16_t> resistance(kSamples, 10000);
    std::fill_n(resistance.begin(), 100, 0);
    LoadShot(ShotFileBuilder()
                 .Type(1)
                 .Plan(plan)
                 .Channel(28, TravelRamp(kSamples, 3000, 5000, kZeroTravel, kZeroTravel + 1000))
                 .Channel(251, resistance));
    Build(kResistancePage);

    EXPECT_EQ(AxisTraceCounts(), (std::vector<int>{1, 1}));
    EXPECT_EQ(chart.areaProportions, std::vector<double>{1.0});
    const auto& axis = chart.axes[work().contactAxis];
    EXPECT_EQ(axis.title, "Resistance");
    EXPECT_EQ(axis.min, -50.0);
    EXPECT_EQ(axis.max, 2050.0);
    const auto& trace = chart.traces[work().contactFirst];
    EXPECT_EQ(trace.color, Chart(kMagenta));
    EXPECT_EQ(trace.y[0], kNullValue);
    EXPECT_FLOAT_EQ(trace.y[200], 1000.0f);
    EXPECT_EQ(work().resistanceLoaded, 1);
    EXPECT_EQ(GetSample16(work().resistanceSamples.data(), 200), 10000);
}

// A page slot holding a number outside its kind's range names no channel
// (contact 30 and voltage 6 would give the code of travel T3, current 3 the
// probe's, travel 70 the code of I2); a G3-series shot adds the page's third
// voltage.
TEST_F(GraphPagesTest, PageSlotsOutsideTheirRangeNameNoChannel) {
    PlanBuilder plan;
    PageSlot(plan, 1, 0, 30);
    PageSlot(plan, 1, 12, 6);
    PageSlot(plan, 1, 14, 3);
    PageSlot(plan, 1, 16, 70);
    plan.U32(5499 + 4 * 1, 3);  // the third voltage of page 2: V3
    DeviceSeriesShot(plan);
    LoadShot(ShotFileBuilder()
                 .Type(1)
                 .Plan(plan)
                 .Channel(27, AnalogWave(kSamples, 128, 100, 1000))
                 .Channel(30, TravelRamp(kSamples, 3000, 5000, kZeroTravel, kZeroTravel + 1000))
                 .Channel(97, Flat(kSamples, 128))
                 .Channel(98, Flat(kSamples, 0)));
    Build(1);
    EXPECT_EQ(work().pageContactCount, 0);
    EXPECT_EQ(work().pageTravelCount, 0);
    EXPECT_EQ(work().pageCurrentCount, 0);
    EXPECT_EQ(TraceLabels(), std::vector<std::string>{"V3"});
}

// The time axis runs to 1000 x the sample period in 0.05 ms; a page number
// outside 0..5 leaves the chart empty.
TEST_F(GraphPagesTest, TheTimeAxisFollowsTheRateFlags) {
    struct {
        std::uint8_t rateFlags;
        double end;
    } const cases[] = {{0x00, 1000.0}, {0x01, 20000.0}, {0x40, 10000.0}, {0x41, 10000.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rateFlags);
        LoadShot(FirstPageShot(false));
        record->plan.rateFlags = c.rateFlags;
        Build(0);
        EXPECT_EQ(chart.xAxis.min, 0.0);
        EXPECT_EQ(chart.xAxis.max, c.end);
    }
    Build(6);
    EXPECT_TRUE(chart.traces.empty());
    EXPECT_TRUE(chart.axes.empty());
}

// With a manual stroke the stroke scale is taken again from the page's first
// travel: 10 inches over a measured 5.
TEST_F(GraphPagesTest, AManualStrokeScalesFromThePagesFirstTravel) {
    PlanBuilder plan;
    PageSlot(plan, 0, 16, 1);
    plan.ManualStroke(10.0);
    LoadShot(ShotFileBuilder().Type(1).Plan(plan).Channel(
        28, TravelRamp(kSamples, 3000, 5000, kZeroTravel, kZeroTravel + 1000)));
    record->strokeScale = 0.0;
    Build(0);
    EXPECT_DOUBLE_EQ(record->strokeScale, 2.0);
}

}  // namespace
