// The results view's scrolling over a fixed page, without a window: when
// scroll bars are wanted, how far each step moves, the position kept inside
// the page as the window and page change, and the mapping of points.

#include <gtest/gtest.h>

#include "tickwell/app/view/PageScroll.h"

namespace {

using namespace tickwell;

constexpr auto kH = ScrollDirection::Horizontal;
constexpr auto kV = ScrollDirection::Vertical;
// The distance of one line step, passed to the PageScroll constructor. The line cases below expect
// moves of exactly 13.
constexpr int kLine = 13;

// A 640 x 910 page in a 900 x 600 window: only the height scrolls, by 310.
PageScroll ShortWindow() {
    PageScroll scroll(kLine);
    scroll.SetWindow(900, 600);
    scroll.SetPage(640, 910);
    return scroll;
}

// Last is the page's extent less the window's, never below 0. Down that is 910 - 600 = 310;
// across, 640 fits in 900, so 0.
TEST(PageScroll, BarsAreWantedOnlyWhereThePageDoesNotFit) {
    PageScroll scroll = ShortWindow();
    EXPECT_FALSE(scroll.Axis(kH).Needed());
    EXPECT_TRUE(scroll.Axis(kV).Needed());
    EXPECT_EQ(scroll.Axis(kV).Last(), 310);
    EXPECT_EQ(scroll.Axis(kH).Last(), 0);

    scroll.SetWindow(500, 400);
    EXPECT_TRUE(scroll.Axis(kH).Needed());
    // A window 500 wide is narrower than the 640 page: 640 - 500 = 140.
    EXPECT_EQ(scroll.Axis(kH).Last(), 140);

    // A page drawn to fit the window has no extent of its own.
    scroll.SetPage(0, 0);
    EXPECT_FALSE(scroll.Axis(kH).Needed() || scroll.Axis(kV).Needed());
    scroll.SetPage(500, 400);
    // Needed is strict: a page equal to the window, 400 in 400, leaves nothing to scroll.
    EXPECT_FALSE(scroll.Axis(kV).Needed()) << "a page exactly the window's size";
}

TEST(PageScroll, StepsMoveWithinThePage) {
    struct Case {
        const char* what;
        int from;
        ScrollStep step;
        int to;
        int expected;
    };
    // Each case first moves to from with ScrollStep::To. The to value is read only by the To step.
    const Case cases[] = {
        {"a line down", 0, ScrollStep::LineForward, 0, kLine},
        {"a line up at the top stays", 0, ScrollStep::LineBack, 0, 0},
        {"a line down near the bottom stops at it", 305, ScrollStep::LineForward, 0, 310},
        {"a page down is the window's height", 0, ScrollStep::PageForward, 0, 310},
        {"a page up", 310, ScrollStep::PageBack, 0, 0},
        {"to the end", 20, ScrollStep::End, 0, 310},
        {"to the start", 200, ScrollStep::Start, 0, 0},
        {"the thumb dragged", 0, ScrollStep::To, 123, 123},
        {"the thumb dragged past the end", 0, ScrollStep::To, 5000, 310},
        {"the thumb dragged before the start", 50, ScrollStep::To, -20, 0},
    };
    // Every move is clamped to 0..310. A line down from 305 gives 318, which stops at 310, and a
    // page down gives 0 + 600, which also stops at 310.
    for (const Case& c : cases) {
        PageScroll scroll = ShortWindow();
        scroll.Scroll(kV, ScrollStep::To, c.from);
        const bool moved = scroll.Scroll(kV, c.step, c.to);
        EXPECT_EQ(scroll.Axis(kV).position, c.expected) << c.what;
        // Scroll returns true only when the position actually changed.
        EXPECT_EQ(moved, c.expected != c.from) << c.what;
    }
    // The wheel moves by a distance.
    PageScroll scroll = ShortWindow();
    EXPECT_TRUE(scroll.ScrollBy(kV, 39));
    EXPECT_EQ(scroll.Axis(kV).position, 39);
    // ScrollBy takes a signed distance and clamps: 39 - 400 = -361 becomes 0.
    EXPECT_TRUE(scroll.ScrollBy(kV, -400));
    EXPECT_EQ(scroll.Axis(kV).position, 0);
    // Across, the page fits: nothing moves.
    EXPECT_FALSE(scroll.Scroll(kH, ScrollStep::End));
    EXPECT_EQ(scroll.Axis(kH).position, 0);
}

TEST(PageScroll, PositionStaysInsideWhenTheWindowOrThePageChanges) {
    PageScroll scroll = ShortWindow();
    scroll.Scroll(kV, ScrollStep::End);
    EXPECT_TRUE(scroll.SetWindow(900, 800)) << "a taller window shows more of the page's bottom";
    // A window 800 tall shrinks Last to 910 - 800 = 110, so the position of 310 is pulled back to
    // 110.
    EXPECT_EQ(scroll.Axis(kV).position, 110);
    // At 700, Last is 210. The position of 110 is still inside, so nothing changes and SetWindow
    // returns false.
    EXPECT_FALSE(scroll.SetWindow(900, 700)) << "a shorter one keeps the position";
    EXPECT_TRUE(scroll.SetWindow(900, 1000));
    EXPECT_EQ(scroll.Axis(kV).position, 0) << "the whole page fits";

    scroll.SetWindow(900, 600);
    scroll.Scroll(kV, ScrollStep::End);
    // A page of no extent resets both positions to 0, so page and window points coincide.
    EXPECT_TRUE(scroll.SetPage(0, 0)) << "Scale to fit puts the page back at the origin";
    EXPECT_EQ(scroll.PageToWindow({10, 10}), (PagePoint{10, 10}));
}

TEST(PageScroll, PointsMapBetweenWindowAndPage) {
    PageScroll scroll = ShortWindow();
    scroll.SetWindow(500, 400);
    scroll.Scroll(kH, ScrollStep::To, 40);
    scroll.Scroll(kV, ScrollStep::To, 300);
    // A page point less the scroll position gives the window point: (100 - 40, 850 - 300) = (60,
    // 550). WindowToPage adds it back.
    EXPECT_EQ(scroll.PageToWindow({100, 850}), (PagePoint{60, 550}));
    EXPECT_EQ(scroll.WindowToPage({60, 550}), (PagePoint{100, 850}));
    EXPECT_EQ(scroll.WindowToPage({0, 0}), (PagePoint{40, 300})) << "the window's corner shows the scroll position";
}

TEST(PageScroll, ShowingARectangleScrollsAsLittleAsItTakes) {
    struct Case {
        const char* what;
        int from;
        int top, height;
        int expected;
    };
    // The window is 600 tall and Last is 310. Going below: 870 - 600 = 270. Cut by the edge: 610 -
    // 600 = 10. A rectangle taller than the window aligns its top.
    const Case cases[] = {
        {"already in view", 100, 200, 20, 100},
        {"below: its bottom comes to the window's bottom", 0, 850, 20, 270},
        {"above: its top comes to the window's top", 300, 40, 20, 40},
        {"taller than the window: its top first", 0, 100, 700, 100},
        {"cut by the bottom edge", 0, 590, 20, 10},
    };
    for (const Case& c : cases) {
        PageScroll scroll = ShortWindow();
        scroll.Scroll(kV, ScrollStep::To, c.from);
        // Show returns whether it scrolled. Across, the page fits, so the horizontal position
        // stays 0.
        EXPECT_EQ(scroll.Show({10, c.top}, 100, c.height), c.expected != c.from) << c.what;
        EXPECT_EQ(scroll.Axis(kV).position, c.expected) << c.what;
        EXPECT_EQ(scroll.Axis(kH).position, 0) << c.what;
    }
}

}  // namespace
