#pragma once
// The rows of a sortable list and how they sort, without any window: the
// column layout text of CSortListCtrl::SetHeadings, the row records with
// their sort keys, the heading-click rule and the comparison of two rows by
// the kind of text in the sorted column (whole numbers, dates, text).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The user data of rows that are not entries (the browsers' folder rows):
// they stay ahead of the entries whatever the order.
inline constexpr int kNotAnEntry = -1;

// One row: its cell texts (also its sort keys), the owner's data and image.
struct SortRow {
    std::vector<std::string> texts;  // one per column
    int userData = 0;
    int image = -1;                  // index in the list's image list; -1 none
};

struct hcColumnDef {
    std::string heading;
    int width = 0;
};

// "Test,20;Date,150;Type,100": heading,width pairs separated by ';'. The
// width is the leading decimal number after the comma (0 when none). A pair
// without a comma ends the list ("A" gives no column).
std::vector<hcColumnDef> ParseHeadings(std::string_view headings);

// A row of columnCount cells from one TAB-separated line: token i goes to
// column i; missing tokens leave their cells empty, extra ones are dropped.
SortRow MakeSortRowFromLine(const char* line, int columnCount);

// The sort of a list: its column (-1 none) and direction.
struct hcSortState {
    int sortColumn = -1;
    int ascending = 1;
    // A click on a heading: the same column turns the direction round, another
    // column sorts ascending.
    void Click(int column);
};

// A text such as "12/31/20" or "01/02/2021 10:30:00 PM" (month/day/year in
// the US form, a two-figure year 00-29 meaning 20xx, else 19xx) as days since
// 1899-12-30; nullopt when it is no valid date and time.
std::optional<double> ParseListDate(std::string_view text);

// The browsers' ".." row (a folder row named ".."): always the top row.
bool IsParentFolderRow(const SortRow& row);

// <0 when a goes before b, >0 when after, 0 when equal, for the sort by
// column in the given direction:
//  0. the ".." row goes before every other row;
//  1. when either row is kNotAnEntry, an empty key of a puts a first, else an
//     empty key of b puts b first (the same in both directions);
//  2. a key of a that is empty or all figures: the leading whole numbers;
//  3. both keys starting "nn/nn/nn": as dates; values less than half a
//     second apart are equal, and a date that does not parse sorts after;
//  4. else text, ignoring case first and then putting lower case first.
int CompareSortRows(const SortRow& a, const SortRow& b, int column, bool ascending);

// The rows' indexes in sorted order. The sort is stable and stays within
// bounds whatever the comparison answers (rule 3 is not symmetric for dates
// that do not parse).
std::vector<int> SortRowOrder(const std::vector<SortRow>& rows, int column, bool ascending);
