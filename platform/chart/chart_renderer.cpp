/*
 * Draws a chart model on a cairo context in two layers. Render lays the chart out from the model,
 * the viewport and text widths measured through cairo. When asked, it fills the page and plot
 * backgrounds and draws title, grid, traces, annotations, axes and legend, each over the ones
 * before. RenderOverlay draws tables, the cursor line and the drag box, reusing a layout an
 * earlier Render returned. Every part draws through a Painter holding the context, model, layout,
 * text size and thin line width, which also maps colours for monochrome.
 */
#include "platform/chart/chart_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/chart/trace_path.h"
#include "platform/chart/stroke_coverage.h"
#include "platform/chart/trace_strokes.h"
#include "platform/text/cp1252.h"
#include "platform/text/drawn_text.h"

namespace platform::chart {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Drawing state shared by the parts of one render.
struct Painter {
    cairo_t* cr;
    const ChartModel& model;
    const ChartLayout& layout;
    double fs;          // text size
    double lineWidth;   // a thin line

    // Colours of lines and text; in monochrome black, keeping the opacity.
    Color InkOf(Color c) const { return model.monochrome ? Color{0, 0, 0, c.a} : c; }
    void Ink(Color c) const {
        c = InkOf(c);
        cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    }
    // Colours of surfaces; in monochrome white.
    void Paper(Color c) const {
        if (model.monochrome) c = {255, 255, 255, c.a};
        cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    }
    // The foreground faded towards the background, for grid lines.
    Color Faint(double share) const {
        const Color f = model.monochrome ? kBlack : model.foreground;
        const Color b = model.monochrome ? kWhite : model.background;
        // Example: share 0.22 of black over white gives 0 * 0.22 + 255 * 0.78 = 198.9, rounded to
        // 199 in each channel.
        auto mix = [share](int x, int y) { return static_cast<std::uint8_t>(std::lround(x * share + y * (1 - share))); };
        return {mix(f.r, b.r), mix(f.g, b.g), mix(f.b, b.b), 255};
    }

    void Font(double size, bool bold) const {
        cairo_select_font_face(cr, model.fontFamily.c_str(), CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, size);
    }
    double TextWidth(const std::string& text) const {
        // Measured on the same converted text Text draws, so widths match what appears.
        return platform::TextAdvanceWithFallback(cr, platform::ToXmlSafeUtf8(text));
    }
    // Text at x (left, centre or right by align 0, 0.5, 1), centred on y.
    // Only what cairo draws: a U+FFFF (in a file name) would stop all drawing.
    void Text(const std::string& text, double x, double y, double align = 0) const {
        if (text.empty()) return;
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        // Example: align 0.5 and a 40-unit text at x = 100 starts it at 80; the baseline is set so
        // the font's ascent-to-descent box is centred on y.
        cairo_move_to(cr, x - align * TextWidth(text), y + (fe.ascent - fe.descent) / 2);
        platform::ShowTextWithFallback(cr, platform::ToXmlSafeUtf8(text));
    }

