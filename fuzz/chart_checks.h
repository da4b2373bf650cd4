#pragma once
// What the graph-page targets check of a chart: laid out for a picture, its
// plot, areas and axes are finite rectangles inside the picture and every
// point of every trace's pixel polyline is finite and inside its axis's area
// (within the two pixels the area's clip hides); then it is drawn into the
// picture (the long traces stroked on helper threads) with the sanitizers
// watching.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/chart_renderer.h"
#include "platform/chart/trace_path.h"

namespace fuzz {

// The size of the report's page pictures.
inline constexpr double kGraphPictureWidth = 1024;
inline constexpr double kGraphPictureHeight = 1280;

namespace chart_detail {

using namespace platform::chart;

// Rectangles may stand half a pixel past what holds them; a trace's polyline
// is cut two pixels past its area (the area's clip hides them), so its
// points may stand that far out.
inline constexpr double kSlack = 0.5;
inline constexpr double kTraceSlack = 2.0 + kSlack;

// Every character as wide as half the text's size.
class HalfSizeMetrics final : public TextMetrics {
public:
    double Width(std::string_view text, double size, bool) const override {
        return 0.5 * size * static_cast<double>(text.size());
    }
};

inline bool Inside(const RectF& inner, const RectF& outer, double slack = kSlack) {
    for (double value : {inner.x, inner.y, inner.w, inner.h})
        if (!std::isfinite(value)) return false;
    return inner.w >= 0 && inner.h >= 0 && inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.Right() <= outer.Right() + slack && inner.Bottom() <= outer.Bottom() + slack;
}

}  // namespace chart_detail

inline void CheckChartLayout(const platform::chart::ChartModel& chart) {
    using namespace chart_detail;
    const ChartLayout layout =
        ComputeLayout(chart, kGraphPictureWidth, kGraphPictureHeight, HalfSizeMetrics(), true);
    const RectF picture{0, 0, kGraphPictureWidth, kGraphPictureHeight};
    if (!Inside(layout.plot, picture)) Fail("the plot lies outside the picture");
    for (const RectF& area : layout.areas)
        if (!Inside(area, picture)) Fail("a plot area lies outside the picture");
    for (const AxisLayout& axis : layout.axes)
        if (!Inside(axis.rect, picture)) Fail("an axis lies outside the picture");
    std::vector<PointF> polyline;
    for (int i = 0; i < static_cast<int>(chart.traces.size()); ++i) {
        const int axis = chart.AxisOfTrace(i);
        if (axis < 0 || axis >= static_cast<int>(layout.axes.size())) continue;
        const RectF& clip = layout.axes[axis].rect;
        polyline.clear();
        BuildTracePolyline(chart.traces[i], layout.x, layout.axes[axis].scale, clip, chart.axes[axis].plot, polyline);
        for (const PointF& point : polyline) {
            if (IsBreak(point)) continue;
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) Fail("a trace point is not a finite number");
            if (!Inside(RectF{point.x, point.y, 0, 0}, clip, kTraceSlack)) {
                std::fprintf(stderr, "trace %d point (%g, %g), area %g %g %g x %g\n", i, point.x, point.y, clip.x,
                             clip.y, clip.w, clip.h);
                Fail("a trace point lies outside its area");
            }
        }
    }
}

// The chart drawn as a page picture is drawn.
inline void DrawChart(const platform::chart::ChartModel& chart) {
    using namespace platform::chart;
    static cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, static_cast<int>(kGraphPictureWidth), static_cast<int>(kGraphPictureHeight));
    cairo_t* cr = cairo_create(surface);
    RenderOptions options;
    options.printing = true;
    Render(cr, chart, Viewport{kGraphPictureWidth, kGraphPictureHeight}, options);
    cairo_destroy(cr);
}

}  // namespace fuzz
