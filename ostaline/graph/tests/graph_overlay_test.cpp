// Overlays of two shots: both shots' traces follow each other on the same
// axes, each shot in its overlay colour, aligned by time; the coil page
// scales both currents alike.


#include "ostaline/graph/tests/graph_fixture.h"

namespace {

using namespace graph_test;
using platform::chart::Color;
using testsupport::AnalogWave;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;
using testsupport::TravelRamp;

constexpr double kBand = 100.0 / 3.0;
constexpr int kLowRateSamples = 6000;  // fewer than 12000: a low-rate shot

// A CLOSE shot with contacts 1 and 2, V1, I1 of the amplitude and T1
// moving from sample 1000 to 2000, at the plan's rate.
ShotFileBuilder OverlayShot(int samples, int currentAmplitude, std::uint8_t rateFlags = 0) {
    return ShotFileBuilder()
        .Type(1)
        .Plan(PlanBuilder().RateFlags(rateFlags))
        .Channel(1, Flat(samples, 0))
        .Channel(2, Flat(samples, 0))
        .Channel(25, AnalogWave(samples, 128, 100, 1000))
        .Channel(96, AnalogWave(samples, 128, currentAmplitude, 1000))
        .Channel(28, TravelRamp(samples, 1000, 2000, kZeroTravel, kZeroTravel + 1000));
}

class GraphOverlayTest : public GraphPagesTest {
protected:
    void SetUp() override {
        GraphPagesTest::SetUp();
        const ShotFileBuilder first = OverlayShot(kSamples, 100);
        LoadShot(first, "A.DAT");  // the document's own record holds the first shot
        FillSlot(slots[0], first, "A.DAT");
        FillSlot(slots[1], OverlayShot(kLowRateSamples, 50), "B.DAT");
        settings.colorOverlay1 = 0x0000FF;
        settings.colorOverlay2 = 0xFFFFFF;
    }
    void FillSlot(OverlaySlot& slot, const ShotFileBuilder& shot, const char* name) {
        FillOverlaySlot(slot, shot, dir / name, name);
    }
    void BuildOverlay(int page) {
        record->graphWork.page = page;
        BuildGraphPages(*record, {results.get(), slots}, settings, chart);
    }

    std::vector<OverlaySlot> slots = std::vector<OverlaySlot>(2);
};

TEST_F(GraphOverlayTest, EachKindOfTraceOfTheSecondShotFollowsTheFirstsOnItsAxis) {
    BuildOverlay(0);
    EXPECT_EQ(TraceLabels(),
              (std::vector<std::string>{"T1", "T1", "C1", "C2", "C1", "C2", "", "", "V1", "V1"}));
    EXPECT_EQ(AxisTraceCounts(), (std::vector<int>{2, 4, 2, 2}));
    const Color red = Color::FromColorRef(0x0000FF), white = Color::FromColorRef(0xFFFFFF);
    const Color colours[] = {red, white, red, red, white, white, red, white, red, white};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(chart.traces[i].color, colours[i]) << i;
    // The first shot's contacts from 600, the second's from 400.
    EXPECT_NEAR(chart.traces[2].y[0], 0.7 * kBand + kBand + 600, 1e-3);
    EXPECT_NEAR(chart.traces[4].y[0], 0.7 * kBand + kBand + 400, 1e-3);
    // Voltage and current labels once; contact labels for each shot.
    EXPECT_EQ(LineLabels(), (std::vector<std::string>{"C1", "C2", "V1", "I", "C1", "C2"}));

    // Aligned by time: the low-rate shot's samples lie twice as far apart.
    EXPECT_FLOAT_EQ(chart.traces[0].x[100], 5.05f);
    EXPECT_FLOAT_EQ(chart.traces[1].x[100], 10.0f);
    EXPECT_EQ(chart.traces[1].x.size(), static_cast<std::size_t>(kLowRateSamples));
    // The record now reads the second shot.
    EXPECT_STREQ(record->shot.filePath, slots[1].path);
}

// A 1 s shot and a 20 s shot (1 ms a sample): each shot's samples lie at
// their own times, on a time axis as long as the longer shot, so the second
// shot's travel moves where its own contact times say.
TEST_F(GraphOverlayTest, ShotsOfDifferentLengthsLieEachOnItsOwnTimeScale) {
    FillSlot(slots[1], OverlayShot(kSamples, 50, 0x01).Channel(98, Flat(kSamples, 0)), "LONG.DAT");
    for (int page : {0, kCoilPage}) {
        BuildOverlay(page);
        EXPECT_DOUBLE_EQ(chart.xAxis.max, 20000.0) << page;
        EXPECT_FLOAT_EQ(chart.traces[0].x[1000], 50.05f) << page;   // the 1 s shot's travel starts moving
        EXPECT_FLOAT_EQ(chart.traces[1].x[1000], 1001.0f) << page;  // the 20 s shot's
        EXPECT_FLOAT_EQ(chart.traces[1].x.back(), static_cast<float>(kSamples)) << page;
    }
    // The 20 s shot's probe bars run to its own end.
    ASSERT_FALSE(chart.rects.empty());
    EXPECT_DOUBLE_EQ(chart.rects.back().x1, 20000.0);
}

TEST_F(GraphOverlayTest, TheCoilPageScalesBothCurrentsToTheLargerAmplitude) {
    BuildOverlay(kCoilPage);
    EXPECT_EQ(AxisTraceCounts(), (std::vector<int>{2, 1, 2, 2}));
    ASSERT_EQ(record->graphWork.currentAxis, 2);
    const int first = 3;  // after the two travels and the bars' subset
    const double scale = 110.0;  // 100 + a tenth
    EXPECT_NEAR(chart.traces[first].y[0], 255.0 * 100 / scale, 1e-3);
    EXPECT_NEAR(chart.traces[first + 1].y[0], 255.0 * 50 / scale, 1e-3);
}

TEST_F(GraphOverlayTest, TheResistancePageHasOneSubsetPerShot) {
    BuildOverlay(kResistancePage);
    EXPECT_EQ(AxisTraceCounts(), (std::vector<int>{2, 2}));
    EXPECT_EQ(record->plan.pageChannels[0][16], 1);
    EXPECT_EQ(record->plan.pageChannels[0][17], 0);
}

}  // namespace