    // A crisp one-pixel line sits on half pixels.
    static double Crisp(double v) { return std::floor(v) + 0.5; }
    void HLine(double x0, double x1, double y) const {
        // Example: y = 10.2 and y = 10.9 both give 10.5, so lines near one pixel share it.
        cairo_move_to(cr, x0, Crisp(y));
        cairo_line_to(cr, x1, Crisp(y));
    }
    void VLine(double x, double y0, double y1) const {
        cairo_move_to(cr, Crisp(x), y0);
        cairo_line_to(cr, Crisp(x), y1);
    }
    void Box(const RectF& r) const { cairo_rectangle(cr, r.x, r.y, r.w, r.h); }
    void Clip(const RectF& r) const {
        Box(r);
        cairo_clip(cr);
    }
};

void DrawTitle(const Painter& p) {
    if (p.model.title.empty()) return;
    p.Ink(p.model.foreground);
    p.Font(p.fs * 1.2, true);
    const RectF& r = p.layout.titleRect;
    p.Text(p.model.title, r.x + r.w / 2, r.y + r.h / 2, 0.5);
}

void DrawGrid(const Painter& p) {
    cairo_t* cr = p.cr;
    cairo_set_line_width(cr, p.lineWidth);
    p.Ink(p.Faint(0.22));
    const XRange visible{p.layout.x.d0, p.layout.x.d1};
    for (const RectF& area : p.layout.areas) {
        // The switch is tested inside the loop, so with it off no vertical grid line is drawn in
        // any area.
        if (!p.model.xAxis.gridLines) break;
        // Only ticks strictly inside the visible range, so no grid line is drawn over the frame's
        // left or right edge.
        for (double v : p.layout.xTicks.values)
            if (v > visible.min && v < visible.max) p.VLine(p.layout.x.ToPixel(v), area.y, area.Bottom());
    }
    for (std::size_t a = 0; a < p.layout.axes.size(); ++a) {
        const AxisLayout& axis = p.layout.axes[a];
        if (!p.model.axes[a].gridLines) continue;
        for (double v : axis.ticks.values) {
            const double y = axis.scale.ToPixel(v);
            // Ticks within half a pixel of the top or bottom edge are left to the frame.
            if (y > axis.rect.y + 0.5 && y < axis.rect.Bottom() - 0.5) p.HLine(axis.rect.x, axis.rect.Right(), y);
        }
    }
    // All grid lines go out in one stroke, in one faint colour.
    cairo_stroke(cr);
}

void DrawTraces(const Painter& p, TraceStrokes& strokes) {
    cairo_t* cr = p.cr;
    // Bevelled joins for the traces and, as the page has always had them, for
    // what is drawn after them.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    for (int t = 0; t < static_cast<int>(p.model.traces.size()); ++t) {
        const int axis = p.model.AxisOfTrace(t);
        // A trace with no axis is not drawn.
        if (axis < 0) continue;
        const Trace& trace = p.model.traces[t];
        const AxisLayout& a = p.layout.axes[axis];
        const PreparedTrace& prepared = strokes.Of(t);
        const std::vector<PointF>& polyline = prepared.polyline;
        if (polyline.empty()) continue;
        const double width = TraceLineWidth(trace.line, p.lineWidth);
        cairo_save(cr);
        // With prepared strokes the trace is laid on ready-made, and the clip then bounds only the
        // markers; otherwise the polyline is stroked here in the trace's ink.
        if (!prepared.line.Empty()) {
            prepared.line.LayOn(p.InkOf(trace.color));
            p.Clip(a.rect);
        } else {
            SetTraceStroke(cr, polyline, a.rect, width);
            p.Ink(trace.color);
            cairo_stroke(cr);
        }
        if (trace.point != PointStyle::None) {
            p.Ink(trace.color);
            // Example: a line width of 2 gives r = 4, an 8-unit dot or square.
            const double r = width * 1.5 + 1;
            for (const PointF& pt : polyline) {
                // Breaks mark gaps in the trace and get no marker.
                if (IsBreak(pt)) continue;
                if (trace.point == PointStyle::Dot) {
                    // A new sub-path keeps each dot from being joined to the one before by a
                    // straight line.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, pt.x, pt.y, r, 0, 2 * kPi);
                } else {
                    cairo_rectangle(cr, pt.x - r, pt.y - r, 2 * r, 2 * r);
                }
            }
            cairo_fill(cr);
        }
        // Ends the clip and restores the source colour for the next trace.
        cairo_restore(cr);
    }
}

bool ValidAxis(const Painter& p, int axis) { return axis >= 0 && axis < static_cast<int>(p.layout.axes.size()); }

