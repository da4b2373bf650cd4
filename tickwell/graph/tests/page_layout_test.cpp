// The layout step: the display list from the plan's page table, and the
// fixed layouts of the coil page, the resistance page and overlays, which
// never reach the document's plan.

#include <gtest/gtest.h>

#include <cstring>

#include "tickwell/graph/tests/graph_fixture.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twPageLayout.h"

namespace {

using namespace tw_graph_test;

class PageLayoutTest : public GraphTest {};

TEST_F(PageLayoutTest, ThePageTableListsThePresentChannelsWithV2Apart) {
    PlanBuilder p;
    const int slots[] = {4, 7, 30, 5};  // 7 is not in the shot, 30 no contact number
    for (int s = 0; s < 4; ++s) PageSlot(p, 1, s, slots[s]);
    PageSlot(p, 1, kVoltageSlot, 2);
    PageSlot(p, 1, kVoltageSlot + 1, 1);
    PageSlot(p, 1, kCurrentSlot, 1);
    PageSlot(p, 1, kTravelSlot, 2);
    ShotFileBuilder shot = TickwellShot(2, p);
    for (int code : {5, 4, 25, 26, 96, 29}) shot.Channel(code, Flat(kSamples, code == 29 ? 1000 : 128));
    Open(shot);

    graph.page = 1;
    LayoutGraphPage(graph, plan);
    ASSERT_EQ(+graph.contactCount, 2);
    EXPECT_EQ(graph.contactChannels[0], 1);  // contact 4, in slot order
    EXPECT_EQ(graph.contactChannels[1], 0);
    EXPECT_EQ(+graph.v2Channel, 3);
    ASSERT_EQ(+graph.voltageCount, 1);
    EXPECT_EQ(graph.voltageChannels[0], 2);
    EXPECT_EQ(+graph.currentCount, 1);
    ASSERT_EQ(+graph.travelCount, 1);
    EXPECT_EQ(+graph.travelTraces[0].code, 29u);
    EXPECT_EQ(+graph.travelTraces[0].index, 5u);
    EXPECT_EQ(+graph.pageTraceCount, 5);

    graph.page = 2;  // an empty page
    LayoutGraphPage(graph, plan);
    EXPECT_EQ(+graph.pageTraceCount, 0);
    EXPECT_EQ(+graph.v2Channel, -1);
}

// The coil, resistance and overlay layouts, and the overlay colours, are
// laid out on a copy: the document's plan, which a Save writes into the
// shot file, keeps its page and colour tables.
TEST_F(PageLayoutTest, SpecialPagesAndOverlaysLeaveThePlanUntouched) {
    PlanBuilder p;
    PageSlot(p, 0, 0, 1);
    ChannelLook(p, 28, 0x123456);
    ShotFileBuilder shot = TickwellShot(0, p);
    for (int code : {1, 25, 96, 28, 29, 30, 98}) shot.Channel(code, Flat(kSamples, code >= 28 ? 1000 : 128));
    shot.Channel(251, Flat(kSamples, 500));
    Open(shot);
    const TestPlanRecord before = plan;
    const auto unchanged = [&](const TestPlanRecord& record) {
        return std::memcmp(&record, &before, sizeof before) == 0;
    };

    BuildChartPage(graph, kCoilGraphPage, document, false, chart);
    EXPECT_EQ(+graph.voltageCount, 1);
    EXPECT_EQ(+graph.currentCount, 1);
    EXPECT_EQ(+graph.travelCount, 1);
    EXPECT_EQ(graph.page, kCoilGraphPage);
    EXPECT_TRUE(unchanged(plan));
    EXPECT_TRUE(unchanged(g_testPlan));

    BuildChartPage(graph, kResistanceGraphPage, document, false, chart);
    EXPECT_EQ(+graph.travelCount, 3);
    EXPECT_EQ(+graph.contactCount, 0);
    EXPECT_TRUE(unchanged(plan));
    EXPECT_TRUE(unchanged(g_testPlan));

    ShotHeaderState first{}, second{};
    const GraphOverlayShot shots[] = {Slot(shot, "A.DAT", first), Slot(shot, "B.DAT", second)};
    document.overlay = shots;
    document.colours.shotIndex[0] = -1;
    document.colours.shotRgb[0] = 0x00FF00;
    BuildChartPage(graph, 0, document, false, chart);
    EXPECT_EQ(+graph.overlayContacts, 2);
    EXPECT_EQ(+graph.overlayTravels, 2);
    EXPECT_TRUE(unchanged(plan));
    EXPECT_TRUE(unchanged(g_testPlan));
    // The first shot's travel takes that shot's colour, not the plan's.
    EXPECT_EQ(chart.traces[0].color, platform::chart::Color::FromColorRef(0x00FF00));
}

}  // namespace
