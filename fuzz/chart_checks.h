#pragma once
// What the graph-page targets check of a chart: laid out for a picture or the
// screen, its plot, areas and axes are finite rectangles inside it and every
// point of every trace's pixel polyline is finite and inside its axis's area
// (within the two pixels the area's clip hides); then it is drawn into the
// picture (the long traces stroked on helper threads) with the sanitizers
// watching. On screen, the cursor read-out's table.

#include <cairo.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/chart_renderer.h"
#include "platform/chart/trace_path.h"
#include "testsupport/common/non_finite_words.h"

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

// printing: laid out as a page picture, else as on screen (with the tables
// a page shows only there).
inline void CheckChartLayout(const platform::chart::ChartModel& chart, bool printing = true) {
    using namespace chart_detail;
    const ChartLayout layout =
        ComputeLayout(chart, kGraphPictureWidth, kGraphPictureHeight, HalfSizeMetrics(), printing);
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

// The times a cursor read-out is taken at: before the time axis, its start,
// one sample of the fastest rate after it (a drag over a single sample), a
// spread of times across it, its end and past it.
inline std::vector<double> ReadoutTimes(const platform::chart::ChartModel& chart) {
    const platform::chart::XRange x = chart.VisibleX();
    std::vector<double> times = {-1.0, x.min - 1.0, x.min, x.min + 0.05};
    for (int step = 1; step <= 8; ++step) times.push_back(x.min + (x.max - x.min) * step / 8.0);
    times.push_back(x.max + 1.0);
    return times;
}

// Where a read-out's cursor goes: to each of ReadoutTimes (moved there, so
// that a drag starts there), held there, and dragged on to the next time, so
// that a measure spans a time (its distance and velocity over a span, not
// over none).
struct ReadoutMove {
    double t;
    bool dragging;
};
inline std::vector<ReadoutMove> ReadoutMoves(const platform::chart::ChartModel& chart) {
    const std::vector<double> times = ReadoutTimes(chart);
    std::vector<ReadoutMove> moves;
    for (std::size_t i = 0; i < times.size(); ++i) {
        moves.push_back({times[i], false});
        moves.push_back({times[i], true});
        moves.push_back({times[(i + 1) % times.size()], true});
    }
    return moves;
}

// A cursor read-out table: a row for the heading and each shot, and no cell
// showing a number that is none ("nan", "inf") or one of more integer digits
// than a form prints (a plan's constants or manual stroke carried past them).
inline void CheckReadoutTable(const platform::chart::Table& table, int shots) {
    if (table.rows < shots + 1 || table.cells.size() != static_cast<std::size_t>(table.rows) * table.columns)
        Fail("the read-out table lacks a row of a shot");
    for (std::size_t i = 0; i < table.cells.size(); ++i) {
        const platform::chart::TableCell& cell = table.cells[i];
        const auto fail = [&](const char* what) {
            std::fprintf(stderr, "read-out row %zu column %zu: \"%s\" (heading \"%s\")\n", i / table.columns,
                         i % table.columns, cell.text.c_str(), table.cells[i % table.columns].text.c_str());
            Fail(what);
        };
        std::string lower = cell.text;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos)
            fail("a read-out cell shows a number that is none");
        if (!testsupport::OverlongNumbers(cell.text, kMostPrintedIntegerDigits).empty())
            fail("a read-out cell shows a number no form can print");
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
