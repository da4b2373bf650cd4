#include "platform/chart/chart_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::chart {
namespace {

// Proportions of the layout to the text size.
constexpr double kPadding = 0.5;       // around the chart's parts
constexpr double kLineHeight = 1.3;    // a line of text
constexpr double kTickLength = 0.4;
constexpr double kAreaGap = 0.8;       // between stacked areas
constexpr double kRowHeight = 1.45;    // a table row
constexpr double kCellPadding = 0.35;  // left of a cell's text
constexpr double kMinFontSize = 6.0;
constexpr double kHeightPerFontUnit = 110.0;

double Utf8Length(std::string_view text) {
    double n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

struct Range {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    bool Empty() const { return !(min <= max); }
};

Range DataRangeOfAxis(const ChartModel& model, int axis) {
    Range range;
    for (int t = 0; t < static_cast<int>(model.traces.size()); ++t) {
        if (model.AxisOfTrace(t) != axis) continue;
        for (float v : model.traces[t].y) {
            if (v == kNullValue || !std::isfinite(v)) continue;
            range.min = std::min<double>(range.min, v);
            range.max = std::max<double>(range.max, v);
        }
    }
    return range;
}

// The y scale range of an axis: its manual range, or its data widened to
// whole grid steps.
Range AxisRange(const ChartModel& model, int axis, int maxTicks) {
    const YAxis& a = model.axes[axis];
    if (a.manualRange && a.max > a.min && std::isfinite(a.min) && std::isfinite(a.max)) return {a.min, a.max};
    Range r = DataRangeOfAxis(model, axis);
    if (r.Empty()) return {0.0, 1.0};
    if (r.max - r.min < 1e-12) {
        const double half = std::max(std::abs(r.min) * 0.1, 0.5);
        r = {r.min - half, r.max + half};
    }
    const double step = NiceTicks(r.min, r.max, maxTicks).step;
    return {std::floor(r.min / step + 1e-9) * step, std::ceil(r.max / step - 1e-9) * step};
}

// Which area each axis draws in: axesPerArea consecutive axes per area, any
// axes past those one area each.
std::vector<int> AreaOfAxes(const ChartModel& model, int& areaCount) {
    std::vector<int> areaOf(model.axes.size());
    std::size_t axis = 0;
    areaCount = 0;
    for (int count : model.axesPerArea) {
        if (axis >= model.axes.size()) break;
        for (int i = 0; i < std::max(1, count) && axis < model.axes.size(); ++i) areaOf[axis++] = areaCount;
        ++areaCount;
    }
    while (axis < model.axes.size()) areaOf[axis++] = areaCount++;
    return areaOf;
}

std::vector<double> AreaShares(const ChartModel& model, int areaCount) {
    std::vector<double> shares(areaCount, 1.0 / std::max(1, areaCount));
    for (int i = 0; i < areaCount && i < static_cast<int>(model.areaProportions.size()); ++i)
        if (model.areaProportions[i] > 0) shares[i] = model.areaProportions[i];
    double sum = 0;
    for (double s : shares) sum += s;
    for (double& s : shares) s /= sum;
    return shares;
}

bool TableShown(const Table& table, bool printing) {
    return table.visible && !(printing && table.hideWhenPrinting) && table.rows > 0 && table.columns > 0;
}

TableLayout SizeTable(const Table& table, double fontSize, const TextMetrics& metrics) {
    TableLayout t;
    t.shown = true;
    t.fontSize = fontSize * table.fontScale;
    t.rowHeight = t.fontSize * kRowHeight;
    const double averageChar = metrics.Width("0", t.fontSize, false);
    double x = 0;
    for (int c = 0; c < table.columns; ++c) {
        // A column's given width is its least: a wider text widens it.
        const double limit = c < static_cast<int>(table.columnLimits.size()) && table.columnLimits[c] > 0
                                 ? table.columnLimits[c] * averageChar
                                 : std::numeric_limits<double>::infinity();
        double w = 0, least = 0;
        for (int r = 0; r < table.rows; ++r) {
            const bool heading = table.headingRow && r == 0;
            const double text = metrics.Width(table.Cell(r, c).text, t.fontSize, heading);
            w = std::max(w, heading ? text : std::min(text, limit));
            if (!heading) least = std::max(least, std::min(text, limit));
        }
        w += 2 * kCellPadding * t.fontSize;
        least += 2 * kCellPadding * t.fontSize;
        if (c < static_cast<int>(table.columnWidths.size())) {
            w = std::max(w, table.columnWidths[c] * averageChar);
            least = std::max(least, table.columnWidths[c] * averageChar);
        }
        t.columnLeft.push_back(x);
        t.columnWidth.push_back(w);
        t.columnLeast.push_back(std::min(least, w));
        x += w;
    }
    t.rect = {0, 0, x, t.rowHeight * table.rows};
    return t;
}

// A table above the plot wider than the chart's room gives up what its
// headings need beyond its values, each column in proportion, so that it
// stays inside the chart; its headings then end in an ellipsis.
void NarrowTable(TableLayout& t, double room) {
    double spare = 0;
    for (std::size_t c = 0; c < t.columnWidth.size(); ++c) spare += t.columnWidth[c] - t.columnLeast[c];
    const double excess = t.rect.w - std::max(room, 0.0);
    if (excess <= 0 || spare <= 0) return;
    const double share = std::min(1.0, excess / spare);
    double x = 0;
    for (std::size_t c = 0; c < t.columnWidth.size(); ++c) {
        t.columnWidth[c] -= (t.columnWidth[c] - t.columnLeast[c]) * share;
        t.columnLeft[c] = x;
        x += t.columnWidth[c];
    }
    t.rect.w = x;
}

// The first row of each block when rows are packed by sections, fit lines
// a block: the head (the rows above the first section) tops the first block
// and the others leave its lines empty; whole sections fill a block while
// they fit, and a section longer than a block goes on in the next ones.
// Empty when the head leaves no room.
std::vector<int> SectionBlocks(const std::vector<int>& sections, int rows, int fit) {
    const int head = sections.front();
    const int room = fit - head;
    if (head < 0 || room <= 0) return {};
    std::vector<int> starts{0};
    int used = 0;  // rows of the current block below the head
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const int from = sections[i];
        const int to = i + 1 < sections.size() ? sections[i + 1] : rows;
        if (from < head || to <= from || to > rows) return {};
        if (used > 0 && used + (to - from) > room) {
            starts.push_back(from);
            used = 0;
        }
        for (int row = from; row < to; ++row) {
            if (used == room) {
                starts.push_back(row);
                used = 0;
            }
            ++used;
        }
    }
    return starts;
}

// A table whose rows do not fit in the height `room` wraps them into as many
// blocks side by side as it takes, so that every row stays readable: by
// sections when the table has them, else shared out evenly.
void WrapRows(TableLayout& t, const Table& table, double room) {
    const int rows = table.rows;
    const int fit = std::max(1, static_cast<int>(room / t.rowHeight));
    if (rows <= fit) return;
    t.blockFirstRow.clear();
    t.blockLead = 0;
    if (!table.sectionStarts.empty()) {
        t.blockFirstRow = SectionBlocks(table.sectionStarts, rows, fit);
        if (!t.blockFirstRow.empty()) t.blockLead = table.sectionStarts.front();
    }
    if (t.blockFirstRow.empty()) {
        const int blocks = (rows + fit - 1) / fit;
        const int rowsPerBlock = (rows + blocks - 1) / blocks;
        for (int first = 0; first < rows; first += rowsPerBlock) t.blockFirstRow.push_back(first);
    }
    int lines = 0;
    for (std::size_t b = 0; b < t.blockFirstRow.size(); ++b) {
        const int end = b + 1 < t.blockFirstRow.size() ? t.blockFirstRow[b + 1] : rows;
        lines = std::max(lines, end - t.blockFirstRow[b] + (b > 0 ? t.blockLead : 0));
    }
    t.blockWidth = t.rect.w;
    t.rect.w = static_cast<double>(t.blockFirstRow.size()) * t.blockWidth;
    t.rect.h = lines * t.rowHeight;
}

void PlaceTable(TableLayout& t, double x, double y) {
    t.rect.x = x;
    t.rect.y = y;
    for (double& left : t.columnLeft) left += x;
}

// Places the tables above the plot in rows from y: in a row the left ones
// from the left edge, the right ones from the right edge, the centred ones
// in the middle unless that overlaps the left ones. A table that would
// overlap the row's others starts a row under them. The rows' height.
double PlaceTopTables(const ChartModel& model, std::vector<TableLayout>& tables, double width, double y, double pad) {
    struct Row {
        double top = 0, height = 0, nextLeft = 0, nextRight = 0;
    };
    std::vector<Row> rows;
    const auto rowFor = [&](double w) -> Row& {
        for (Row& row : rows)
            if (row.nextRight - row.nextLeft >= w) return row;
        const double below = rows.empty() ? y : rows.back().top + rows.back().height;
        rows.push_back({below, 0, pad, width - pad});
        return rows.back();
    };
    for (TablePosition position : {TablePosition::TopLeft, TablePosition::TopRight, TablePosition::TopCenter}) {
        for (std::size_t i = 0; i < model.tables.size(); ++i) {
            TableLayout& t = tables[i];
            if (!t.shown || model.tables[i].position != position) continue;
            Row& row = rowFor(t.rect.w);
            switch (position) {
            case TablePosition::TopLeft:
                PlaceTable(t, row.nextLeft, row.top);
                row.nextLeft += t.rect.w + pad;
                break;
            case TablePosition::TopCenter:
                PlaceTable(t, std::max(row.nextLeft, (width - t.rect.w) / 2), row.top);
                row.nextLeft = t.rect.Right() + pad;
                break;
            default:
                PlaceTable(t, row.nextRight - t.rect.w, row.top);
                row.nextRight -= t.rect.w + pad;
                break;
            }
            row.height = std::max(row.height, t.rect.h + pad);
        }
    }
    return rows.empty() ? 0.0 : rows.back().top + rows.back().height - y;
}

double LabelWidth(const ChartModel& model, int axis, const Ticks& ticks, double size, const TextMetrics& metrics) {
    double widest = 0;
    for (double v : ticks.values) {
        const std::string text = AxisTickText(model.axes[axis], ticks, v);
        widest = std::max(widest, metrics.Width(text, size, false));
    }
    return widest;
}

}  // namespace

