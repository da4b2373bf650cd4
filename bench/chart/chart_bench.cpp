// The chart engine's two drawing costs at the page-bitmap size 1280 x 1024:
// a whole page after a model change (40 traces of 20,000 points, 300
// annotations, two tables), and what one cursor move redraws (the cached
// static picture copied, the read-out cells changed, tables and cursor drawn).

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "platform/chart/chart_renderer.h"
#include "platform/chart/demo/sample_pages.h"

namespace {

using namespace platform::chart;

constexpr int kWidth = 1280, kHeight = 1024;

void BM_LargestPageRender(benchmark::State& state) {
    const ChartModel model = samples::LargestPage();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        const ChartLayout layout = Render(cr, model, {kWidth, kHeight});
        benchmark::DoNotOptimize(layout.plot.w);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_LargestPageRender)->Unit(benchmark::kMillisecond);

// Parts of the page render, to show where its time goes.
void BM_LargestPageLayoutOnly(benchmark::State& state) {
    const ChartModel model = samples::LargestPage();
    const FixedWidthMetrics metrics;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeLayout(model, kWidth, kHeight, metrics).plot.w);
}
BENCHMARK(BM_LargestPageLayoutOnly)->Unit(benchmark::kMillisecond);

void BM_CursorMoveRedraw(benchmark::State& state) {
    ChartModel model = samples::LargestPage();
    cairo_surface_t* cached = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* staticCr = cairo_create(cached);
    RenderOptions staticOnly;
    staticOnly.drawOverlay = false;
    const ChartLayout layout = Render(staticCr, model, {kWidth, kHeight}, staticOnly);
    cairo_destroy(staticCr);

    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(screen);
    RenderOptions overlay;
    int step = 0;
    for (auto _ : state) {
        const double x = layout.plot.x + (step++ % 1000) * layout.plot.w / 1000;
        Table& readout = model.tables[samples::kReadoutTable];
        readout.SetText(1, 1, std::to_string(layout.x.ToData(x)) + " \xCE\x94 1.000");
        readout.SetText(1, 4, "(1.23, 1.10, 0.98)");
        overlay.cursorX = x;
        cairo_set_source_surface(cr, cached, 0, 0);
        cairo_paint(cr);
        RenderOverlay(cr, model, layout, overlay);
        cairo_surface_flush(screen);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(screen);
    cairo_surface_destroy(cached);
}
BENCHMARK(BM_CursorMoveRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
