#include "platform/chart/trace_strokes.h"

#include <algorithm>
#include <system_error>

#include "platform/chart/trace_path.h"

namespace platform::chart {
namespace {

// Trace points on a page from which helper threads prepare ahead: below it,
// starting them costs more than they save.
constexpr std::size_t kPointsForHelpers = 100000;
// Helpers that keep ahead of the drawing thread: on the largest pages, one for
// each of the lines that take longest to rasterise.
constexpr unsigned kMostHelpers = 4;
// Polyline points from which a line is rasterised apart: a shorter one costs
// the drawing thread less to stroke than to lay.
constexpr std::size_t kPointsToRasterise = 200;

}  // namespace

double TraceLineWidth(LineStyle style, double thinLine) {
    switch (style) {
    case LineStyle::Medium: return thinLine * 2;
    case LineStyle::Thick: return thinLine * 3;
    case LineStyle::Thin: break;
    }
    return thinLine;
}

TraceStrokes::TraceStrokes(const ChartModel& model, const ChartLayout& layout, double thinLine,
                           const std::optional<StrokeTarget>& page)
    : model_(model),
      layout_(layout),
      thinLine_(thinLine),
      page_(page),
      prepared_(model.traces.size()),
      taken_(new std::atomic<bool>[model.traces.size()]),
      done_(new std::atomic<bool>[model.traces.size()]) {
    const int count = static_cast<int>(model.traces.size());
    std::size_t points = 0;
    for (int t = 0; t < count; ++t) {
        taken_[t] = false;
        done_[t] = false;
        points += model.traces[t].y.size();
    }
    if (points < kPointsForHelpers || count < 2) return;
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned helpers = std::min(kMostHelpers, cores > 1 ? cores - 1 : 0);
    helpers_.reserve(helpers);
    try {
        for (unsigned h = 0; h < helpers; ++h) {
            helpers_.emplace_back([this, count] {
                for (int t = 0; t < count; ++t) TryPrepare(t, true);
            });
        }
    } catch (const std::system_error&) {
        // No thread to be had: the drawing thread prepares what no helper takes.
    }
}

TraceStrokes::~TraceStrokes() {
    for (std::thread& helper : helpers_) helper.join();
}

bool TraceStrokes::TryPrepare(int t, bool ahead) {
    if (taken_[t].exchange(true, std::memory_order_acq_rel)) return false;
    const int axis = model_.AxisOfTrace(t);
    if (axis >= 0) {
        const Trace& trace = model_.traces[t];
        const AxisLayout& a = layout_.axes[axis];
        PreparedTrace& prepared = prepared_[t];
        BuildTracePolyline(trace, layout_.x, a.scale, a.rect, model_.axes[axis].plot, prepared.polyline);
        // Only an opaque line is laid; the library blends others otherwise.
        if (ahead && page_ && trace.color.a == 255 && prepared.polyline.size() >= kPointsToRasterise)
            prepared.line = StrokeCoverage::Rasterize(*page_, prepared.polyline, a.rect,
                                                      TraceLineWidth(trace.line, thinLine_));
    }
    done_[t].store(true, std::memory_order_release);
    done_[t].notify_one();
    return true;
}

const PreparedTrace& TraceStrokes::Of(int t) {
    if (!TryPrepare(t, false)) {
        // A helper is preparing it: meanwhile prepare later traces, from the
        // last, which the helpers come to last.
        const int count = static_cast<int>(prepared_.size());
        for (int later = count - 1; later > t && !done_[t].load(std::memory_order_acquire); --later)
            TryPrepare(later, true);
        done_[t].wait(false, std::memory_order_acquire);
    }
    return prepared_[t];
}

}  // namespace platform::chart
