// The palette, the channel colours and the zoom window of the renderer state.

#include <gtest/gtest.h>

#include <memory>

#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/graph/twGraphDocument.h"
#include "tickwell/graph/twGraphPalette.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

TEST(GraphPalette, InitPaletteMakesTwoHundredFiftyTwoColours) {
    InitPalette();
    EXPECT_EQ(+g_palette.count, 252u);
    EXPECT_EQ(g_palette.colours[4], 0x0000FFu);  // pure red, as entry 12
    EXPECT_EQ(g_palette.colours[12], 0x0000FFu);
    EXPECT_EQ(g_palette.colours[6], 0x004080u);
    EXPECT_EQ(g_palette.colours[16], 0x570000u);  // the cube: (0, 0, 87)
    EXPECT_EQ(g_palette.colours[224], 0x2F2F2Fu);  // the first grey, 47
    EXPECT_EQ(g_palette.colours[251], 0xFBFBFBu);
    EXPECT_EQ(g_palette.colours[252], 0u);
}

TEST(GraphPalette, TraceAndSecondColoursByIndexOrCustomValue) {
    InitPalette();
    auto plan = std::make_unique<TestPlanRecord>();
    plan->channelDisplay[3].colourIndex = 9;
    plan->channelDisplay[3].traceOption = 0xFFFF;  // the second colour is custom
    plan->secondColour[3] = 0xAB123456;
    plan->channelDisplay[4].colourIndex = 0xFFFF;
    plan->customColour[4] = 0xFF00FF00;
    EXPECT_EQ(GetTraceColor(*plan, 3, kTraceColour), 0xFF0000u);
    EXPECT_EQ(GetTraceColor(*plan, 3, kSecondColour), 0xAB123456u);  // unchanged, high byte too
    EXPECT_EQ(GetTraceColor(*plan, 4, kTraceColour), 0xFF00FF00u);
    EXPECT_EQ(GetTraceColor(*plan, 200, kTraceColour), 0u);  // no such entry
}

// A trace never takes the graph's background: the built-in plan gives every
// channel index 7, the default background's.
TEST(GraphPalette, ATraceColourEqualToTheBackgroundIsReplaced) {
    InitPalette();
    auto plan = std::make_unique<TestPlanRecord>();
    plan->channelDisplay[3].colourIndex = 7;
    plan->channelDisplay[4].colourIndex = 9;
    const GraphColours colours;  // background index 7
    const std::uint32_t background = GraphBackground(colours);
    EXPECT_EQ(background, 0xC0C0C0u);
    EXPECT_NE(TraceColorOn(*plan, 3, background), background);
    EXPECT_EQ(TraceColorOn(*plan, 4, background), 0xFF0000u) << "other colours stay";
    EXPECT_NE(TraceColorOn(*plan, 4, 0xFF0000u), 0xFF0000u);
}

TEST(GraphZoom, TheWholeRecordByTheShotsFormatAndRate) {
    const struct {
        std::uint32_t oldFormat, lowRate;
        int end, oldTiming;
    } cases[] = {{1, 1, 8000, 1}, {0, 1, 9999, 0}, {0, 0, 19999, 0}};
    for (const auto& c : cases) {
        ShotHeaderState shot{};
        shot.oldFormat = c.oldFormat;
        shot.lowRate = c.lowRate;
        GraphState state;
        state.page = 3;
        GraphReset(state, shot);
        EXPECT_EQ(+state.page, 0);
        EXPECT_EQ(+state.zoomStart, 0);
        EXPECT_EQ(state.zoomEnd, c.end);
        EXPECT_EQ(state.zoomMax, c.end);
        EXPECT_EQ(state.zoomSpan, c.end);
        EXPECT_EQ(state.oldFormatTiming, c.oldTiming);
        EXPECT_EQ(state.savedZoom[1], c.end);
    }
}

// The second overlay shot at the other rate keeps the window on the same time span.
TEST(GraphZoom, AMixedRateOverlayKeepsTheTimeSpan) {
    ShotHeaderState full{}, low{};
    low.lowRate = 1;
    for (const bool firstIsLow : {false, true}) {
        const ShotHeaderState& first = firstIsLow ? low : full;
        const ShotHeaderState& second = firstIsLow ? full : low;
        GraphState state;
        GraphReset(state, first);
        state.zoomStart = 1001;
        state.zoomEnd = 3001;
        SaveZoomWindow(state);
        UseOverlayShotState(state, first, first, 0);
        EXPECT_EQ(+state.zoomEnd, 3001);
        UseOverlayShotState(state, first, second, 1);
        EXPECT_EQ(g_shotState.lowRate, second.lowRate);
        EXPECT_EQ(state.zoomStart, firstIsLow ? 2002 : 500);
        EXPECT_EQ(state.zoomEnd, firstIsLow ? 6002 : 1500);
        EXPECT_EQ(state.zoomMax, state.zoomEnd);
        EXPECT_EQ(state.zoomSpan, state.zoomEnd - state.zoomStart);
        std::uint16_t start = 0, end = 0;
        GetZoomWindow(state, start, end);
        EXPECT_EQ(end, state.zoomEnd);
    }
    g_shotState = ShotHeaderState{};
}

}  // namespace
