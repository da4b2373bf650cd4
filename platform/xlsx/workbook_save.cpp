// Saving a workbook as an .xlsx file with libxlsxwriter.

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/files/replace_target.h"
#include "platform/xlsx/workbook.h"

namespace platform::xlsx {
namespace {

bool Fail(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

// Creates an empty file of a fresh name beside the target, so the rename that
// completes the save stays within one file system.
bool CreateSiblingFile(const std::string& target, std::string& sibling, std::string* reason) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        sibling = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        int fd = open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            return true;
        }
        if (errno != EEXIST) break;
    }
    return Fail(reason, "cannot create a file beside " + target + ": " + std::strerror(errno));
}

class XlsxWriter {
public:
    explicit XlsxWriter(lxw_workbook* book) : book_(book) {}

    lxw_error WriteSheet(const Worksheet& sheet) {
        lxw_worksheet* target = workbook_add_worksheet(book_, sheet.Name().c_str());
        if (!target) return LXW_ERROR_MEMORY_MALLOC_FAILED;
        for (const auto& [place, cell] : sheet.Cells()) {
            lxw_error error = WriteCell(target, place.first - 1, place.second - 1, cell);
            if (error != LXW_NO_ERROR) return error;
        }
        for (const Picture& picture : sheet.Pictures()) {
            lxw_error error = WritePicture(target, picture);
            if (error != LXW_NO_ERROR) return error;
        }
        return LXW_NO_ERROR;
    }

private:
    // One format object for each number format used; none for General.
    lxw_format* FormatFor(const std::string& numberFormat) {
        if (numberFormat == kGeneralFormat) return nullptr;
        lxw_format*& format = formats_[numberFormat];
        if (!format) {
            format = workbook_add_format(book_);
            format_set_num_format(format, numberFormat.c_str());
        }
        return format;
    }

    lxw_error WriteCell(lxw_worksheet* target, lxw_row_t row, lxw_col_t column, const Cell& cell) {
        lxw_format* format = FormatFor(cell.numberFormat);
        if (cell.value) return worksheet_write_string(target, row, column, cell.value->c_str(), format);
        if (format) return worksheet_write_blank(target, row, column, format);
        return LXW_NO_ERROR;
    }

    // The writer takes the anchor as a cell and a pixel offset into it; the
    // offset is the picture's position on the default grid less the cell's.
    static lxw_error WritePicture(lxw_worksheet* target, const Picture& picture) {
        double left = picture.LeftPx(), top = picture.TopPx();
        auto column = static_cast<lxw_col_t>(left / kDefaultColumnWidthPx);
        auto row = static_cast<lxw_row_t>(top / kDefaultRowHeightPx);
        lxw_image_options options{};
        options.x_offset = static_cast<std::int32_t>(std::lround(left - double(column) * kDefaultColumnWidthPx));
        options.y_offset = static_cast<std::int32_t>(std::lround(top - double(row) * kDefaultRowHeightPx));
        options.x_scale = picture.widthScale;
        options.y_scale = picture.heightScale;
        // A file that still holds the picture as read is copied into the
        // workbook from where it is; the writer would first copy the bytes
        // to a file of its own. No description, as for the bytes.
        if (picture.image.asStored && picture.sourceStamp.size >= 0 &&
            StampOf(picture.sourceFile) == picture.sourceStamp) {
            static char noDescription[] = "";
            options.description = noDescription;
            return worksheet_insert_image_opt(target, row, column, picture.sourceFile.c_str(), &options);
        }
        const auto& bytes = picture.image.bytes;
        return worksheet_insert_image_buffer_opt(target, row, column, bytes.data(), bytes.size(), &options);
    }

    lxw_workbook* book_;
    std::map<std::string, lxw_format*> formats_;
};

bool WriteXlsx(const std::vector<std::unique_ptr<Worksheet>>& sheets, const std::string& file, const Workbook::SaveOptions& options,
               std::string* reason) {
    lxw_workbook* book = workbook_new(file.c_str());
    if (!book) return Fail(reason, "cannot start the workbook file " + file);
    if (options.readOnlyRecommended) workbook_read_only_recommended(book);
    XlsxWriter writer(book);
    lxw_error error = LXW_NO_ERROR;
    for (const auto& sheet : sheets) {
        error = writer.WriteSheet(*sheet);
        if (error != LXW_NO_ERROR) break;
    }
    lxw_error closed = workbook_close(book);  // writes the file and frees the workbook
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) return Fail(reason, std::string("cannot write the workbook: ") + lxw_strerror(error));
    return true;
}

}  // namespace

bool Workbook::SaveAs(const std::string& path, const SaveOptions& options, std::string* reason) const {
    if (path.empty()) return Fail(reason, "no file name");
    // A link is saved through to its file; a file the user may not write is left alone.
    std::string target;
    if (!ReplacementTarget(path, target)) return Fail(reason, "cannot replace " + path + ": not writable");
    std::string sibling;
    if (!CreateSiblingFile(target, sibling, reason)) return false;
    bool saved = WriteXlsx(sheets_, sibling, options, reason);
    if (saved) KeepPermissions(target, sibling);
    if (saved && std::rename(sibling.c_str(), target.c_str()) != 0)
        saved = Fail(reason, "cannot replace " + path + ": " + std::strerror(errno));
    if (!saved) std::remove(sibling.c_str());
    return saved;
}

}  // namespace platform::xlsx
