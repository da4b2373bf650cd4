#pragma once
// A spreadsheet held in memory in place of a running spreadsheet application:
// an application holds workbooks, a workbook holds worksheets, a worksheet
// holds cells (a UTF-8 text value and a number format) and pictures anchored at
// a cell. A workbook is saved as an .xlsx file (workbook_save.cpp).
// Rows and columns count from 1 (row 1, column 1 is the top-left cell A1).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/xlsx/picture_file.h"

namespace platform::xlsx {

inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxColumn = 16384;
inline constexpr std::size_t kMaxCellCharacters = 32767;
inline constexpr std::size_t kMaxNumberFormatBytes = 127;
inline constexpr char kGeneralFormat[] = "General";
inline constexpr char kTextFormat[] = "@";
// The default cell size in pixels, by which pictures are laid over the grid.
inline constexpr int kDefaultRowHeightPx = 20;
inline constexpr int kDefaultColumnWidthPx = 64;

bool IsCellInSheet(int row, int column);

struct Cell {
    std::string numberFormat = kGeneralFormat;
    std::optional<std::string> value;  // UTF-8; no value: the cell only carries its format
};

// When a picture file was read: its size and last change, to tell at the
// save whether the file still holds the picture.
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file now; size -1 when it cannot be had.
FileStamp StampOf(const std::string& path);

struct Picture {
    std::string sourceFile;  // the file it was inserted from
    FileStamp sourceStamp;   // that file when it was read
    PictureImage image;
    int row = 1;             // cell under the top-left corner
    int column = 1;
    double widthScale = 1.0;
    double heightScale = 1.0;
    double moveLeft = 0.0;   // points from the anchor cell's corner
    double moveTop = 0.0;

    // Each multiplies the current scale; false (nothing changed) for a factor
    // that is not a finite positive number.
    bool ScaleWidth(double factor);
    bool ScaleHeight(double factor);
    // Each moves the picture by points; false for a move that is not finite.
    bool IncrementLeft(double points);
    bool IncrementTop(double points);

    // The shown size in pixels (scale and resolution applied).
    double WidthPx() const;
    double HeightPx() const;
    // The top-left corner in pixels from the sheet's top-left corner on the
    // default grid; a move past the sheet's left or top edge stops at it.
    double LeftPx() const;
    double TopPx() const;
    // The last row the picture covers on the default grid.
    int LastRow() const;
};

class Worksheet {
public:
    using CellMap = std::map<std::pair<int, int>, Cell>;  // by (row, column)

    explicit Worksheet(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // Each returns false and changes nothing for a cell outside the sheet, a
    // text that is not UTF-8 or longer than a cell holds, or an empty or
    // overlong number format.
    bool SetValue(int row, int column, std::string_view utf8Text);
    bool SetNumberFormat(int row, int column, std::string_view format);

    const Cell* FindCell(int row, int column) const;
    const CellMap& Cells() const { return cells_; }

    // Reads the picture file and lays its top-left corner on the cell at its
    // own size. Null, with the reason, for a cell outside the sheet or a file
    // that is not a PNG or BMP picture. The picture stays valid as long as the
    // sheet.
    Picture* InsertPicture(const std::string& file, int row, int column, std::string* reason = nullptr);
    const std::deque<Picture>& Pictures() const { return pictures_; }

private:
    std::string name_;
    CellMap cells_;
    std::deque<Picture> pictures_;
};

class Workbook {
public:
    // A new workbook holds one worksheet, "Sheet1".
    Workbook();

    // Appends a worksheet named "Sheet<n>".
    Worksheet& AddWorksheet();
    int WorksheetCount() const { return static_cast<int>(sheets_.size()); }
    // 1-based; null outside the list.
    Worksheet* GetWorksheet(int index);

    struct SaveOptions {
        bool readOnlyRecommended = false;
    };
    // Writes the workbook as an .xlsx file: into a new file beside the target,
    // renamed over it when complete, so an existing file is replaced only by a
    // whole workbook, keeping its permission bits; a symbolic link is saved
    // through to its file. False, with the reason, when it cannot be written
    // (also for a file the user may not write, or a link to nothing).
    bool SaveAs(const std::string& path, const SaveOptions& options, std::string* reason = nullptr) const;

private:
    std::vector<std::unique_ptr<Worksheet>> sheets_;
};

// The spreadsheet "application": the workbooks opened in it.
class Application {
public:
    // A new workbook of one worksheet.
    Workbook& AddWorkbook();
    int WorkbookCount() const { return static_cast<int>(workbooks_.size()); }

private:
    std::vector<std::unique_ptr<Workbook>> workbooks_;
};

}  // namespace platform::xlsx
