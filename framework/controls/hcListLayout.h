#pragma once
// The layout of a sortable list kept in the user's settings between runs, in
// the section "ListCtrls", per list name and control id:
//   "<name>-<id>"             the column widths: a block of bytes, i32 count
//                              then count i32 widths, little-endian, stored
//                              as hexadecimal text;
//   "<name>-SortColumn-<id>"  the sorted column, -1 for none;
//   "<name>-SortOrder-<id>"   1 ascending, 0 descending.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/controls/hcSortRows.h"

inline constexpr char kListCtrlsSection[] = "ListCtrls";

// The widths block: count, then the widths.
std::string EncodeColumnWidths(const std::vector<int>& widths);
// The widths of a block that holds exactly columnCount plausible widths;
// nullopt for any other block (another column count, cut short, damaged).
std::optional<std::vector<int>> DecodeColumnWidths(std::string_view block, int columnCount);

void SaveListColumnWidths(std::string_view name, int controlId, const std::vector<int>& widths);
std::optional<std::vector<int>> LoadListColumnWidths(std::string_view name, int controlId, int columnCount);

void SaveListSortState(std::string_view name, int controlId, const hcSortState& state);
// Reads the stored order (when there is one) into state.ascending and the
// stored column (when it is not -1) into state.sortColumn; true when a
// column was stored, so the list sorts by it.
bool LoadListSortState(std::string_view name, int controlId, hcSortState& state);
