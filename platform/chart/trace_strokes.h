#pragma once
// What the drawing thread needs to draw a page's traces, handed to it in trace
// order: each trace's pixel polyline and, for a trace of many segments on a
// page that allows it, its line rasterised apart (stroke_coverage.h). On a
// page with many points helper threads prepare the traces ahead while the
// drawing thread draws the earlier ones. The drawing thread builds any trace
// no helper has taken yet itself, and strokes it directly, so it never waits
// for a helper that a busy machine gives no core; while a helper prepares the
// trace it needs, it prepares later ones. What is prepared depends only on the
// trace, the layout and the page, so the picture is the same whichever thread
// prepared it.

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/stroke_coverage.h"

namespace platform::chart {

// The width of a trace's line on a page whose thin line is thinLine wide.
double TraceLineWidth(LineStyle style, double thinLine);

struct PreparedTrace {
    std::vector<PointF> polyline;  // empty for a trace without an axis
    StrokeCoverage line;           // empty unless rasterised ahead
};

class TraceStrokes {
public:
    // page: where masks laid equal direct strokes (StrokeTargetOf); without
    // it only polylines are prepared.
    TraceStrokes(const ChartModel& model, const ChartLayout& layout, double thinLine,
                 const std::optional<StrokeTarget>& page);
    ~TraceStrokes();
    TraceStrokes(const TraceStrokes&) = delete;
    TraceStrokes& operator=(const TraceStrokes&) = delete;

    // Trace t, prepared; valid until this object ends.
    const PreparedTrace& Of(int t);

private:
    // Prepares trace t when no thread has taken it yet; false when one has.
    // Only a trace prepared ahead of the drawing thread is rasterised.
    bool TryPrepare(int t, bool ahead);

    const ChartModel& model_;
    const ChartLayout& layout_;
    const double thinLine_;
    const std::optional<StrokeTarget> page_;
    std::vector<PreparedTrace> prepared_;
    std::unique_ptr<std::atomic<bool>[]> taken_;
    std::unique_ptr<std::atomic<bool>[]> done_;
    std::vector<std::thread> helpers_;
};

}  // namespace platform::chart
