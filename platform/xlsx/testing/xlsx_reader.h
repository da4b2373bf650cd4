#pragma once
// Reads a saved .xlsx file back for tests: the zip entries, each worksheet's
// cells with their texts and number formats, and its pictures with their
// anchors as the drawing part records them.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace xlsx_testing {

// Every entry of a zip archive (stored or deflated), by name. Nullopt when the
// file is not a readable zip archive.
std::optional<std::map<std::string, std::string>> ReadZip(const std::string& path);

struct SavedCell {
    std::string text;          // the shared string or inline value; empty for a blank cell
    bool hasValue = false;
    std::string numberFormat;  // "General", "@", or the format code
};

struct SavedPicture {
    std::string media;         // the part holding the picture, e.g. "xl/media/image1.png"
    // The corners as cells (1-based) and offsets into them (EMU).
    int fromRow = 0, fromColumn = 0;
    std::int64_t fromRowOffset = 0, fromColumnOffset = 0;
    int toRow = 0, toColumn = 0;
    std::int64_t widthEmu = 0, heightEmu = 0;  // the shown size (9525 EMU a pixel)
};

struct SavedSheet {
    std::string name;
    std::map<std::pair<int, int>, SavedCell> cells;  // by (row, column)
    std::vector<SavedPicture> pictures;

    const SavedCell* Find(int row, int column) const;
    // The text of a cell; empty when the cell has none.
    std::string Text(int row, int column) const;
};

struct SavedWorkbook {
    std::map<std::string, std::string> entries;
    std::vector<SavedSheet> sheets;
};

// Success when the picture's top-left corner lies exactly on the corner of the
// cell and its shown size is the given one in pixels.
::testing::AssertionResult AnchoredAt(const SavedPicture& picture, int row, int column, int widthPx, int heightPx);

// Nullopt when the file is not a workbook this reader understands.
std::optional<SavedWorkbook> ReadXlsx(const std::string& path);

// "B12" -> (12, 2); (0, 0) for a malformed reference.
std::pair<int, int> ParseCellReference(const std::string& reference);

}  // namespace xlsx_testing
