/*
 * The in-memory spreadsheet: cells are validated and created on first write in a map keyed by
 * (row, column), and pictures are read from disk and laid over a grid of default-sized cells.
 * Picture geometry turns moves in points into pixels and applies scale and resolution only when it
 * is read. Each insert stamps the file before and after reading it, so a later step can tell
 * whether the file changed. Workbooks and sheets are held through unique_ptr, so returned
 * references survive later additions.
 */
#include "platform/xlsx/workbook.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "platform/text/cp1252.h"

namespace platform::xlsx {
namespace {

// 96 pixels and 72 points make an inch, so 15 points are 20 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// Counts the bytes that are not continuation bytes (10xxxxxx), so "ü" (C3 BC) counts as 1. This is
// only meaningful for valid UTF-8, which callers check first.
std::size_t CountCodePoints(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Refuses NaN, infinity, zero and negative factors.
bool IsPositiveFactor(double factor) { return std::isfinite(factor) && factor > 0.0; }

}  // namespace

bool IsCellInSheet(int row, int column) {
    return row >= 1 && row <= kMaxRow && column >= 1 && column <= kMaxColumn;
}

bool Picture::ScaleWidth(double factor) {
    if (!IsPositiveFactor(factor)) return false;
    // The factor multiplies, so scaling by 1.5 twice gives 2.25.
    widthScale *= factor;
    return true;
}

bool Picture::ScaleHeight(double factor) {
    if (!IsPositiveFactor(factor)) return false;
    heightScale *= factor;
    return true;
}

bool Picture::IncrementLeft(double points) {
    if (!std::isfinite(points)) return false;
    // Moves add up without a limit; the clamp at the sheet edge is applied only in LeftPx and
    // TopPx, so moving -1000 and then +1000 returns the picture to where it was.
    moveLeft += points;
    return true;
}

bool Picture::IncrementTop(double points) {
    if (!std::isfinite(points)) return false;
    moveTop += points;
    return true;
}

// The size is brought to 96 dpi, so 72 px at 72 dpi shows as 96 px.
double Picture::WidthPx() const { return image.widthPx * widthScale * 96.0 / image.dpiX; }
double Picture::HeightPx() const { return image.heightPx * heightScale * 96.0 / image.dpiY; }

double Picture::LeftPx() const {
    // Column 1 starts at 0 and column c starts at (c-1)*64; the move in points is added as pixels.
    return std::max(0.0, (column - 1.0) * kDefaultColumnWidthPx + moveLeft * kPixelsPerPoint);
}
double Picture::TopPx() const { return std::max(0.0, (row - 1.0) * kDefaultRowHeightPx + moveTop * kPixelsPerPoint); }

// Rounding the bottom edge up gives the row it ends in, for example 2120/20 gives 106.
int Picture::LastRow() const { return static_cast<int>(std::ceil((TopPx() + HeightPx()) / kDefaultRowHeightPx)); }

bool Worksheet::SetValue(int row, int column, std::string_view utf8Text) {
    // UTF-8 is checked before counting, as CountCodePoints needs it.
    if (!IsCellInSheet(row, column) || !IsValidUtf8(utf8Text) || CountCodePoints(utf8Text) > kMaxCellCharacters)
        return false;
    // operator[] creates a missing cell with General; an existing cell keeps its format.
    cells_[{row, column}].value = std::string(utf8Text);
    return true;
}

bool Worksheet::SetNumberFormat(int row, int column, std::string_view format) {
    if (!IsCellInSheet(row, column) || format.empty() || format.size() > kMaxNumberFormatBytes ||
        !IsValidUtf8(format))
        return false;
    cells_[{row, column}].numberFormat = std::string(format);
    return true;
}

const Cell* Worksheet::FindCell(int row, int column) const {
    auto found = cells_.find({row, column});
    // A std::map does not move existing nodes on insert, so the pointer survives later Set calls.
    return found == cells_.end() ? nullptr : &found->second;
}

FileStamp StampOf(const std::string& path) {
    struct stat info {};
    // A failed stat or a non-regular file gives the default stamp, size -1.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return {static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

Picture* Worksheet::InsertPicture(const std::string& file, int row, int column, std::string* reason) {
    if (!IsCellInSheet(row, column)) {
        if (reason) *reason = "cell outside the sheet";
        return nullptr;
    }
    // The stamp is taken before the read and again after it; if they differ, sourceStamp stays at
    // size -1.
    const FileStamp before = StampOf(file);
    std::optional<PictureImage> image = ReadPictureFile(file, reason);
    if (!image) return nullptr;
    // The picture is added only after a successful read, so a refusal leaves none behind.
    Picture& picture = pictures_.emplace_back();
    picture.sourceFile = file;
    // A file that changed while it was read has no stamp: the bytes read are saved.
    if (StampOf(file) == before) picture.sourceStamp = before;
    picture.image = std::move(*image);
    picture.row = row;
    picture.column = column;
    return &picture;
}

// Every workbook starts with Sheet1.
Workbook::Workbook() { AddWorksheet(); }

Worksheet& Workbook::AddWorksheet() {
    sheets_.push_back(std::make_unique<Worksheet>("Sheet" + std::to_string(sheets_.size() + 1)));
    return *sheets_.back();
}

Worksheet* Workbook::GetWorksheet(int index) {
    // Converts the 1-based index to a 0-based one after the range check.
    if (index < 1 || index > WorksheetCount()) return nullptr;
    return sheets_[static_cast<std::size_t>(index - 1)].get();
}

Workbook& Application::AddWorkbook() {
    // The unique_ptr keeps the returned reference valid as the vector grows.
    workbooks_.push_back(std::make_unique<Workbook>());
    return *workbooks_.back();
}

}  // namespace platform::xlsx
