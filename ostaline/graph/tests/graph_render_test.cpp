// A built page drawn by the chart engine: the travel trace shows in its
// channel colour where its data lie.

#include "ostaline/graph/tests/graph_fixture.h"
#include "platform/chart/chart_output.h"

namespace {

using namespace graph_test;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;
using testsupport::TravelRamp;

TEST_F(GraphPagesTest, TheRenderedPageShowsTheTravelInItsColour) {
    PlanBuilder plan;
    PageSlot(plan, 0, 16, 1);
    ChannelLook(plan, 28, 0x0000FF);  // red
    LoadShot(ShotFileBuilder().Type(0).Plan(plan).Channel(
        28, TravelRamp(kSamples, 3000, 5000, kZeroTravel, kZeroTravel - 1000)));
    settings.DisplayVelocityCurve = 0;
    settings.GraphLineType = 2;  // thick lines
    Build(0);
    ASSERT_EQ(chart.traces.size(), 1u);

    platform::chart::ChartLayout layout;
    const platform::image::Image picture = platform::chart::RenderToImage(chart, 1280, 1024, {}, &layout);
    // Halfway up the ramp, and nothing of it half as high before the ramp.
    const auto& travel = chart.traces[0];
    ASSERT_FLOAT_EQ(travel.y[4000], 2.5f);
    const platform::chart::PointF on = layout.DataToPixel(work().travelAxis, travel.x[4000], 2.5);
    EXPECT_EQ(picture.At(static_cast<int>(on.x), static_cast<int>(on.y)), 0xFF0000u);
    const platform::chart::PointF off = layout.DataToPixel(work().travelAxis, 50.0, 1.25);
    EXPECT_NE(picture.At(static_cast<int>(off.x), static_cast<int>(off.y)), 0xFF0000u);
}

}  // namespace