double FixedWidthMetrics::Width(std::string_view text, double size, bool bold) const {
    return Utf8Length(text) * size * factor_ * (bold ? 1.08 : 1.0);
}

std::string FittedText(std::string_view text, double width, double size, bool bold, const TextMetrics& metrics) {
    if (metrics.Width(text, size, bold) <= width) return std::string(text);
    constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    std::string cut(text);
    while (!cut.empty()) {
        std::size_t end = cut.size() - 1;  // back one whole character
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
        cut.erase(end);
        if (metrics.Width(cut + std::string(kEllipsis), size, bold) <= width) break;
    }
    return cut + std::string(kEllipsis);
}

Ticks NiceTicks(double min, double max, int maxCount) {
    Ticks ticks;
    if (!(max > min) || !std::isfinite(min) || !std::isfinite(max)) {
        ticks.values.push_back(std::isfinite(min) ? min : 0.0);
        return ticks;
    }
    // A range that is not a whole number of steps (a fixed range) may leave
    // a single number at the step for maxCount; a finer step is taken then,
    // so that an axis with room for two numbers shows two. A step of at most
    // half the range always holds two, which five parts reach.
    for (int parts = std::max(1, maxCount - 1);; ++parts) {
        const double rough = (max - min) / parts;
        const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
        const double norm = rough / magnitude;
        ticks.step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * magnitude;
        ticks.values.clear();
        const double first = std::ceil(min / ticks.step - 1e-9);
        for (double i = first;; ++i) {
            double v = i * ticks.step;
            if (v > max + ticks.step * 1e-9) break;
            if (std::abs(v) < ticks.step * 1e-9) v = 0.0;
            ticks.values.push_back(v);
        }
        if (ticks.values.size() >= 2 || maxCount < 2 || parts >= 5) break;
    }
    return ticks;
}

