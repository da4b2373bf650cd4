#pragma once
// The pixel polylines of a page's traces, handed to the drawing thread in
// trace order. On a page with many points helper threads build them ahead
// while the drawing thread strokes the earlier ones. The drawing thread builds
// any trace no helper has taken yet itself, so it never waits for a helper
// that a busy machine gives no core; while a helper builds the trace it
// needs, it builds later ones. Each polyline depends only on its trace and the
// layout, so the picture is the same whichever thread built it.

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"

namespace platform::chart {

class TracePolylines {
public:
    TracePolylines(const ChartModel& model, const ChartLayout& layout);
    ~TracePolylines();
    TracePolylines(const TracePolylines&) = delete;
    TracePolylines& operator=(const TracePolylines&) = delete;

    // The polyline of trace t (empty for a trace without an axis); valid
    // until this object ends.
    const std::vector<PointF>& Of(int t);

private:
    // Builds trace t when no thread has taken it yet; false when one has.
    bool TryBuild(int t);

    const ChartModel& model_;
    const ChartLayout& layout_;
    std::vector<std::vector<PointF>> polylines_;
    std::unique_ptr<std::atomic<bool>[]> taken_;
    std::unique_ptr<std::atomic<bool>[]> built_;
    std::vector<std::thread> helpers_;
};

}  // namespace platform::chart
