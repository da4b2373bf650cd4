#pragma once
// What the mouse does on a chart, without any window: the cursor position in
// data coordinates, dragging a box over a plot area, zooming to the dragged
// time range in normal mode and only reporting the box in measure mode.
// The wx panel feeds it pixel positions and turns its answers into events.

#include <optional>

#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"

namespace platform::chart {

// A dragged box in data coordinates of the axis it was dragged on.
struct DragBox {
    int axis = -1;
    double x0 = 0, x1 = 0;  // x0 <= x1
    double y0 = 0, y1 = 0;  // y0 <= y1
};

struct InteractionResult {
    bool cursorMoved = false;    // `cursor` holds the new position
    bool dragDone = false;       // a drag ended: `box` holds it
    bool zoomed = false;         // the drag zoomed the model (normal mode)
    bool overlayChanged = false; // the cursor or the dragged box must be drawn again
    std::optional<DataPoint> cursor;
    DragBox box;
};

class ChartInteraction {
public:
    // A press and release closer than this is a click, not a drag.
    static constexpr double kDragThreshold = 3.0;

    void SetMeasureMode(bool on) { measureMode_ = on; }
    bool MeasureMode() const { return measureMode_; }
    bool IsDragging() const { return dragging_; }

    InteractionResult MouseMove(double px, double py, const ChartLayout& layout);
    InteractionResult LeftDown(double px, double py, const ChartLayout& layout);
    // In normal mode a drag of the time axis sets model.zoom.
    InteractionResult LeftUp(double px, double py, const ChartLayout& layout, ChartModel& model);
    InteractionResult Leave();
    // Forgets a drag in progress (the panel lost the mouse).
    void CancelDrag();

    // For drawing the overlay.
    std::optional<double> CursorPixelX() const { return cursorX_; }
    std::optional<RectF> DragPixelBox() const;

private:
    RectF ClampedBox(double px, double py) const;

    bool measureMode_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    int dragArea_ = -1;
    RectF dragAreaRect_;
    PointF pressAt_, dragAt_;
    std::optional<double> cursorX_;
};

inline bool IsZoomed(const ChartModel& model) { return model.zoom.has_value(); }
inline void Unzoom(ChartModel& model) { model.zoom.reset(); }

}  // namespace platform::chart