std::string AxisTickText(const YAxis& axis, const Ticks& ticks, double value) {
    std::string text = FormatTick(value, ticks.step);
    if (axis.unsignedBelowZero && !ticks.values.empty() && ticks.values.back() <= 0) std::erase(text, '-');
    return text;
}

std::string FormatTick(double value, double step) {
    int decimals = 0;
    if (step > 0 && step < 1) decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);  // "-0"
    return text;
}

int ChartLayout::AreaAt(double px, double py) const {
    for (int i = 0; i < static_cast<int>(areas.size()); ++i)
        if (areas[i].Contains(px, py)) return i;
    return -1;
}

int ChartLayout::FirstAxisOfArea(int area) const {
    for (int a = 0; a < static_cast<int>(axes.size()); ++a)
        if (axes[a].area == area) return a;
    return -1;
}

std::optional<DataPoint> ChartLayout::PixelToData(double px, double py) const {
    if (areas.empty()) return std::nullopt;
    int area = AreaAt(px, py);
    if (area < 0) {
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < static_cast<int>(areas.size()); ++i) {
            const double d = py < areas[i].y ? areas[i].y - py : std::max(0.0, py - areas[i].Bottom());
            if (d < best) best = d, area = i;
        }
    }
    DataPoint p;
    p.area = area;
    p.axis = FirstAxisOfArea(area);
    p.x = x.ToData(px);
    p.y = p.axis >= 0 ? axes[p.axis].scale.ToData(py) : 0.0;
    return p;
}

