/*
 * Checks the chart's drawing core without a window: how a trace becomes a pixel polyline, how
 * lines rasterised apart compare with direct cairo strokes, what rendered images contain, and what
 * the PDF and image outputs produce. Polyline tests feed synthetic traces from MakeTrace through a
 * fixed 1200x900 frame and count segments or check bounds. Stroke tests compare raw surface bytes
 * of two identically prepared pages. Render tests probe pixels at data coordinates through the
 * layout RenderToImage reports, and helpers find ink bounds or draw reference title text with
 * cairo directly.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <poppler-document.h>
#include <poppler-page.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart/chart_output.h"
#include "platform/chart/chart_renderer.h"
#include "platform/chart/demo/sample_pages.h"
#include "platform/chart/trace_path.h"
#include "platform/chart/stroke_coverage.h"
#include "platform/chart/trace_strokes.h"
#include "platform/image/image_file.h"
#include "testsupport/common/temp_dir.h"

namespace platform::chart {
namespace {

// Builds `count` samples at x = i * xStep; yOf may return kNullValue to leave a gap. Both values
// are stored as float, so very large x lose precision.
Trace MakeTrace(int count, double xStep, auto yOf) {
    Trace t;
    for (int i = 0; i < count; ++i) {
        t.x.push_back(static_cast<float>(i * xStep));
        t.y.push_back(static_cast<float>(yOf(i)));
    }
    return t;
}

// A plot area from pixel 50 to 1250 across and 20 to 920 down; x maps 0-1000 onto its width, and y
// maps 0-100 onto 920 down to 20, so larger values sit on smaller pixel rows.
struct Frame {
    RectF area{50, 20, 1200, 900};
    LinearScale x{0, 1000, 50, 1250};
    LinearScale y{0, 100, 920, 20};
};

TEST(TracePath, OneInFiftyOf20000PointsDraws400Segments) {
    const Frame f;
    // Values zigzag, so that no point lies on the line of its neighbours
    // (those the polyline drops).
    const Trace t = MakeTrace(samples::kSamples, samples::kPeriodMs, [](int i) {
        // Only every fiftieth sample and the last hold values, 30 and 70 by turns per fifty-sample
        // block. For the 20,000 samples of the test's name that is 401 points and 400 segments;
        // the last sample falls in the same block as the one before it, both at 70, so it adds no
        // corner.
        return i % 50 == 0 || i == samples::kSamples - 1 ? 50.0 + ((i / 50) % 2 ? 20 : -20) : kNullValue;
    });
    std::vector<PointF> line;
    BuildTracePolyline(t, f.x, f.y, f.area, PlotMethod::Lines, line);
    EXPECT_EQ(SegmentCount(line), 400);
    EXPECT_EQ(std::count_if(line.begin(), line.end(), IsBreak), 0);  // nulls are joined over
}

TEST(TracePath, AllNullDrawsNothingAndLoneEndsAreJoined) {
    const Frame f;
    std::vector<PointF> line;
    // A trace of nulls only produces no points at all.
    BuildTracePolyline(MakeTrace(100, 1, [](int) { return kNullValue; }), f.x, f.y, f.area, PlotMethod::Lines, line);
    EXPECT_TRUE(line.empty());

    // Nulls only at the ends: the line runs from the first to the last value.
    BuildTracePolyline(MakeTrace(1000, 1, [](int i) { return i >= 100 && i <= 900 && i % 100 == 0 ? 50.0 : kNullValue; }),
                       f.x, f.y, f.area, PlotMethod::Lines, line);
    ASSERT_FALSE(line.empty());
    // Values at x 100 to 900 are all 50, so the line is one segment whose ends sit exactly on the
    // first and last values' x, not on the nulls around them.
    EXPECT_NEAR(line.front().x, f.x.ToPixel(100), 1e-9);
    EXPECT_NEAR(line.back().x, f.x.ToPixel(900), 1e-9);
}

TEST(TracePath, DensePointsKeepEveryColumnsExtremes) {
    const Frame f;
    // 20,000 noisy points over 1,200 pixels.
    const Trace t = MakeTrace(samples::kSamples, samples::kPeriodMs, [](int i) { return 50 + (i % 7) * 5 - (i % 3) * 7; });
    std::vector<PointF> line;
    BuildTracePolyline(t, f.x, f.y, f.area, PlotMethod::Lines, line);
    // At most four points over each of 1201 pixel columns, so roughly 17 samples a column are
    // reduced while each column's lowest and highest values survive, as the two checks below show.
    EXPECT_LE(line.size(), 4u * 1201);
    double lowest = 1e9, highest = -1e9;
    for (const PointF& p : line) lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
    EXPECT_NEAR(highest, f.y.ToPixel(50 - 14), 1e-6);  // pixel rows grow downwards
    EXPECT_NEAR(lowest, f.y.ToPixel(50 + 30), 1e-6);
}

TEST(TracePath, DeepZoomStaysNearTheArea) {
    const Frame f;
    // 0.01 ms over 1200 pixels is 120,000 pixels per ms, so the samples at 0 and 1000 ms lie about
    // 60 million pixels either side of the area; each point must be brought to within 2 pixels of
    // it.
    const LinearScale zoomed{500, 500.01, 50, 1250};  // 10 microseconds across the plot
    std::vector<PointF> line;
    // Samples at x 0, 500 and 1000 with y 0, 40 and 80, a straight line whose middle point is in
    // view.
    BuildTracePolyline(MakeTrace(3, 500, [](int i) { return i * 40.0; }), zoomed, f.y, f.area, PlotMethod::Lines, line);
    ASSERT_GE(line.size(), 2u);
    for (const PointF& p : line) {
        EXPECT_GE(p.x, f.area.x - 2);
        EXPECT_LE(p.x, f.area.Right() + 2);
    }
}

TEST(TracePath, PointsOnTheLineOfTheirNeighboursAreDropped) {
    const Frame f;
    // A straight ramp and a flat run with noise below a tenth of a pixel.
    std::vector<PointF> line;
    // y = 0.1 i is a straight ramp, so every inner point lies on its neighbours' line and one
    // segment remains.
    BuildTracePolyline(MakeTrace(1000, 1, [](int i) { return i * 0.1; }), f.x, f.y, f.area, PlotMethod::Lines, line);
    EXPECT_EQ(SegmentCount(line), 1);
    // Values vary by at most 0.01, which on the 900-pixel, 0-100 scale is 0.09 pixel, so the run
    // reduces to one segment.
    BuildTracePolyline(MakeTrace(1000, 1, [](int i) { return 50 + (i % 3) * 0.005; }), f.x, f.y, f.area,
                       PlotMethod::Lines, line);
    EXPECT_EQ(SegmentCount(line), 1);
    // A corner stays.
    BuildTracePolyline(MakeTrace(1000, 1, [](int i) { return i < 500 ? 10.0 : 90.0; }), f.x, f.y, f.area,
                       PlotMethod::Lines, line);
    EXPECT_EQ(SegmentCount(line), 3);
}

TEST(TracePath, StepsGoAcrossThenUp) {
    const Frame f;
    std::vector<PointF> line;
    // Values 0, 10, 20 at x 0, 100, 200; each value is held to the next x before rising, so three
    // samples give five points, the second at the first's height and the third at the second's x.
    BuildTracePolyline(MakeTrace(3, 100, [](int i) { return i * 10.0; }), f.x, f.y, f.area, PlotMethod::Steps, line);
    ASSERT_EQ(line.size(), 5u);
    EXPECT_EQ(line[1].y, line[0].y);
    EXPECT_EQ(line[1].x, line[2].x);
}

// The largest page's traces are prepared by helper threads and the drawing
// thread in whatever share, some lines rasterised on the way; each polyline
// must be the one its trace builds alone.
TEST(TracePath, TracesPreparedAheadAreEachTracesOwn) {
    const ChartModel model = samples::LargestPage();
    const ChartLayout layout = ComputeLayout(model, 1280, 1024, FixedWidthMetrics());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 1024);
    cairo_t* cr = cairo_create(surface);
    // An RGB24 image context is accepted as a target for rasterising lines apart.
    const std::optional<StrokeTarget> page = StrokeTargetOf(cr);
    ASSERT_TRUE(page);
    // Each round builds TraceStrokes afresh, giving the helper threads and this thread more
    // chances to share the traces differently.
    for (int round = 0; round < 3; ++round) {
        TraceStrokes strokes(model, layout, 1.0, page);
        // Traces are requested from the last down, so Of must give each trace's own result
        // whatever order it is asked in.
        for (int t = static_cast<int>(model.traces.size()) - 1; t >= 0; --t) {
            std::vector<PointF> alone;
            const int axis = model.AxisOfTrace(t);
            // A trace with no axis gets an empty polyline, and the prepared one must be empty too.
            if (axis >= 0) {
                const AxisLayout& a = layout.axes[axis];
                BuildTracePolyline(model.traces[t], layout.x, a.scale, a.rect, model.axes[axis].plot, alone);
            }
            const std::vector<PointF>& ahead = strokes.Of(t).polyline;
            ASSERT_EQ(ahead.size(), alone.size()) << "trace " << t;
            // Compared byte for byte, so the prepared points must be the same float values, not
            // merely close ones.
            EXPECT_EQ(std::memcmp(ahead.data(), alone.data(), alone.size() * sizeof(PointF)), 0) << "trace " << t;
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// A line rasterised apart and laid on the page must leave the very pixels a
// direct stroke leaves: every trace of the largest page, over the page itself
// and on a fresh page, on both 32-bit formats; and lines in steps, and a thick
// one that crosses its area's edges again and again.
TEST(StrokeCoverage, LaidLineIsTheDirectStrokeByteForByte) {
    ChartModel model = samples::LargestPage();
    model.axes[3].plot = PlotMethod::Steps;  // the voltages
    Trace thick = model.traces[6];
    thick.line = LineStyle::Thick;
    thick.color = Color::Rgb(0x804020);
    // Every seven samples the thick trace jumps between 1500 and -500, outside the contact axis's
    // 0-1000 range, so it crosses the area's top and bottom edges again and again.
    for (std::size_t i = 0; i < thick.y.size(); ++i) thick.y[i] = (i / 7) % 2 ? 1500.0f : -500.0f;
    model.traces.insert(model.traces.begin() + 6, thick);  // the first of the contact axis, range 0-1000
    // The axis's trace count rises with the inserted trace to keep traceCount in step with it.
    model.axes[1].traceCount += 1;
    constexpr int kWidth = 1280, kHeight = 1024;
    // Returns a new surface and context of the given format, with the whole chart rendered first
    // when page is true; the caller destroys both.
    auto drawn = [&](cairo_format_t format, bool page) {
        cairo_surface_t* surface = cairo_image_surface_create(format, kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        if (page) Render(cr, model, {kWidth, kHeight});
        return std::pair{surface, cr};
    };
    const auto [scratch, scratchCr] = drawn(CAIRO_FORMAT_RGB24, false);
    // The layout comes from a render on a scratch surface, so the trace loop uses the scales and
    // areas Render itself uses.
    const ChartLayout layout = Render(scratchCr, model, {kWidth, kHeight});

    for (const cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}) {
        for (const bool overPage : {true, false}) {
            // Two pages prepared alike: the first gets cairo strokes, the second laid coverage.
            const auto [direct, directCr] = drawn(format, overPage);
            const auto [laid, laidCr] = drawn(format, overPage);
            const std::optional<StrokeTarget> page = StrokeTargetOf(laidCr);
            ASSERT_TRUE(page);
            for (int t = 0; t < static_cast<int>(model.traces.size()); ++t) {
                const Trace& trace = model.traces[t];
                const int axis = model.AxisOfTrace(t);
                const AxisLayout& a = layout.axes[axis];
                std::vector<PointF> polyline;
                BuildTracePolyline(trace, layout.x, a.scale, a.rect, model.axes[axis].plot, polyline);
                const double width = TraceLineWidth(trace.line, 1.0);
                // Saved and restored around each trace so that whatever SetTraceStroke sets on the
                // context does not carry over to the next trace.
                cairo_save(directCr);
                SetTraceStroke(directCr, polyline, a.rect, width);
                const Color c = trace.color;
                cairo_set_source_rgb(directCr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
                cairo_stroke(directCr);
                cairo_restore(directCr);
                // The same polyline, area and width are rasterised to coverage and laid in the
                // trace's colour on the second page.
                StrokeCoverage::Rasterize(*page, polyline, a.rect, width).LayOn(c);
            }
            // Flushed so that pending cairo drawing is in the raw data before it is compared.
            cairo_surface_flush(direct);
            cairo_surface_flush(laid);
            // Stride times height covers every row with its padding, so the whole buffer is
            // compared.
            const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(direct)) * kHeight;
            EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(direct), cairo_image_surface_get_data(laid), bytes), 0)
                << "format " << format << (overPage ? " over the page" : " on a fresh page");
            for (cairo_t* cr : {directCr, laidCr}) cairo_destroy(cr);
            for (cairo_surface_t* surface : {direct, laid}) cairo_surface_destroy(surface);
        }
    }
    cairo_destroy(scratchCr);
    cairo_surface_destroy(scratch);
}

// Lines are laid only where that is the same as stroking them: a plain image
// of 32-bit pixels, drawn unscaled, unclipped, blending over, antialiased by
// default, in undashed butt-ended lines.
TEST(StrokeCoverage, LinesAreLaidOnlyOnAPlainImage) {
    // Each case applies one setting to a fresh 64x48 context and says whether StrokeTargetOf
    // should accept it.
    struct Case {
        const char* what;
        cairo_format_t format;
        void (*set)(cairo_t*);
        bool laid;
    };
    // A clip equal to the whole surface is still accepted; a smaller clip, any scale or move, the
    // SOURCE operator, no antialiasing, round caps and dashes are each refused, as is an 8-bit
    // surface.
    const Case cases[] = {
        {"plain RGB24", CAIRO_FORMAT_RGB24, [](cairo_t*) {}, true},
        {"plain ARGB32", CAIRO_FORMAT_ARGB32, [](cairo_t*) {}, true},
        {"clipped to the whole", CAIRO_FORMAT_RGB24, [](cairo_t* cr) { cairo_rectangle(cr, 0, 0, 64, 48), cairo_clip(cr); }, true},
        {"8-bit", CAIRO_FORMAT_A8, [](cairo_t*) {}, false},
        {"scaled", CAIRO_FORMAT_RGB24, [](cairo_t* cr) { cairo_scale(cr, 2, 2); }, false},
        {"moved", CAIRO_FORMAT_RGB24, [](cairo_t* cr) { cairo_translate(cr, 0, 1); }, false},
        {"clipped", CAIRO_FORMAT_RGB24, [](cairo_t* cr) { cairo_rectangle(cr, 0, 0, 10, 10), cairo_clip(cr); }, false},
        {"source", CAIRO_FORMAT_RGB24, [](cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE); }, false},
        {"no antialias", CAIRO_FORMAT_RGB24, [](cairo_t* cr) { cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); }, false},
        {"round ends", CAIRO_FORMAT_RGB24, [](cairo_t* cr) { cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); }, false},
        {"dashed", CAIRO_FORMAT_RGB24, [](cairo_t* cr) { const double dash = 2; cairo_set_dash(cr, &dash, 1, 0); }, false},
    };
    for (const Case& c : cases) {
        cairo_surface_t* surface = cairo_image_surface_create(c.format, 64, 48);
        cairo_t* cr = cairo_create(surface);
        c.set(cr);
        const std::optional<StrokeTarget> page = StrokeTargetOf(cr);
        EXPECT_EQ(page.has_value(), c.laid) << c.what;
        if (page) {
            // An accepted target reports the context's own surface and its full size.
            EXPECT_TRUE(page->surface == surface && page->width == 64 && page->height == 48) << c.what;
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // A recording surface keeps vector drawing rather than pixels, so it is refused.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(recording);
    EXPECT_FALSE(StrokeTargetOf(cr)) << "a vector page";
    cairo_destroy(cr);
    cairo_surface_destroy(recording);
}

// One area, x and y 0-100, a red trace at y 50 from x 50 on (null before),
// a blue bar, an all-null green trace.
ChartModel ProbeModel() {
    ChartModel model;
    model.xAxis.min = 0;
    model.xAxis.max = 100;
    YAxis axis;
    // A count of 2 puts both traces on the one axis.
    axis.traceCount = 2;
    // A manual range keeps the axis at exactly 0-100, so probe coordinates map as written.
    axis.manualRange = true;
    axis.min = 0;
    axis.max = 100;
    // Grid lines are off on both axes so that probes meet only background, bar or trace pixels.
    axis.gridLines = false;
    model.axes = {axis};
    model.xAxis.gridLines = false;
    Trace red = MakeTrace(101, 1, [](int i) { return i >= 50 ? 50.0 : kNullValue; });
    red.color = Color::FromColorRef(0x0000FF);  // the programs' red
    red.line = LineStyle::Thick;
    Trace green = MakeTrace(101, 1, [](int) { return kNullValue; });
    green.color = Color::Rgb(0x00FF00);
    model.traces = {red, green};
    // The test below probes this bar at (15, 15).
    model.rects.push_back({0, 10, 10, 20, 20, Color::FromAlphaColorRef(0xFFFF0000)});  // blue
    return model;
}

// Maps a point of axis 0 through the layout to a pixel and reads it; coordinates are truncated,
// not rounded.
std::uint32_t Probe(const image::Image& picture, const ChartLayout& layout, double x, double y) {
    const PointF p = layout.DataToPixel(0, x, y);
    return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
}

TEST(ChartRender, ImageHasTraceAndBarColoursAndNothingAtNullPoints) {
    const ChartModel model = ProbeModel();
    ChartLayout drawn;
    // `{}` takes default options, and the layout used is written to `drawn` so probes use the same
    // mapping.
    const image::Image picture = RenderToImage(model, 640, 480, {}, &drawn);
    ASSERT_EQ(picture.width, 640);

    // The red trace runs at y 50 from x 50, so (75, 50) lies on it.
    EXPECT_EQ(Probe(picture, drawn, 75, 50), 0xFF0000u);
    EXPECT_EQ(Probe(picture, drawn, 15, 15), 0x0000FFu);
    EXPECT_EQ(Probe(picture, drawn, 25, 50), 0xFFFFFFu);  // null part of the red trace
    // Scans every pixel: the green trace holds only nulls, so no green pixel may appear.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) ASSERT_NE(picture.At(x, y), 0x00FF00u) << "all-null trace drew";

    ChartModel mono = model;
    mono.monochrome = true;
    const image::Image printed = RenderToImage(mono, 640, 480);
    // The monochrome render is probed with the colour render's layout, so the test relies on
    // monochrome not moving anything.
    EXPECT_EQ(Probe(printed, drawn, 75, 50), 0x000000u);
    EXPECT_EQ(Probe(printed, drawn, 15, 15), 0x000000u);
}

TEST(ChartRender, TranslucentBoxBlendsAndTablesDrawTheirCells) {
    ChartModel model = ProbeModel();
    // A translucent dark box at 60-90, probed at (85, 85) where nothing else lies; over white its
    // blue channel should come to 255 - 0x55 = 170, within 2.
    model.rects.push_back({0, 60, 60, 90, 90, Color::FromAlphaColorRef(0x55000000)});
    Table table;
    table.Resize(1, 2);
    table.SetText(0, 0, "1.000 \xCE\x94 0.500");
    table.columnWidths = {0, 10};  // the text's width, then an empty column
    table.fontScale = 3;
    table.background = Color::Rgb(0xD7D7D7);
    model.tables = {table};
    ChartLayout drawn;
    const image::Image picture = RenderToImage(model, 640, 480, {}, &drawn);

    const std::uint32_t grey = Probe(picture, drawn, 85, 85);
    EXPECT_NEAR(static_cast<int>(grey & 0xFF), 255 - 0x55, 2);
    const TableLayout& t = drawn.tables[0];
    // The middle of the empty second column shows only the table background.
    EXPECT_EQ(picture.At(static_cast<int>(t.columnLeft[1] + t.columnWidth[1] / 2), static_cast<int>(t.rect.y + t.rowHeight / 2)),
              0xD7D7D7u);
    // Some of the first cell's pixels are text.
    const RectF cell{t.columnLeft[0], t.rect.y, t.columnWidth[0], t.rowHeight};
    int dark = 0;
    // One pixel is skipped inside each edge of the cell; more than 20 pixels with blue under 0x60
    // count as text.
    for (int x = static_cast<int>(cell.x) + 1; x < cell.Right() - 1; ++x)
        for (int y = static_cast<int>(cell.y) + 1; y < cell.Bottom() - 1; ++y) dark += (picture.At(x, y) & 0xFF) < 0x60;
    EXPECT_GT(dark, 20);
}

// Where the dark pixels of a picture's rectangle are: left, top, right, bottom.
std::array<int, 4> InkBox(const image::Image& picture, const RectF& r) {
    // Starts inverted, left at the width and right at -1, so a rectangle with no pixel under 0xE0
    // in blue returns right below left.
    std::array<int, 4> box{picture.width, picture.height, -1, -1};
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x)
            if ((picture.At(x, y) & 0xFF) < 0xE0)
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    return box;
}

// The pixels of a picture's rectangle.
std::vector<std::uint32_t> PixelsIn(const image::Image& picture, const RectF& r) {
    std::vector<std::uint32_t> pixels;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x) pixels.push_back(picture.At(x, y));
    return pixels;
}

// The title's text alone, in one face, centred in the title's place as the
// chart centres it (by the text's width, on the chart font's middle line).
image::Image TitleIn(const char* face, const std::string& text, const ChartModel& model, const ChartLayout& drawn,
                     cairo_font_weight_t weight) {
    image::Image out(640, 480);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, out.width, out.height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The baseline is set from the chart font's bold extents at 1.2 times the layout's font size,
    // before the face is switched, so a different face changes only the glyph and not its height
    // on the page.
    cairo_select_font_face(cr, model.fontFamily.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, drawn.fontSize * 1.2);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, weight);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    const RectF& r = drawn.titleRect;
    // Centred across by advance width, and down by putting the baseline at the middle plus half of
    // ascent minus descent.
    cairo_move_to(cr, r.x + r.w / 2 - te.x_advance / 2, r.y + r.h / 2 + (fe.ascent - fe.descent) / 2);
    cairo_show_text(cr, text.c_str());
    cairo_surface_flush(s);
    // Copies the surface into the image, masking off the unused top byte of each RGB24 pixel.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.At(x, y) = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                                    y * cairo_image_surface_get_stride(s) + x * 4) &
                           0xFFFFFF;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return out;
}

// A picture's title naming a file with a TAB shows the name's mark for it
// (U+2409), which the chart's font has no glyph for: the mark is the glyph of
// the face that has it (regular FreeSans, made bold for the bold title), not
// the chart font's empty box.
TEST(ChartRender, TitleDrawsTheTabMarkFromTheFaceThatHasIt) {
    const std::string mark = "\xE2\x90\x89";
    ChartModel model = ProbeModel();
    model.title = mark;
    ChartLayout drawn;
    const image::Image picture = RenderToImage(model, 640, 480, {}, &drawn);
    const RectF r = drawn.titleRect;
    ASSERT_GT(r.w, 0);

    // The mark drawn in the chart font alone must differ from the chart's title.
    const image::Image box = TitleIn(model.fontFamily.c_str(), mark, model, drawn, CAIRO_FONT_WEIGHT_BOLD);
    EXPECT_TRUE(PixelsIn(picture, r) != PixelsIn(box, r)) << "the chart font's box";
    const std::array<int, 4> title = InkBox(picture, r);
    // Regular FreeSans is the reference; the title's ink bounds must match its glyph's within a
    // pixel on every side.
    const std::array<int, 4> glyph = InkBox(TitleIn("FreeSans", mark, model, drawn, CAIRO_FONT_WEIGHT_NORMAL), r);
    // Guards against a reference with no ink, where InkBox returns right below left.
    ASSERT_GE(glyph[2], glyph[0]);
    for (int side = 0; side < 4; ++side) EXPECT_NEAR(title[side], glyph[side], 1) << "side " << side;
}

TEST(ChartRender, TheChartFontHasTheDeltaSign) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    cairo_t* cr = cairo_create(s);
    cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    ASSERT_EQ(cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, "\xCE\x94", -1, &glyphs, &count,
                                               nullptr, nullptr, nullptr),
              CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(count, 1);
    // Glyph index 0 is a font's missing-glyph glyph, so a nonzero index means the face has the
    // character.
    EXPECT_NE(glyphs[0].index, 0u) << "no glyph for the capital delta";
    cairo_glyph_free(glyphs);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

TEST(ChartOutput, PdfHasOnePageAndPageBitmapsAreTurned) {
    testsupport::TempDir dir;
    const std::string pdf = dir / "graph.pdf";
    ASSERT_TRUE(SaveChartPdf(samples::DemoPage(), pdf, 842, 595));
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(pdf));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->pages(), 1);
    std::unique_ptr<poppler::page> page(doc->create_page(0));
    // The PDF page is as wide as asked, to within a point.
    EXPECT_NEAR(page->page_rect().width(), 842, 1);

    const std::string bmp = dir / "page1.bmp";
    ImageFileRequest request;
    request.format = image::FileFormat::Bmp;
    // With the quarter turn the page image comes out 1024 wide and 1280 high.
    request.quarterTurn = true;
    ASSERT_TRUE(SaveChartImage(samples::DemoPage(), bmp, request));
    const auto picture = image::LoadImageFile(bmp);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(picture->height, 1280);

    std::string error;
    // Saving into a folder that does not exist fails and fills in the error text.
    EXPECT_FALSE(SaveChartPdf(samples::DemoPage(), dir / "no/such/folder.pdf", 842, 595, {}, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform::chart
