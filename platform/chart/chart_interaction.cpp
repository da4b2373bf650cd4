/*
 * Turns pixel mouse events into cursor, drag-box and zoom results for a chart. LeftDown records a
 * press only inside a plot area, MouseMove turns it into a drag once the pointer has moved
 * kDragThreshold pixels, and LeftUp converts the finished box into data coordinates. The area's
 * rectangle is copied at press time, and every box is clamped to it.
 */
#include "platform/chart/chart_interaction.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

InteractionResult ChartInteraction::MouseMove(double px, double py, const ChartLayout& layout) {
    InteractionResult result;
    result.cursor = layout.PixelToData(px, py);
    result.cursorMoved = result.cursor.has_value();
    cursorX_ = px;
    // Press at (10,10) and move to (12,12): the distance is about 2.83, so it is still a click.
    if (pressed_ && !dragging_ && std::hypot(px - pressAt_.x, py - pressAt_.y) >= kDragThreshold) dragging_ = true;
    if (dragging_) dragAt_ = {px, py};
    result.overlayChanged = true;
    return result;
}

InteractionResult ChartInteraction::LeftDown(double px, double py, const ChartLayout& layout) {
    InteractionResult result;
    // A press outside every area leaves no earlier drag behind.
    CancelDrag();
    const int area = layout.AreaAt(px, py);
    if (area < 0) return result;
    pressed_ = true;
    dragArea_ = area;
    dragAreaRect_ = layout.areas[area];
    pressAt_ = dragAt_ = {px, py};
    return result;
}

InteractionResult ChartInteraction::LeftUp(double px, double py, const ChartLayout& layout, ChartModel& model) {
    InteractionResult result;
    const bool wasDragging = dragging_;
    // Saved first because CancelDrag resets dragArea_ to -1.
    const int area = dragArea_;
    if (wasDragging) dragAt_ = {px, py};
    const RectF box = ClampedBox(dragAt_.x, dragAt_.y);
    CancelDrag();
    if (!wasDragging) return result;
    result.overlayChanged = true;
    const int axis = layout.FirstAxisOfArea(area);
    result.dragDone = true;
    result.box.axis = axis;
    result.box.x0 = layout.x.ToData(box.x);
    result.box.x1 = layout.x.ToData(box.Right());
    if (axis >= 0) {
        // Pixel y grows downward, so the box's bottom gives the smaller value.
        result.box.y0 = layout.axes[axis].scale.ToData(box.Bottom());
        result.box.y1 = layout.axes[axis].scale.ToData(box.y);
    }
    // Measure mode and boxes narrower than the threshold only report the box.
    if (!measureMode_ && box.w >= kDragThreshold && result.box.x1 > result.box.x0) {
        model.zoom = XRange{result.box.x0, result.box.x1};
        result.zoomed = true;
    }
    return result;
}

InteractionResult ChartInteraction::Leave() {
    InteractionResult result;
    result.overlayChanged = cursorX_.has_value();
    cursorX_.reset();
    return result;
}

void ChartInteraction::CancelDrag() {
    pressed_ = false;
    dragging_ = false;
    dragArea_ = -1;
}

RectF ChartInteraction::ClampedBox(double px, double py) const {
    const RectF& a = dragAreaRect_;
    const double x0 = std::clamp(pressAt_.x, a.x, a.Right()), x1 = std::clamp(px, a.x, a.Right());
    const double y0 = std::clamp(pressAt_.y, a.y, a.Bottom()), y1 = std::clamp(py, a.y, a.Bottom());
    // Press at x=50 and release at x=20 gives x=20, w=30.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

std::optional<RectF> ChartInteraction::DragPixelBox() const {
    if (!dragging_) return std::nullopt;
    return ClampedBox(dragAt_.x, dragAt_.y);
}

}  // namespace platform::chart