double TopTablesWidth(const ChartModel& model, double height, const TextMetrics& metrics, bool printing,
                      double minFontSize) {
    const double fs = BaseFontSize(model, height, minFontSize);
    double width = kPadding * fs;
    for (const Table& table : model.tables)
        if (TableShown(table, printing) && table.position != TablePosition::Right)
            width += SizeTable(table, fs, metrics).rect.w + kPadding * fs;
    return width;
}

double BaseFontSize(const ChartModel& model, double height, double minFontSize) {
    return std::max({kMinFontSize, minFontSize, height / kHeightPerFontUnit}) *
           (model.fontScale > 0 ? model.fontScale : 1.0);
}

ChartLayout ComputeLayout(const ChartModel& model, double width, double height, const TextMetrics& metrics,
                          bool printing, double minFontSize) {
    ChartLayout L;
    L.width = width;
    L.height = height;
    const double fs = BaseFontSize(model, height, minFontSize);
    L.fontSize = fs;
    const double pad = kPadding * fs;
    const double line = kLineHeight * fs;
    const double tick = kTickLength * fs;

    // Tables: sizes first; those above the plot placed in rows, the right
    // column once the plot is known.
    L.tables.resize(model.tables.size());
    for (std::size_t i = 0; i < model.tables.size(); ++i) {
        const Table& table = model.tables[i];
        if (!TableShown(table, printing)) continue;
        L.tables[i] = SizeTable(table, fs, metrics);
        if (table.position != TablePosition::Right) NarrowTable(L.tables[i], width - 2 * pad);
    }

    double top = pad;
    if (!model.title.empty()) {
        L.titleRect = {0, top, width, line * 1.2};
        top += line * 1.2;
    }
    top += PlaceTopTables(model, L.tables, width, top, pad);

    bool legend = false;
    for (const Trace& t : model.traces) legend = legend || (model.showLegend && !t.label.empty());
    double bottom = pad + (model.xAxis.showScale ? tick + line : 0) + (model.xAxis.title.empty() ? 0 : line);
    if (legend) {
        L.legendRect = {pad, height - pad - line, width - 2 * pad, line};
        bottom += line * 1.2;
    }
    const double plotTop = top + line * 0.5;  // room for the top grid number
    double rightColumn = 0;
    for (std::size_t i = 0; i < model.tables.size(); ++i) {
        TableLayout& t = L.tables[i];
        if (!t.shown || model.tables[i].position != TablePosition::Right) continue;
        WrapRows(t, model.tables[i], height - pad - plotTop);
        rightColumn = std::max(rightColumn, t.rect.w + pad);
    }
    const double plotHeight = std::max(1.0, height - plotTop - bottom - line * 0.5);

    // Areas from their shares, top to bottom.
    int areaCount = 0;
    const std::vector<int> areaOf = AreaOfAxes(model, areaCount);
    const std::vector<double> shares = AreaShares(model, areaCount);
    const double gaps = areaCount > 1 ? kAreaGap * fs * (areaCount - 1) : 0;
    const double available = std::max(1.0, plotHeight - gaps);
    std::vector<double> areaY, areaH;
    double y = plotTop;
    for (int i = 0; i < areaCount; ++i) {
        areaY.push_back(y);
        areaH.push_back(available * shares[i]);
        y += areaH.back() + kAreaGap * fs;
    }

    // Axis scales and the widths of their grid numbers decide the margins.
    L.axes.resize(model.axes.size());
    std::vector<bool> areaHasLeft(areaCount, false);
    double leftLabels = 0, rightLabels = 0;
    bool leftTitles = false, rightTitles = false;
    for (int a = 0; a < static_cast<int>(model.axes.size()); ++a) {
        AxisLayout& axis = L.axes[a];
        axis.area = areaOf[a];
        axis.scaleAtRight = areaHasLeft[axis.area];
        areaHasLeft[axis.area] = true;
        const int maxTicks = std::max(2, static_cast<int>(areaH[axis.area] / (2.2 * fs)));
        const Range r = AxisRange(model, a, maxTicks);
        axis.scale = {r.min, r.max, areaY[axis.area] + areaH[axis.area], areaY[axis.area]};
        axis.ticks = NiceTicks(r.min, r.max, maxTicks);
        const YAxis& m = model.axes[a];
        const double labels = m.showScale ? LabelWidth(model, a, axis.ticks, fs, metrics) + tick : 0;
        double& sideLabels = axis.scaleAtRight ? rightLabels : leftLabels;
        sideLabels = std::max(sideLabels, labels);
        if (!m.title.empty()) (axis.scaleAtRight ? rightTitles : leftTitles) = true;
    }
    double rightLineLabels = 0;
    for (const HorizontalLine& h : model.horizontalLines)
        if (h.side == LabelSide::Right && !h.label.empty())
            rightLineLabels = std::max(rightLineLabels, metrics.Width(h.label, fs, false) + pad);

    const double left = pad + (leftTitles ? line : 0) + leftLabels + pad * 0.5;
    L.rightScaleWidth = rightLabels > 0 ? rightLabels + (rightTitles ? line : 0) + pad * 0.5 : 0.0;
    const double right = pad +
                         std::max(rightLabels + (rightTitles ? line : 0) + pad * 0.5, L.rightScaleWidth + rightLineLabels) +
                         rightColumn;
    const double plotWidth = std::max(1.0, width - left - right);

    L.plot = {left, plotTop, plotWidth, plotHeight};
    for (int i = 0; i < areaCount; ++i) L.areas.push_back({left, areaY[i], plotWidth, areaH[i]});
    for (AxisLayout& axis : L.axes) axis.rect = L.areas[axis.area];

    const XRange visible = model.VisibleX();
    L.x = {visible.min, visible.max, left, left + plotWidth};
    const double xLabel = metrics.Width(FormatTick(visible.max, (visible.max - visible.min) / 10) + "00", fs, false);
    L.xTicks = NiceTicks(visible.min, visible.max, std::max(2, static_cast<int>(plotWidth / std::max(xLabel, fs))));

    // The right column from the plot's top down.
    double nextDown = plotTop;
    for (std::size_t i = 0; i < model.tables.size(); ++i) {
        TableLayout& t = L.tables[i];
        if (!t.shown || model.tables[i].position != TablePosition::Right) continue;
        PlaceTable(t, width - pad - t.rect.w, nextDown);
        nextDown += t.rect.h + pad;
    }
    return L;
}

}  // namespace platform::chart
