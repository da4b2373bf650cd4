#include "platform/chart/trace_polylines.h"

#include <algorithm>
#include <system_error>

#include "platform/chart/trace_path.h"

namespace platform::chart {
namespace {

// Trace points on a page from which helper threads build ahead: below it,
// starting them costs more than they save.
constexpr std::size_t kPointsForHelpers = 100000;
// Two helpers keep ahead of the drawing thread on the largest pages; a third
// saves little more.
constexpr unsigned kMostHelpers = 2;

}  // namespace

TracePolylines::TracePolylines(const ChartModel& model, const ChartLayout& layout)
    : model_(model),
      layout_(layout),
      polylines_(model.traces.size()),
      taken_(new std::atomic<bool>[model.traces.size()]),
      built_(new std::atomic<bool>[model.traces.size()]) {
    const int count = static_cast<int>(model.traces.size());
    std::size_t points = 0;
    for (int t = 0; t < count; ++t) {
        taken_[t] = false;
        built_[t] = false;
        points += model.traces[t].y.size();
    }
    if (points < kPointsForHelpers || count < 2) return;
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned helpers = std::min(kMostHelpers, cores > 1 ? cores - 1 : 0);
    helpers_.reserve(helpers);
    try {
        for (unsigned h = 0; h < helpers; ++h) {
            helpers_.emplace_back([this, count] {
                for (int t = 0; t < count; ++t) TryBuild(t);
            });
        }
    } catch (const std::system_error&) {
        // No thread to be had: the drawing thread builds what no helper takes.
    }
}

TracePolylines::~TracePolylines() {
    for (std::thread& helper : helpers_) helper.join();
}

bool TracePolylines::TryBuild(int t) {
    if (taken_[t].exchange(true, std::memory_order_acq_rel)) return false;
    const int axis = model_.AxisOfTrace(t);
    if (axis >= 0) {
        const AxisLayout& a = layout_.axes[axis];
        BuildTracePolyline(model_.traces[t], layout_.x, a.scale, a.rect, model_.axes[axis].plot, polylines_[t]);
    }
    built_[t].store(true, std::memory_order_release);
    built_[t].notify_one();
    return true;
}

const std::vector<PointF>& TracePolylines::Of(int t) {
    if (!TryBuild(t)) {
        // A helper is building it: meanwhile build later traces, from the
        // last, which the helpers come to last.
        const int count = static_cast<int>(polylines_.size());
        for (int later = count - 1; later > t && !built_[t].load(std::memory_order_acquire); --later) TryBuild(later);
        built_[t].wait(false, std::memory_order_acquire);
    }
    return polylines_[t];
}

}  // namespace platform::chart
