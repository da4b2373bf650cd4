#pragma once
// The report-style list of the browser and transfer dialogs: columns from one
// layout text, rows from texts or TAB-separated lines, sorting by a click on a
// column heading (whole numbers, dates or text, found from the cell texts),
// the sort arrow in the heading, and the column widths and sort state kept in
// the user's settings between runs (hcListLayout.h).
//
// The list is virtual: the rows live here as SortRow records and the control
// draws them from there, so a sort reorders the records and keeps the
// selection with its rows.

#include <string>
#include <vector>

#include <wx/listctrl.h>

#include "framework/controls/hcSortRows.h"

class CSortListCtrl;

// The list's heading: the arrow of the sorted column (drawn by the platform's
// heading renderer) and the column widths as one block.
class CSortHeaderCtrl {
public:
    explicit CSortHeaderCtrl(CSortListCtrl& list) : list_(list) {}

    int sortColumn = -1;
    int ascending = 1;

    // Stores both and shows the arrow on that column.
    void SetSortArrow(int column, int ascending);
    // The widths of the list's columns, in order.
    std::vector<int> StoreWidths() const;
    // Applies widths when there is one per column; otherwise nothing.
    void LoadWidths(const std::vector<int>& widths);

private:
    CSortListCtrl& list_;
};

class CSortListCtrl : public wxListCtrl {
public:
    CSortListCtrl(wxWindow* parent, wxWindowID id, long extraStyle = 0);

    CSortHeaderCtrl header{*this};
    int columnCount = 0;
    int sortColumn = -1;
    int ascending = 1;
    std::string profileName;  // the list's name in the settings

    // Appends the columns of a layout text ("Test,20;Date,150"); false when a
    // column could not be added.
    bool SetHeadings(const std::string& headings);
    // Appends a row of exactly columnCount texts (missing ones are empty);
    // returns its index.
    int AddItem(const std::vector<std::string>& texts);
    // The same from a TAB-separated line.
    int AddItemFromLine(const std::string& line);
    // The row's user data (kNotAnEntry marks rows that are not entries);
    // false when there is no such row.
    bool SetItemData(long row, int value);
    int GetItemData(long row) const;
    // The row's image in the small image list; false when there is no such row.
    bool SetItemImage(long row, int image);
    // The row's cell text; empty outside the list.
    std::string GetCellText(long row, int column) const;
    bool DeleteAllItems();
    // The first selected row, -1 when none.
    int GetSelectedItem() const;
    // All selected rows, in list order.
    std::vector<int> GetSelectedItems() const;
    void SelectOnly(long row);
    void DeselectAll();

    // Sorts by sortColumn in the current direction (after a fill). Until a
    // stored layout was loaded or the user sized a column, the columns first
    // widen to show their values (FitColumnsToRows).
    void SortItems();
    // Widens each column to its widest value among the first rows, unless
    // the layout is the stored one or the user's.
    void FitColumnsToRows();
    // A click on a heading: toggles or starts the sort by that column.
    void SortByColumnClick(int column);

    void LoadColumnWidths();
    void SaveColumnWidths();
    void LoadSortState();
    void SaveSortState();

    const std::vector<SortRow>& Rows() const { return rows_; }

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;

private:
    void OnColumnClick(wxListEvent& event);
    int TextWidth(const std::string& text) const;
    bool ValidRow(long row) const { return row >= 0 && static_cast<std::size_t>(row) < rows_.size(); }

    std::vector<SortRow> rows_;
    bool layoutKept_ = false;  // stored widths loaded, or a column sized by the user
};
