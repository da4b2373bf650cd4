// The palette, the channel colours and the zoom window of the renderer state.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/graph/twGraphDocument.h"
#include "tickwell/graph/twGraphPalette.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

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

// A colour hardly told from the background is drawn in the colour that
// replaces the background's own: the first overlay shot's default white on
// the default light grey, not red or green on it.
TEST(GraphPalette, AColourHardlySeenOnTheBackgroundIsDrawnOffIt) {
    InitPalette();
    const std::uint32_t grey = GraphBackground(GraphColours{});
    const std::uint32_t offGrey = VisibleOn(grey, grey);
    const struct {
        std::uint32_t colour, background;
        bool hardlySeen;
    } cases[] = {
        {0xFFFFFF, grey, true},       // white
        {0xD0D0D0, grey, true},       // a lighter grey
        {0x0000FF, grey, false},      // red, the second shot's default
        {0x00FF00, grey, false},      // green
        {0x808080, grey, false},      // a darker grey
        {0x000000, 0x000000, true},   // the background itself
        {0xFFFFFF, 0x000000, false},  // white on black
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(HardlyVisibleOn(c.colour, c.background), c.hardlySeen);
        EXPECT_EQ(VisibleOn(c.colour, c.background) == c.colour, !c.hardlySeen);
    }
    EXPECT_EQ(VisibleOn(0xFFFFFF, grey), offGrey);
    EXPECT_FALSE(HardlyVisibleOn(offGrey, grey));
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

// An overlay's second shot keeps the first shot's zoom window on the same
// time span, whatever makes the rates differ: the plans' rate flags or the
// shots' low-rate flags.
TEST(GraphZoom, AnOverlaysSecondShotKeepsTheTimeSpanByBothRates) {
    const struct {
        std::uint8_t firstRate;
        std::uint32_t firstLow;
        std::uint8_t secondRate;
        std::uint32_t secondLow;
        std::int32_t start, end, max;  // the second shot's window
    } cases[] = {
        {0, 0, 0, 1, 500, 1500, 9999},              // 0.05 ms, then 0.1 ms: halved
        {0, 1, 0, 0, 2002, 6002, 19998},            // 0.1 ms, then 0.05 ms: doubled
        {0, 0, kRateHalfMs, 0, 100, 300, 1999},     // 0.05 ms, then 0.5 ms
        {kRateHalfMs, 0, 0, 0, 10010, 30010, 199990},  // 0.5 ms, then 0.05 ms
        {kRateOneMs, 0, kRateHalfMs, 1, 1001, 3001, 19999},  // 1 ms both
    };
    for (const auto& c : cases) {
        auto plans = std::make_unique<std::array<TestPlanRecord, 2>>();
        (*plans)[0].rateFlags = c.firstRate;
        (*plans)[1].rateFlags = c.secondRate;
        ShotHeaderState shots[2]{};
        shots[0].lowRate = c.firstLow;
        shots[1].lowRate = c.secondLow;
        const GraphOverlayShot overlay[] = {{&shots[0], nullptr, "FIRST", &(*plans)[0]},
                                            {&shots[1], nullptr, "SECOND", &(*plans)[1]}};
        GraphDocument document;
        document.overlay = overlay;
        GraphState state;
        GraphReset(state, shots[0]);
        state.zoomStart = 1001;
        state.zoomEnd = 3001;
        SaveZoomWindow(state);

        UseOverlayShotState(state, document, 1);
        EXPECT_EQ(g_shotState.lowRate, c.secondLow);
        EXPECT_EQ(state.zoomStart, c.start);
        EXPECT_EQ(state.zoomEnd, c.end);
        EXPECT_EQ(state.zoomMax, c.max);
        EXPECT_EQ(state.zoomSpan, c.end - c.start);
        UseOverlayShotState(state, document, 0);
        EXPECT_EQ(+state.zoomStart, 1001) << "the first shot's window as saved";
        EXPECT_EQ(+state.zoomEnd, 3001);
    }
    g_shotState = ShotHeaderState{};
}

}  // namespace
