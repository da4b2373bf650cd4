// Saving a workbook as an .xlsx file with libxlsxwriter.

#include <stdlib.h>
#include <xlsxwriter.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/files/replace_target.h"
#include "platform/files/replacement_file.h"
#include "platform/text/cp1252.h"
#include "platform/xlsx/workbook.h"

namespace platform::xlsx {
namespace {

bool Fail(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

// A folder of the saving user's own in the system's temporary folder, where
// the workbook library writes the file (it reopens it by name) and keeps its
// own working files; removed with them when the save ends. Where the system's
// temporary folder is missing or refuses (TMPDIR naming no folder), the folder
// is made beside the target instead.
class PrivateFolder {
public:
    explicit PrivateFolder(const std::filesystem::path& targetFolder) {
        std::error_code error;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        if (error || !Make(temporary / "workbook-XXXXXX")) Make(targetFolder / ".workbook-XXXXXX");
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    bool Make(const std::filesystem::path& pattern) {
        std::string name = pattern.string();
        if (!mkdtemp(name.data())) return false;
        path_ = name;
        return true;
    }

    std::string path_;
};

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

    // A spreadsheet reads "_xHHHH_" in a cell's text as the character of that
    // code, so a text that holds such a run literally has its underscore
    // written as the escape of '_' (_x005F_): "_x0041_" reads back as itself,
    // not as "A". The workbook library escapes control characters itself.
    static std::string EscapedCellText(const std::string& text) {
        auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        std::string escaped;
        escaped.reserve(text.size());
        for (std::size_t at = 0; at < text.size(); ++at) {
            bool escapeRun = text.compare(at, 2, "_x") == 0 && text.size() - at >= 7 && isHex(text[at + 2]) &&
                             isHex(text[at + 3]) && isHex(text[at + 4]) && isHex(text[at + 5]) && text[at + 6] == '_';
            if (escapeRun) escaped += "_x005F";
            escaped += text[at];
        }
        return escaped;
    }

    lxw_error WriteCell(lxw_worksheet* target, lxw_row_t row, lxw_col_t column, const Cell& cell) {
        lxw_format* format = FormatFor(cell.numberFormat);
        if (cell.value)
            return worksheet_write_string(target, row, column, EscapedCellText(*cell.value).c_str(), format);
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

bool WriteXlsx(const std::vector<std::unique_ptr<Worksheet>>& sheets, const std::string& file,
               const std::string& workingFolder, const Workbook::SaveOptions& options, std::string* reason) {
    lxw_workbook_options bookOptions{};
    bookOptions.tmpdir = const_cast<char*>(workingFolder.c_str());
    lxw_workbook* book = workbook_new_opt(file.c_str(), &bookOptions);
    if (!book) return Fail(reason, "cannot start the workbook file " + NameForDisplay(file));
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
    if (!ReplacementTarget(path, target))
        return Fail(reason, "cannot replace " + NameForDisplay(path) + ": not writable");
    // Made first, so that a folder that cannot take the file refuses at once.
    ReplacementFile out(target);
    if (!out.file())
        return Fail(reason, "cannot create a file beside " + NameForDisplay(path) + ": " + std::strerror(errno));
    const PrivateFolder folder(std::filesystem::path(target).parent_path());
    if (folder.path().empty()) return Fail(reason, std::string("cannot make a working folder: ") + std::strerror(errno));
    const std::string written = folder.path() + "/workbook.xlsx";
    if (!WriteXlsx(sheets_, written, folder.path(), options, reason)) return false;
    std::error_code error;
    if (!CopyFileInto(written, out.file(), error))
        return Fail(reason, "cannot replace " + NameForDisplay(path) + ": " + error.message());
    if (!out.Commit()) return Fail(reason, "cannot replace " + NameForDisplay(path) + ": " + std::strerror(errno));
    return true;
}

}  // namespace platform::xlsx
