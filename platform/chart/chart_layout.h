#pragma once
// Where everything of a chart goes for a given size: title, tables, the
// stacked plot areas from their proportions, each axis's scale and ticks, and
// the conversions between pixels and data. Pure arithmetic; text widths come
// from a TextMetrics, so tests run it with fixed-width text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/chart/chart_model.h"

namespace platform::chart {

struct PointF {
    double x = 0, y = 0;
};

struct RectF {
    double x = 0, y = 0, w = 0, h = 0;
    double Right() const { return x + w; }
    double Bottom() const { return y + h; }
    bool Contains(double px, double py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// Data d0..d1 onto pixels p0..p1 (for y, p0 is the bottom edge).
struct LinearScale {
    double d0 = 0, d1 = 1, p0 = 0, p1 = 1;
    double ToPixel(double d) const { return p0 + (d - d0) * (p1 - p0) / (d1 - d0); }
    double ToData(double p) const { return d0 + (p - p0) * (d1 - d0) / (p1 - p0); }
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Advance width of a UTF-8 text at a font size, in pixels.
    virtual double Width(std::string_view text, double size, bool bold) const = 0;
};

// Every character as wide as factor times the size: for tests, and the
// fallback where no font is at hand.
class FixedWidthMetrics : public TextMetrics {
public:
    explicit FixedWidthMetrics(double factor = 0.55) : factor_(factor) {}
    double Width(std::string_view text, double size, bool bold) const override;

private:
    double factor_;
};

// The text, or as much of it as fits in width (whole UTF-8 characters)
// followed by an ellipsis.
std::string FittedText(std::string_view text, double width, double size, bool bold, const TextMetrics& metrics);

// Grid values from min to max at a step of 1, 2 or 5 times a power of ten,
// at most maxCount of them (at least the two ends' neighbours), but at least
// two where maxCount asks for two or more.
struct Ticks {
    double step = 1;
    std::vector<double> values;
};
Ticks NiceTicks(double min, double max, int maxCount);
// The grid number of one tick as the axis shows it: signed, unless the axis
// reads distances drawn below zero and none of its ticks lies above zero
// (then no two numbers on it could read alike without their signs).
std::string AxisTickText(const YAxis& axis, const Ticks& ticks, double value);
// A grid number with as many decimals as the step needs, in the C locale.
std::string FormatTick(double value, double step);

struct AxisLayout {
    int area = 0;
    RectF rect;                 // the plot area the axis draws in
    LinearScale scale;          // y data to pixel rows
    bool scaleAtRight = false;  // second axis of a shared area
    Ticks ticks;
};

struct TableLayout {
    bool shown = false;
    RectF rect;
    std::vector<double> columnLeft;  // x of each column's left edge (of the first block)
    std::vector<double> columnWidth;
    // The least each column takes: its values and its given width; a
    // heading row's text past it ends in an ellipsis when the chart is too
    // narrow for the whole table.
    std::vector<double> columnLeast;
    double rowHeight = 0;
    double fontSize = 0;
    // A table at the right taller than the chart's room shows its rows in
    // blocks side by side, each blockWidth wide: blockFirstRow holds the
    // first row of each block (empty: one block), and every block after the
    // first leaves blockLead lines empty above its rows, so that its first
    // section stands level with the first block's.
    std::vector<int> blockFirstRow;
    int blockLead = 0;
    double blockWidth = 0;

    int Blocks(int /*rows*/) const { return blockFirstRow.empty() ? 1 : static_cast<int>(blockFirstRow.size()); }
    // Where cell (row, column) stands.
    RectF CellRect(int row, int column) const {
        int block = 0;
        while (block + 1 < static_cast<int>(blockFirstRow.size()) && row >= blockFirstRow[block + 1]) ++block;
        const int line = blockFirstRow.empty() ? row : row - blockFirstRow[block] + (block > 0 ? blockLead : 0);
        return {columnLeft[column] + block * blockWidth, rect.y + line * rowHeight, columnWidth[column], rowHeight};
    }
};

struct DataPoint {
    int area = -1;
    int axis = -1;  // the area's first axis
    double x = 0;
    double y = 0;
};

struct ChartLayout {
    double width = 0, height = 0;
    double fontSize = 0;
    RectF titleRect;
    RectF legendRect;           // empty when there is no legend
    RectF plot;                 // the union of the areas
    std::vector<RectF> areas;   // top to bottom
    std::vector<AxisLayout> axes;
    LinearScale x;
    Ticks xTicks;
    std::vector<TableLayout> tables;  // one per model table
    // Room the right-hand axis numbers and titles take beyond the plot: the
    // right-hand line labels of an area with such an axis stand after it.
    double rightScaleWidth = 0;

    bool HasRightScale(int area) const {
        for (const AxisLayout& axis : axes)
            if (axis.area == area && axis.scaleAtRight) return true;
        return false;
    }

    // The area under a pixel, -1 outside every area.
    int AreaAt(double px, double py) const;
    int FirstAxisOfArea(int area) const;
    // Data coordinates of a pixel on the axis of the area under it (on the
    // nearest area's first axis when between areas); nullopt when the chart
    // has no area.
    std::optional<DataPoint> PixelToData(double px, double py) const;
    // The same on a chosen axis.
    double PixelToDataY(int axis, double py) const { return axes[axis].scale.ToData(py); }
    PointF DataToPixel(int axis, double dx, double dy) const {
        return {x.ToPixel(dx), axes[axis].scale.ToPixel(dy)};
    }
};

// Text size of a chart of that height at the model's font scale: the size
// for the height, or minFontSize where that is larger, times the scale.
double BaseFontSize(const ChartModel& model, double height, double minFontSize = 0);

// The width that shows the tables above the plot side by side in one row,
// at the text size of a chart of that height.
double TopTablesWidth(const ChartModel& model, double height, const TextMetrics& metrics, bool printing = false,
                      double minFontSize = 0);

// minFontSize: the smallest text size at the model's normal scale (on screen,
// the desktop's small text), in the units of width and height.
ChartLayout ComputeLayout(const ChartModel& model, double width, double height,
                          const TextMetrics& metrics, bool printing = false, double minFontSize = 0);

}  // namespace platform::chart
