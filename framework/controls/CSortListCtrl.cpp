#include "framework/controls/CSortListCtrl.h"

#include <algorithm>

#include "framework/controls/hcListLayout.h"
#include "platform/text/cp1252.h"

void CSortHeaderCtrl::SetSortArrow(int column, int ascendingOrder) {
    sortColumn = column;
    ascending = ascendingOrder;
    if (column >= 0 && column < list_.GetColumnCount()) list_.ShowSortIndicator(column, ascendingOrder != 0);
}

std::vector<int> CSortHeaderCtrl::StoreWidths() const {
    std::vector<int> widths;
    for (int i = 0; i < list_.GetColumnCount(); ++i) widths.push_back(list_.GetColumnWidth(i));
    return widths;
}

void CSortHeaderCtrl::LoadWidths(const std::vector<int>& widths) {
    if (static_cast<int>(widths.size()) != list_.GetColumnCount()) return;
    for (std::size_t i = 0; i < widths.size(); ++i) list_.SetColumnWidth(static_cast<long>(i), widths[i]);
}

CSortListCtrl::CSortListCtrl(wxWindow* parent, wxWindowID id, long extraStyle)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_SUNKEN | extraStyle) {
    Bind(wxEVT_LIST_COL_CLICK, &CSortListCtrl::OnColumnClick, this);
    // A column the user sized keeps its width.
    Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& event) {
        event.Skip();
        layoutKept_ = true;
    });
}

namespace {

// Room beside a text: the cell margins, and in a heading the sort arrow.
constexpr int kCellMargin = 16;
constexpr int kHeadingArrowRoom = 16;
constexpr int kImageRoom = 20;
// Values wider than this do not widen their column any further.
constexpr int kWidestFittedValue = 320;
// The rows measured for a typical value.
constexpr std::size_t kRowsMeasured = 200;

}  // namespace

int CSortListCtrl::TextWidth(const std::string& text) const {
    return GetTextExtent(wxString::FromUTF8(platform::NameForDisplay(text))).GetWidth();
}

void CSortListCtrl::FitColumnsToRows() {
    if (layoutKept_) return;
    const bool hasImages = GetImageList(wxIMAGE_LIST_SMALL) != nullptr;
    for (int column = 0; column < columnCount; ++column) {
        int widest = 0;
        for (std::size_t row = 0; row < rows_.size() && row < kRowsMeasured; ++row)
            widest = std::max(widest, TextWidth(rows_[row].texts[static_cast<std::size_t>(column)]));
        widest = std::min(widest, kWidestFittedValue) + kCellMargin + (column == 0 && hasImages ? kImageRoom : 0);
        if (widest > GetColumnWidth(column)) SetColumnWidth(column, widest);
    }
}

bool CSortListCtrl::SetHeadings(const std::string& headings) {
    for (const hcColumnDef& column : ParseHeadings(headings)) {
        // Without a stored layout a column is at least as wide as its heading.
        const int width = std::max(column.width, TextWidth(column.heading) + kCellMargin + kHeadingArrowRoom);
        const long at = AppendColumn(wxString::FromUTF8(platform::ToDisplayText(column.heading)),
                                     wxLIST_FORMAT_LEFT, width);
        if (at < 0) return false;
        ++columnCount;
        for (SortRow& row : rows_) row.texts.resize(static_cast<std::size_t>(columnCount));
    }
    return true;
}

int CSortListCtrl::AddItem(const std::vector<std::string>& texts) {
    SortRow row;
    row.texts = texts;
    row.texts.resize(static_cast<std::size_t>(columnCount));
    rows_.push_back(std::move(row));
    SetItemCount(static_cast<long>(rows_.size()));
    return static_cast<int>(rows_.size()) - 1;
}

int CSortListCtrl::AddItemFromLine(const std::string& line) {
    rows_.push_back(MakeSortRowFromLine(line.c_str(), columnCount));
    SetItemCount(static_cast<long>(rows_.size()));
    return static_cast<int>(rows_.size()) - 1;
}

bool CSortListCtrl::SetItemData(long row, int value) {
    if (!ValidRow(row)) return false;
    rows_[static_cast<std::size_t>(row)].userData = value;
    return true;
}

int CSortListCtrl::GetItemData(long row) const {
    return ValidRow(row) ? rows_[static_cast<std::size_t>(row)].userData : 0;
}

