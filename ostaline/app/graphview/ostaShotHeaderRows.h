#pragma once
// What the shot-header grid beside the graph shows: its groups and rows,
// built from a test's record, plan and analysis, and the column layout of the
// rows whose value is drawn as several text columns. The grid window
// (ostaPropList) only draws what is built here; nothing typed into it is
// read back.
//
// Texts are UTF-8: the record's Windows-1252 texts converted, the file name
// as the file system gives it (NameForDisplay).

#include <functional>
#include <string>
#include <vector>

#include "ostaline/records/record/ShotResults.h"

class ostaTest;

// One row. A row with a column layout is drawn as tab-separated text columns
// (heading rows shaded grey); one without is a plain text row.
struct ShotHeaderRow {
    std::string name;
    std::string value;
    std::string columnLayout;
    bool shaded = false;
};

struct ShotHeaderGroup {
    std::string name;
    bool collapsed = false;
    std::vector<ShotHeaderRow> rows;
};

// Every group, in order, for a test whose file is named title (its bytes or
// its UTF-8 title). results
// is the analysis shown (an overlay shows its first shot's with its own plan).
std::vector<ShotHeaderGroup> BuildShotHeaderRows(const std::string& title, const ostaTest& test,
                                                 const ShotResults& results);

// One column of a column layout "start,width,align;..." (percent of the cell).
enum ColumnAlignment : int { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
struct PropColumn {
    int startPercent = 0;
    int widthPercent = 0;
    int alignment = kAlignLeft;
};
inline constexpr int kMaxPropColumns = 20;

// The entries of the layout, at most kMaxPropColumns: "C" centres, "R" aligns
// right, anything else left.
std::vector<PropColumn> ParseColumnLayout(const std::string& layout);

// A value's tab-separated texts placed in the columns of a cell from left to
// right (pixels); texts beyond the last column are not placed. A text may show
// from visibleLeft on: the gap before its column (from the previous column's
// right edge, or the cell's left) takes a right-aligned text a little wider
// than its column, such as "not found" in a narrow grid. Given textWidth, a
// text wider than that room (less a space after the text before it) is cut
// to end in an ellipsis, so that a cut text never runs into its neighbour.
struct PlacedColumnText {
    std::string text;
    int left = 0;
    int right = 0;
    int alignment = kAlignLeft;
    int visibleLeft = 0;
};
std::vector<PlacedColumnText> PlaceColumnTexts(const std::string& value, const std::vector<PropColumn>& columns,
                                               int cellLeft, int cellRight,
                                               const std::function<int(const std::string&)>& textWidth = {});

// The least cell width, in pixels, at which each of the value's texts fits
// its column; textWidth gives a text's width in pixels.
int CellWidthToFit(const std::string& value, const std::vector<PropColumn>& columns,
                   const std::function<int(const std::string&)>& textWidth);

// Where the grid's name column ends, in pixels: 30 % of the grid, or more
// when the names need it; but a grid too narrow for both narrows the names
// first, so that the values (which need valuesWidth) are never cut.
int NameColumnWidth(int clientWidth, int labelsWidth, int valuesWidth);