void DrawAnnotations(const Painter& p) {
    cairo_t* cr = p.cr;
    for (const RectAnnotation& r : p.model.rects) {
        if (!ValidAxis(p, r.axis)) continue;
        const AxisLayout& a = p.layout.axes[r.axis];
        cairo_save(cr);
        p.Clip(a.rect);
        const PointF c0 = p.layout.DataToPixel(r.axis, r.x0, r.y0);
        const PointF c1 = p.layout.DataToPixel(r.axis, r.x1, r.y1);
        // The corners may come in any order, and pixel y may run against data y; min and abs give
        // a box of positive size.
        const RectF box{std::min(c0.x, c1.x), std::min(c0.y, c1.y), std::abs(c1.x - c0.x), std::abs(c1.y - c0.y)};
        p.Box(box);
        p.Ink(r.fill);
        cairo_fill(cr);
        // A fully transparent border is not drawn.
        if (r.border.a) {
            // Inset half a pixel so a one-pixel border lies inside the fill; max keeps tiny boxes
            // from negative sizes.
            p.Box({box.x + 0.5, box.y + 0.5, std::max(0.0, box.w - 1), std::max(0.0, box.h - 1)});
            p.Ink(r.border);
            cairo_set_line_width(cr, p.lineWidth);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    cairo_set_line_width(cr, p.lineWidth);
    for (const LineAnnotation& l : p.model.lines) {
        if (!ValidAxis(p, l.axis)) continue;
        cairo_save(cr);
        p.Clip(p.layout.axes[l.axis].rect);
        const PointF a = p.layout.DataToPixel(l.axis, l.x0, l.y0);
        const PointF b = p.layout.DataToPixel(l.axis, l.x1, l.y1);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        p.Ink(l.color);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    p.Font(p.fs, false);
    for (const HorizontalLine& h : p.model.horizontalLines) {
        if (!ValidAxis(p, h.axis)) continue;
        const RectF& area = p.layout.axes[h.axis].rect;
        const double y = p.layout.axes[h.axis].scale.ToPixel(h.y);
        // A line more than half a pixel outside its area is skipped, label and all.
        if (y < area.y - 0.5 || y > area.Bottom() + 0.5) continue;
        p.Ink(h.color);
        if (h.drawLine) {
            p.HLine(area.x, area.Right(), y);
            cairo_stroke(cr);
        }
        if (h.side == LabelSide::Right) {
            // A right-side label goes past the area's right scale when it has one, so the two do
            // not overlap.
            const double beyond = p.layout.HasRightScale(p.layout.axes[h.axis].area) ? p.layout.rightScaleWidth : 0.0;
            p.Text(h.label, area.Right() + beyond + p.fs * 0.3, y);
        }
        else p.Text(h.label, area.x + p.fs * 0.3, y);
    }
    for (const TextBoxAnnotation& box : p.model.textBoxes) {
        if (!ValidAxis(p, box.axis) || box.lines.empty()) continue;
        const PointF at = p.layout.DataToPixel(box.axis, box.x, box.y);
        double w = 0;
        for (const std::string& line : box.lines) w = std::max(w, p.TextWidth(line));
        const double pad = p.fs * 0.4, lineH = p.fs * 1.3, gap = p.fs * 1.2;
        // Centred on the anchor. Example: fs 10 and two lines give lineH 13, pad 4, a frame 34
        // high whose top is at y - 17.
        const RectF frame = {0, at.y - (lineH * box.lines.size() + 2 * pad) / 2, w + 2 * pad,
                             lineH * box.lines.size() + 2 * pad};
        RectF placed = frame;
        placed.x = at.x + gap;
        // A frame that would run past the chart's right edge is placed on the anchor's left
        // instead.
        if (placed.Right() > p.layout.width) placed.x = at.x - gap - frame.w;
        p.Ink(box.textColor);
        cairo_move_to(cr, at.x, at.y);
        // The leader runs from the anchor to whichever side of the frame faces it.
        cairo_line_to(cr, placed.x > at.x ? placed.x : placed.Right(), at.y);
        cairo_stroke(cr);
        p.Box(placed);
        p.Paper(box.background);
        // The path is kept so the same rectangle is stroked as the border.
        cairo_fill_preserve(cr);
        p.Ink(box.textColor);
        cairo_stroke(cr);
        for (std::size_t i = 0; i < box.lines.size(); ++i)
            p.Text(box.lines[i], placed.x + pad, placed.y + pad + lineH * (i + 0.5));
    }
}

void DrawAxes(const Painter& p) {
    cairo_t* cr = p.cr;
    const ChartLayout& L = p.layout;
    const double tick = p.fs * 0.4;
    cairo_set_line_width(cr, p.lineWidth);
    p.Ink(p.model.foreground);
    for (const RectF& area : L.areas) {
        // The frame is put on half pixels with whole sizes, so its one-pixel edges stay sharp.
        p.Box({Painter::Crisp(area.x), Painter::Crisp(area.y), std::round(area.w), std::round(area.h)});
        cairo_stroke(cr);
    }
    p.Font(p.fs, false);
    for (std::size_t a = 0; a < L.axes.size(); ++a) {
        const AxisLayout& axis = L.axes[a];
        const YAxis& m = p.model.axes[a];
        const double edge = axis.scaleAtRight ? axis.rect.Right() : axis.rect.x;
        // Ticks and labels run outward: right for a right scale, left for a left one.
        const double out = axis.scaleAtRight ? 1 : -1;
        double widest = 0;
        if (m.showScale) {
            for (double v : axis.ticks.values) {
                const double y = axis.scale.ToPixel(v);
                if (y < axis.rect.y - 0.5 || y > axis.rect.Bottom() + 0.5) continue;
                p.HLine(edge, edge + out * tick, y);
                const std::string text = AxisTickText(m, axis.ticks, v);
                widest = std::max(widest, p.TextWidth(text));
                // Left-scale labels are right-aligned so they end at the tick.
                p.Text(text, edge + out * tick * 1.5, y, axis.scaleAtRight ? 0 : 1);
            }
            cairo_stroke(cr);
        }
        if (!m.title.empty()) {
            // A right title goes past the widest label drawn; a left title sits at a fixed fs *
            // 1.2 from the chart's left edge.
            const double x = axis.scaleAtRight ? edge + tick * 1.5 + widest + p.fs * 0.9 : p.fs * 1.2;
            cairo_save(cr);
            cairo_translate(cr, x, axis.rect.y + axis.rect.h / 2);
            // Left titles read bottom to top, right titles top to bottom.
            cairo_rotate(cr, axis.scaleAtRight ? kPi / 2 : -kPi / 2);
            p.Text(m.title, 0, 0, 0.5);
            cairo_restore(cr);
        }
    }
    if (L.areas.empty()) return;
    // The x scale and title are drawn only under the last area.
    const RectF& bottomArea = L.areas.back();
    double y = bottomArea.Bottom();
    if (p.model.xAxis.showScale) {
        for (double v : L.xTicks.values) {
            const double x = L.x.ToPixel(v);
            if (x < bottomArea.x - 0.5 || x > bottomArea.Right() + 0.5) continue;
            p.VLine(x, y, y + tick);
            p.Text(FormatTick(v, L.xTicks.step), x, y + tick + p.fs * 0.75, 0.5);
        }
        cairo_stroke(cr);
        // Moves the title below the tick labels; without a scale it sits just under the area.
        y += tick + p.fs * 1.3;
    }
    if (!p.model.xAxis.title.empty()) p.Text(p.model.xAxis.title, L.plot.x + L.plot.w / 2, y + p.fs * 0.65, 0.5);
}

void DrawLegend(const Painter& p) {
    const RectF& r = p.layout.legendRect;
    // A zero-width legend box means no legend.
    if (r.w <= 0) return;
    cairo_t* cr = p.cr;
    p.Font(p.fs, false);
    double x = r.x;
    const double y = r.y + r.h / 2;
    for (const Trace& t : p.model.traces) {
        // Unlabelled traces get no entry and take no room.
        if (t.label.empty()) continue;
        p.Ink(t.color);
        cairo_set_line_width(cr, TraceLineWidth(t.line, p.lineWidth) + 1);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + p.fs * 1.5, y);
        cairo_stroke(cr);
        p.Ink(p.model.foreground);
        p.Text(t.label, x + p.fs * 1.9, y);
        // Example: fs 10 and a 50-unit label move the next entry 80 units on, past the 15-unit
        // sample, its gap, the label and a spacer.
        x += p.fs * 3 + p.TextWidth(t.label);
    }
}

void DrawTables(const Painter& p, const RenderOptions& options) {
    cairo_t* cr = p.cr;
    const CairoTextMetrics metrics(cr, p.model.fontFamily);
    // Bounded by both lists, so a model table without a layout is skipped.
    for (std::size_t i = 0; i < p.model.tables.size() && i < p.layout.tables.size(); ++i) {
        const Table& table = p.model.tables[i];
        const TableLayout& t = p.layout.tables[i];
        if (!t.shown || !table.visible || (options.printing && table.hideWhenPrinting)) continue;
        p.Box(t.rect);
        p.Paper(table.background);
        cairo_fill(cr);
        for (int r = 0; r < table.rows; ++r) {
            const bool bold = table.headingRow && r == 0;
            p.Font(t.fontSize, bold);
            for (int c = 0; c < table.columns && c < static_cast<int>(t.columnLeft.size()); ++c) {
                const TableCell& cell = table.Cell(r, c);
                const RectF box = t.CellRect(r, c);
                if (cell.background) {
                    p.Box(box);
                    p.Paper(*cell.background);
                    cairo_fill(cr);
                }
                if (cell.text.empty()) continue;
                cairo_save(cr);
                p.Clip(box);
                // A cell's own colour wins over the table's.
                p.Ink(cell.textColor.value_or(table.textColor));
                // In a column held to a width, or a heading of a table
                // narrowed to the chart, a longer text ends in an ellipsis
                // inside its cell; other texts fit their columns.
                const double inset = t.fontSize * 0.35;
                const bool held = bold || (c < static_cast<int>(table.columnLimits.size()) && table.columnLimits[c] > 0);
                // The half unit of slack keeps a text that just fits from being cut.
                p.Text(held ? FittedText(cell.text, box.w - 2 * inset + 0.5, t.fontSize, bold, metrics) : cell.text,
                       box.x + inset, box.y + box.h / 2);
                cairo_restore(cr);
            }
        }
        cairo_set_line_width(cr, p.lineWidth);
        p.Ink(table.textColor);
        if (table.headingRow && table.rows > 1) {
            p.HLine(t.rect.x, t.CellRect(0, table.columns - 1).Right(), t.rect.y + t.rowHeight);  // under the first block's heading
            cairo_stroke(cr);
        }
        if (table.border) {
            p.Box({Painter::Crisp(t.rect.x), Painter::Crisp(t.rect.y), std::round(t.rect.w), std::round(t.rect.h)});
            // One separator at each block boundary, blockWidth apart, after the first block.
            for (int block = 1; block < t.Blocks(table.rows); ++block)
                p.VLine(Painter::Crisp(t.rect.x + block * t.blockWidth), t.rect.y, t.rect.Bottom());
            cairo_stroke(cr);
        }
    }
}

void DrawCursorAndDrag(const Painter& p, const RenderOptions& options) {
    cairo_t* cr = p.cr;
    const RectF& plot = p.layout.plot;
    cairo_set_line_width(cr, p.lineWidth);
    // The line is drawn only while the cursor lies within the plot's horizontal span.
    if (options.cursorX && *options.cursorX >= plot.x && *options.cursorX <= plot.Right()) {
        Color c = p.model.foreground;
        c.a = 170;
        p.Ink(c);
        for (const RectF& area : p.layout.areas) p.VLine(*options.cursorX, area.y, area.Bottom());
        cairo_stroke(cr);
    }
    if (options.dragBox) {
        const RectF& b = *options.dragBox;
        Color c = p.model.foreground;
        c.a = 40;
        p.Box(b);
        p.Ink(c);
        // A faint fill, then the same rectangle stroked more strongly.
        cairo_fill_preserve(cr);
        c.a = 150;
        p.Ink(c);
        cairo_stroke(cr);
    }
}

Painter MakePainter(cairo_t* cr, const ChartModel& model, const ChartLayout& layout) {
    // The thin line grows with height. Example: a 2048-high viewport gives 2, a 768-high one 1.
    return Painter{cr, model, layout, layout.fontSize, std::max(1.0, layout.height / 1024.0)};
}

}  // namespace

double CairoTextMetrics::Width(std::string_view text, double size, bool bold) const {
    // Saved and restored so measuring between drawing calls leaves the font in use unchanged.
    cairo_save(cr_);
    cairo_select_font_face(cr_, family_.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    const double width = platform::TextAdvanceWithFallback(cr_, platform::ToXmlSafeUtf8(text));
    cairo_restore(cr_);
    return width;
}

ChartLayout Render(cairo_t* cr, const ChartModel& model, const Viewport& viewport, const RenderOptions& options) {
    const CairoTextMetrics metrics(cr, model.fontFamily);
    ChartLayout layout =
        ComputeLayout(model, viewport.width, viewport.height, metrics, options.printing, options.minFontSize);
    if (options.drawStatic) {
        const Painter p = MakePainter(cr, model, layout);
        // Started first: helpers prepare the traces while the page's ground is drawn.
        TraceStrokes strokes(model, layout, p.lineWidth, StrokeTargetOf(cr));
        cairo_save(cr);
        // The whole viewport is filled first; in monochrome the fill is white.
        cairo_rectangle(cr, 0, 0, viewport.width, viewport.height);
        p.Paper(model.background);
        cairo_fill(cr);
        for (const RectF& area : layout.areas) {
            p.Box(area);
            p.Paper(model.plotBackground);
            cairo_fill(cr);
        }
        DrawTitle(p);
        DrawGrid(p);
        DrawTraces(p, strokes);
        DrawAnnotations(p);
        DrawAxes(p);
        DrawLegend(p);
        cairo_restore(cr);
    }
    // The overlay is drawn over the static layer with the same layout, so both line up.
    if (options.drawOverlay) RenderOverlay(cr, model, layout, options);
    return layout;
}

void RenderOverlay(cairo_t* cr, const ChartModel& model, const ChartLayout& layout, const RenderOptions& options) {
    const Painter p = MakePainter(cr, model, layout);
    cairo_save(cr);
    DrawTables(p, options);
    DrawCursorAndDrag(p, options);
    cairo_restore(cr);
}

}  // namespace platform::chart
