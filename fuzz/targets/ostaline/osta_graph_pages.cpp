// A shot through each of Ostaline's graph pages as the report's page
// pictures are made: the shot opened by the test object, the page built off
// screen into a chart, laid out and drawn into a picture (the long traces
// stroked on helper threads). Checks: the layout's plot, areas and axes are
// finite rectangles inside the picture; every point of every trace's pixel
// polyline is finite and inside its axis's area.

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "ostaline/app/graphview/ostaGraphViewLogic.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_renderer.h"
#include "platform/chart/trace_path.h"

namespace {

using namespace platform::chart;

constexpr double kWidth = 1100;
constexpr double kHeight = 850;
// The polyline's points may stand half a pixel past the area they are cut to.
constexpr double kSlack = 0.5;

// A second record of its own storage: the view's copy of the document's.
struct ViewRecord : ostaGlobals {};

// Every character as wide as half the text's size.
class HalfSizeMetrics final : public TextMetrics {
public:
    double Width(std::string_view text, double size, bool) const override {
        return 0.5 * size * static_cast<double>(text.size());
    }
};

bool Inside(const RectF& inner, const RectF& outer) {
    for (double value : {inner.x, inner.y, inner.w, inner.h})
        if (!std::isfinite(value)) return false;
    return inner.w >= 0 && inner.h >= 0 && inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.Right() <= outer.Right() + kSlack && inner.Bottom() <= outer.Bottom() + kSlack;
}

void CheckLayout(const ChartModel& chart, const ChartLayout& layout) {
    const RectF picture{0, 0, kWidth, kHeight};
    if (!Inside(layout.plot, picture)) fuzz::Fail("the plot lies outside the picture");
    for (const RectF& area : layout.areas)
        if (!Inside(area, picture)) fuzz::Fail("a plot area lies outside the picture");
    for (const AxisLayout& axis : layout.axes)
        if (!Inside(axis.rect, picture)) fuzz::Fail("an axis lies outside the picture");
    std::vector<PointF> polyline;
    for (int i = 0; i < static_cast<int>(chart.traces.size()); ++i) {
        const int axis = chart.AxisOfTrace(i);
        if (axis < 0 || axis >= static_cast<int>(layout.axes.size())) continue;
        const RectF& clip = layout.axes[axis].rect;
        polyline.clear();
        BuildTracePolyline(chart.traces[i], layout.x, layout.axes[axis].scale, clip, chart.axes[axis].plot, polyline);
        for (const PointF& point : polyline) {
            if (IsBreak(point)) continue;
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) fuzz::Fail("a trace point is not a finite number");
            if (!Inside(RectF{point.x, point.y, 0, 0}, clip)) fuzz::Fail("a trace point lies outside its area");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::string path = fuzz::WriteScratch("SHOT.DAT", data, size);
    ostaTest& test = fuzz::Fresh<ostaTest>();
    if (!test.Load(path)) return 0;
    ViewRecord& record = fuzz::Fresh<ViewRecord>();
    SyncRecordFromDocument(record, test);
    GraphViewSource source;
    source.title = "SHOT.DAT";
    source.record = &test;
    source.results = &test.results;
    static const OstaAppSettings settings;

    static cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kWidth), static_cast<int>(kHeight));
    for (int page = 0; page < kReportGraphPages; ++page) {
        ChartModel chart;
        SetupGraphPage(record, source, settings, page, true, chart);
        CheckLayout(chart, ComputeLayout(chart, kWidth, kHeight, HalfSizeMetrics(), true));
        cairo_t* cr = cairo_create(surface);
        RenderOptions options;
        options.printing = true;
        Render(cr, chart, Viewport{kWidth, kHeight}, options);
        cairo_destroy(cr);
    }
    return 0;
}
