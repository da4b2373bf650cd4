#pragma once
// The chart model: everything one chart page shows, as plain data. The
// programs' page builders fill it; the layout, the cairo renderer and the wx
// panel only read it (the panel writes the zoom). Data coordinates are the
// caller's: x is time in ms, y is in the units of the trace's axis.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::chart {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    static constexpr Color Rgb(std::uint32_t rrggbb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
                static_cast<std::uint8_t>(rrggbb), alpha};
    }
    // The programs' colour values: red in the low byte, blue in the third.
    static constexpr Color FromColorRef(std::uint32_t colorref, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(colorref), static_cast<std::uint8_t>(colorref >> 8),
                static_cast<std::uint8_t>(colorref >> 16), alpha};
    }
    // A colour value with its opacity in the top byte (0xFF opaque, 0x55
    // for the translucent measuring box).
    static constexpr Color FromAlphaColorRef(std::uint32_t value) {
        return FromColorRef(value, static_cast<std::uint8_t>(value >> 24));
    }
    constexpr std::uint32_t ToRgb() const { return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack = Color::Rgb(0x000000);
inline constexpr Color kWhite = Color::Rgb(0xFFFFFF);
inline constexpr Color kNoColor = Color::Rgb(0, 0);

// A y value that is not drawn; the line joins the neighbouring points.
inline constexpr float kNullValue = -999.0f;

// The three line weights of the programs' line-type setting.
enum class LineStyle { Thin, Medium, Thick };
enum class PointStyle { None, Dot, Square };
// How the traces of an axis join their points.
enum class PlotMethod { Lines, Steps };

struct Trace {
    std::string label;
    Color color = kBlack;
    LineStyle line = LineStyle::Thin;
    PointStyle point = PointStyle::None;
    std::vector<float> x;  // ms
    std::vector<float> y;  // kNullValue where nothing is drawn

    // Sets the points in bulk; the shorter of the two spans decides the count.
    void SetData(std::span<const float> xs, std::span<const float> ys);
};

struct YAxis {
    int traceCount = 0;  // the next traceCount traces, in trace order, belong here
    std::string title;
    bool manualRange = false;
    double min = 0.0;
    double max = 1.0;
    bool gridLines = true;
    bool showScale = true;  // tick marks and grid numbers
    PlotMethod plot = PlotMethod::Lines;
    // Distances drawn below zero (the travel of a shot drawn downward) read
    // without a sign while the whole scale lies at or below zero.
    bool unsignedBelowZero = false;
};

struct XAxis {
    std::string title;
    double min = 0.0;
    double max = 1000.0;
    bool gridLines = true;
    bool showScale = true;
};

// Annotations are in data coordinates of their axis (x always time).
struct RectAnnotation {  // filled bar or box; corners in any order
    int axis = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Color fill = kBlack;
    Color border = kNoColor;  // alpha 0: no border
};

struct LineAnnotation {
    int axis = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Color color = kBlack;
};

// A box of text lines beside a pointer: drawn to the right of (x, y) with a
// short pointer line to it, or to the left when there is no room.
struct TextBoxAnnotation {
    int axis = 0;
    double x = 0, y = 0;
    std::vector<std::string> lines;  // UTF-8
    Color textColor = kBlack;
    Color background = Color::Rgb(0xFFFFFF, 0xE6);
};

enum class LabelSide { Left, Right };

// A horizontal reference at y across the axis's plot area, with a label at
// one edge; drawLine false keeps only the label.
struct HorizontalLine {
    int axis = 0;
    double y = 0;
    Color color = kBlack;
    std::string label;  // UTF-8
    LabelSide side = LabelSide::Right;
    bool drawLine = true;
};

// Tables above the plot (left, centre or right) or in a column to its right.
enum class TablePosition { TopLeft, TopCenter, TopRight, Right };

struct TableCell {
    std::string text;  // UTF-8
    std::optional<Color> textColor;
    std::optional<Color> background;
};

struct Table {
    int rows = 0;
    int columns = 0;
    std::vector<TableCell> cells;       // rows * columns, row by row
    std::vector<double> columnWidths;   // least widths in average characters; the texts widen a column
    std::vector<double> columnLimits;   // widths in average characters past which the texts below the
                                        // heading widen no column (0: none); a longer text is cut short
    bool headingRow = false;            // row 0 in bold with a rule under it
    Color background = Color::Rgb(0xF0F0F0);
    Color textColor = kBlack;
    bool border = true;
    TablePosition position = TablePosition::TopLeft;
    double fontScale = 1.0;             // relative to the chart's text size
    bool visible = true;
    bool hideWhenPrinting = false;
    // Rows where a section (a heading and its rows) begins, in order. A table
    // that wraps its rows into blocks starts each block at a section, and
    // the rows above the first section stay at the top of the first block;
    // without sections the rows are shared out evenly.
    std::vector<int> sectionStarts;

    void Resize(int rowCount, int columnCount);
    TableCell& Cell(int row, int column) { return cells[static_cast<std::size_t>(row) * columns + column]; }
    const TableCell& Cell(int row, int column) const {
        return cells[static_cast<std::size_t>(row) * columns + column];
    }
    // Ignores cells outside the table.
    void SetText(int row, int column, std::string text);
};

struct XRange {
    double min = 0;
    double max = 0;
};

struct ChartModel {
    std::string title;                       // UTF-8, above the plot
    std::string fontFamily = "Liberation Sans";
    double fontScale = 1.0;                  // 1: the normal text size for the chart's height
    Color foreground = kBlack;               // text, axes, frames
    Color background = kWhite;               // the whole chart
    Color plotBackground = kWhite;
    bool monochrome = false;                 // everything in black on white (printing)
    bool showLegend = false;                 // a row of the labelled traces under the x axis

    XAxis xAxis;
    std::vector<YAxis> axes;
    // Plot areas from top to bottom: each holds the next axesPerArea[i] axes
    // (two axes share one area, each with its own scale: the second one's
    // scale is at the right). Empty: one area per axis.
    std::vector<int> axesPerArea;
    std::vector<double> areaProportions;     // shares of the height; missing ones get an even share

    std::vector<Trace> traces;
    std::vector<RectAnnotation> rects;
    std::vector<LineAnnotation> lines;
    std::vector<TextBoxAnnotation> textBoxes;
    std::vector<HorizontalLine> horizontalLines;
    std::vector<Table> tables;

    std::optional<XRange> zoom;              // the x range the user dragged, when zoomed

    // The axis a trace belongs to by the axes' trace counts; traces past
    // the counted ones go to the last axis. -1 when there is no axis.
    int AxisOfTrace(int trace) const;
    // The x range shown: the zoom when there is one, else the axis's range
    // (0 to 1 when neither is a usable range).
    XRange VisibleX() const;
};

}  // namespace platform::chart