bool CSortListCtrl::SetItemImage(long row, int image) {
    if (!ValidRow(row)) return false;
    rows_[static_cast<std::size_t>(row)].image = image;
    RefreshItem(row);
    return true;
}

std::string CSortListCtrl::GetCellText(long row, int column) const {
    if (!ValidRow(row) || column < 0 || column >= columnCount) return {};
    return rows_[static_cast<std::size_t>(row)].texts[static_cast<std::size_t>(column)];
}

bool CSortListCtrl::DeleteAllItems() {
    DeselectAll();
    rows_.clear();
    SetItemCount(0);
    Refresh();
    return true;
}

int CSortListCtrl::GetSelectedItem() const {
    return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

std::vector<int> CSortListCtrl::GetSelectedItems() const {
    std::vector<int> selected;
    for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(static_cast<int>(i));
    return selected;
}

void CSortListCtrl::SelectOnly(long row) {
    DeselectAll();
    if (!ValidRow(row)) return;
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
}

void CSortListCtrl::DeselectAll() {
    for (int row : GetSelectedItems()) SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void CSortListCtrl::SortItems() {
    FitColumnsToRows();
    if (sortColumn < 0 || sortColumn >= columnCount || rows_.empty()) return;
    const std::vector<int> selected = GetSelectedItems();
    std::vector<bool> wasSelected(rows_.size(), false);
    for (int row : selected) wasSelected[static_cast<std::size_t>(row)] = true;
    DeselectAll();

    const std::vector<int> order = SortRowOrder(rows_, sortColumn, ascending != 0);
    std::vector<SortRow> sorted;
    sorted.reserve(rows_.size());
    for (int from : order) sorted.push_back(std::move(rows_[static_cast<std::size_t>(from)]));
    rows_ = std::move(sorted);
    for (std::size_t to = 0; to < order.size(); ++to)
        if (wasSelected[static_cast<std::size_t>(order[to])]) SetItemState(static_cast<long>(to), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Refresh();
}

void CSortListCtrl::SortByColumnClick(int column) {
    if (column < 0 || column >= columnCount) return;
    hcSortState state{sortColumn, ascending};
    state.Click(column);
    sortColumn = state.sortColumn;
    ascending = state.ascending;
    header.SetSortArrow(sortColumn, ascending);
    SortItems();
}

void CSortListCtrl::OnColumnClick(wxListEvent& event) { SortByColumnClick(event.GetColumn()); }

void CSortListCtrl::LoadColumnWidths() {
    if (auto widths = LoadListColumnWidths(profileName, GetId(), GetColumnCount())) {
        header.LoadWidths(*widths);
        layoutKept_ = true;
    }
}

// Only a layout someone chose is kept: widths the user never changed would
// pin the columns at what an empty or short listing gave them, and later
// fillings could not widen them to their values. A list that never got its
// columns (its dialog stopped early) keeps the layout saved before.
void CSortListCtrl::SaveColumnWidths() {
    if (columnCount > 0 && layoutKept_) SaveListColumnWidths(profileName, GetId(), header.StoreWidths());
}

void CSortListCtrl::LoadSortState() {
    hcSortState state{sortColumn, ascending};
    const bool sorted = LoadListSortState(profileName, GetId(), state);
    ascending = state.ascending;
    // A stored column that this list does not have is left alone.
    if (!sorted || state.sortColumn < 0 || state.sortColumn >= columnCount) return;
    sortColumn = state.sortColumn;
    header.SetSortArrow(sortColumn, ascending);
    SortItems();
}

void CSortListCtrl::SaveSortState() {
    if (columnCount > 0) SaveListSortState(profileName, GetId(), hcSortState{sortColumn, ascending});
}

// A cell holds what its row was given (a folder row its name's own bytes, so
// that entering it reaches the folder); it is drawn by the one name
// conversion, so a TAB or CR shows as its mark, not raw in a one-line cell.
wxString CSortListCtrl::OnGetItemText(long item, long column) const {
    return wxString::FromUTF8(platform::NameForDisplay(GetCellText(item, static_cast<int>(column))));
}

int CSortListCtrl::OnGetItemImage(long item) const {
    return ValidRow(item) ? rows_[static_cast<std::size_t>(item)].image : -1;
}
