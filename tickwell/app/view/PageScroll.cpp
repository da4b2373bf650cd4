/*
 * Holds one scroll position per axis and keeps it inside the page: each mutator records the
 * position before, changes page, window or position, then lets KeepInside clamp both axes to [0,
 * Last()] and report whether either moved. Page and window points convert by subtracting or adding
 * that position.
 */
#include "tickwell/app/view/PageScroll.h"

#include <algorithm>

namespace tickwell {

namespace {

// The position that shows [start, start + length) on the axis, moving as
// little as it can.
int PositionShowing(const ScrollAxis& axis, int start, int length) {
    // A start before the window, or a span at least as wide as the window, puts its start at the
    // near edge; a span past the far edge puts its end there. Example: window 300 at 100, span 350
    // to 450 gives 150.
    if (start < axis.position || length >= axis.window) return start;
    if (start + length > axis.position + axis.window) return start + length - axis.window;
    return axis.position;
}

}  // namespace

bool PageScroll::KeepInside(PagePoint before) {
    // A page that fits the window has Last() 0, so its position returns to 0.
    for (ScrollAxis* axis : {&horizontal_, &vertical_}) axis->position = std::clamp(axis->position, 0, axis->Last());
    return Position() != before;
}

bool PageScroll::SetPage(int width, int height) {
    const PagePoint before = Position();
    horizontal_.page = std::max(width, 0);
    vertical_.page = std::max(height, 0);
    return KeepInside(before);
}

bool PageScroll::SetWindow(int width, int height) {
    const PagePoint before = Position();
    horizontal_.window = std::max(width, 0);
    vertical_.window = std::max(height, 0);
    return KeepInside(before);
}

bool PageScroll::Scroll(ScrollDirection direction, ScrollStep step, int to) {
    const PagePoint before = Position();
    ScrollAxis& axis = AxisOf(direction);
    switch (step) {
        case ScrollStep::LineBack: axis.position -= lineStep_; break;
        case ScrollStep::LineForward: axis.position += lineStep_; break;
        // At least one unit, so a zero-width window still moves.
        case ScrollStep::PageBack: axis.position -= std::max(axis.window, 1); break;
        case ScrollStep::PageForward: axis.position += std::max(axis.window, 1); break;
        case ScrollStep::Start: axis.position = 0; break;
        case ScrollStep::End: axis.position = axis.Last(); break;
        // The requested value may lie outside the page; KeepInside clamps it.
        case ScrollStep::To: axis.position = to; break;
    }
    return KeepInside(before);
}

bool PageScroll::ScrollBy(ScrollDirection direction, int distance) {
    const PagePoint before = Position();
    AxisOf(direction).position += distance;
    return KeepInside(before);
}

bool PageScroll::Show(PagePoint topLeft, int width, int height) {
    const PagePoint before = Position();
    horizontal_.position = PositionShowing(horizontal_, topLeft.x, width);
    vertical_.position = PositionShowing(vertical_, topLeft.y, height);
    return KeepInside(before);
}

PagePoint PageScroll::PageToWindow(PagePoint point) const {
    return {point.x - horizontal_.position, point.y - vertical_.position};
}

PagePoint PageScroll::WindowToPage(PagePoint point) const {
    return {point.x + horizontal_.position, point.y + vertical_.position};
}

}  // namespace tickwell
