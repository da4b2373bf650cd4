/*
 * Reads a saved workbook back from disk with a small zip reader and pugixml, for tests to check
 * what a save wrote. ReadZip finds the end record, walks the central directory and inflates each
 * entry. ReadXlsx then loads the shared strings, the style formats and the workbook part, and
 * follows the workbook's relationships to each sheet part. For a sheet with a drawing, it follows
 * the sheet's relationships to the drawing part, and ReadCells and ReadPictures fill a SavedSheet
 * from those parts. An unreadable zip, workbook part or sheet part gives nullopt, while a missing
 * shared strings or styles part only leaves those lists empty.
 */
#include "platform/xlsx/testing/xlsx_reader.h"

#include <zlib.h>

#include <pugixml.hpp>

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

namespace xlsx_testing {
namespace {

// Builds the little-endian value from the last byte back, so bytes 01 02 give 0x0201; the caller
// must make sure all width bytes lie inside b.
std::uint32_t Le(const std::string& b, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// Inflates a raw deflate stream, as zip entries carry it with no zlib header (hence the negative
// window bits), in one call into a buffer of the size the directory gives. Anything but a stream
// that ends and fills exactly size bytes gives nullopt.
std::optional<std::string> Inflate(const std::string& packed, std::size_t size) {
    std::string out(size, '\0');
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || stream.total_out != size) return std::nullopt;
    return out;
}

// The folder part of a zip entry name, with its trailing '/'.
std::string FolderOf(const std::string& part) { return part.substr(0, part.rfind('/') + 1); }

// A relationship target resolved against the folder of the part it belongs to.
std::string Resolve(const std::string& folder, const std::string& target) {
    // A target starting with '/' is taken from the package root. Otherwise '..' drops the last
    // folder, and '.' and empty pieces are skipped: folder "xl/worksheets/" with
    // "../drawings/drawing1.xml" gives "xl/drawings/drawing1.xml".
    if (!target.empty() && target[0] == '/') return target.substr(1);
    std::vector<std::string> parts;
    std::stringstream whole(folder + target);
    for (std::string piece; std::getline(whole, piece, '/');) {
        if (piece == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
    }
    std::string joined;
    for (const std::string& piece : parts) joined += (joined.empty() ? "" : "/") + piece;
    return joined;
}

// The relationships of a part (its "_rels/<name>.rels"), id -> resolved target.
std::map<std::string, std::string> Relationships(const std::map<std::string, std::string>& entries,
                                                 const std::string& part) {
    std::map<std::string, std::string> targets;
    std::string folder = FolderOf(part);
    // For "xl/workbook.xml" the folder is "xl/" and this looks up "xl/_rels/workbook.xml.rels"; a
    // missing or unparsable file gives no relationships.
    auto found = entries.find(folder + "_rels/" + part.substr(folder.size()) + ".rels");
    if (found == entries.end()) return targets;
    pugi::xml_document doc;
    if (!doc.load_string(found->second.c_str())) return targets;
    for (pugi::xml_node rel : doc.child("Relationships").children("Relationship"))
        targets[rel.attribute("Id").value()] = Resolve(folder, rel.attribute("Target").value());
    return targets;
}

// False when the part is absent or does not parse.
bool Load(pugi::xml_document& doc, const std::map<std::string, std::string>& entries, const std::string& part) {
    auto found = entries.find(part);
    // A text of spaces only is a value: keep it.
    return found != entries.end() &&
           doc.load_string(found->second.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single);
}

// A cell text as a spreadsheet reads it: each "_xHHHH_" is the character of
// that code (as UTF-8), so "_x005F_" is a literal '_'.
std::string Unescaped(const std::string& stored) {
    std::string text;
    for (std::size_t at = 0; at < stored.size(); ++at) {
        unsigned code = 0;
        // An escape needs "_x", four hex digits and a closing '_', seven characters in all;
        // "_X0041_" with a capital X and "_x004_" are kept as written.
        bool escape = stored.compare(at, 2, "_x") == 0 && stored.size() - at >= 7 && stored[at + 6] == '_';
        for (std::size_t i = at + 2; escape && i < at + 6; ++i) {
            char c = stored[i];
            escape = std::isxdigit(static_cast<unsigned char>(c)) != 0;
            // (c | 0x20) folds 'A' to 'F' onto lower case; a sum built after escape has turned
            // false is never used.
            code = code * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        if (!escape) {
            text += stored[at];
            continue;
        }
        // Four hex digits reach at most 0xFFFF, so one to three UTF-8 bytes suffice: 0x00E9 gives
        // C3 A9.
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
        // Together with the loop's step this skips all seven characters: "_x005F_x0041_" gives '_'
        // and then reads "x0041_" literally, yielding "_x0041_".
        at += 6;
    }
    return text;
}

// Joins every t element below node, whatever its namespace prefix, so the runs of a rich text read
// as one string, and unescapes the whole.
std::string AllText(pugi::xml_node node) {
    std::string text;
    for (pugi::xpath_node t : node.select_nodes(".//*[local-name()='t']")) text += t.node().text().get();
    return Unescaped(text);
}

// Number formats by cell style index, from the styles part.
std::vector<std::string> CellFormats(const std::map<std::string, std::string>& entries) {
    std::vector<std::string> formats;
    pugi::xml_document doc;
    if (!Load(doc, entries, "xl/styles.xml")) return formats;
    // Ids 0 and 49 are built in and not listed in numFmts; any other unlisted id is labelled
    // "numFmt N" so a test can see which it was.
    std::map<unsigned, std::string> codes = {{0, "General"}, {49, "@"}};
    pugi::xml_node sheet = doc.child("styleSheet");
    for (pugi::xml_node code : sheet.child("numFmts").children("numFmt"))
        codes[code.attribute("numFmtId").as_uint()] = code.attribute("formatCode").value();
    for (pugi::xml_node xf : sheet.child("cellXfs").children("xf")) {
        unsigned id = xf.attribute("numFmtId").as_uint();
        // The position in cellXfs is the style index that a cell's s attribute names.
        formats.push_back(codes.count(id) ? codes[id] : "numFmt " + std::to_string(id));
    }
    return formats;
}

void ReadCells(const pugi::xml_document& doc, const std::vector<std::string>& shared,
               const std::vector<std::string>& formats, SavedSheet& sheet) {
    for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) {
        for (pugi::xml_node c : row.children("c")) {
            SavedCell cell;
            // A cell without s reads as 0, the first style; a style index past the list falls back
            // to "General".
            unsigned style = c.attribute("s").as_uint();
            cell.numberFormat = style < formats.size() ? formats[style] : "General";
            std::string type = c.attribute("t").value();
            if (type == "s") {
                unsigned index = c.child("v").text().as_uint();
                // An out-of-range shared string index leaves the cell without a value.
                cell.hasValue = index < shared.size();
                if (cell.hasValue) cell.text = shared[index];
            } else if (type == "inlineStr") {
                cell.hasValue = true;
                cell.text = AllText(c.child("is"));
            } else if (c.child("v")) {
                cell.hasValue = true;
                cell.text = c.child("v").text().get();
            }
            // A malformed reference lands at (0, 0), and a later cell with the same key replaces
            // the earlier one.
            sheet.cells[ParseCellReference(c.attribute("r").value())] = cell;
        }
    }
}

void ReadPictures(const std::map<std::string, std::string>& entries, const std::string& drawingPart,
                  SavedSheet& sheet) {
    pugi::xml_document doc;
    if (!Load(doc, entries, drawingPart)) return;
    std::map<std::string, std::string> media = Relationships(entries, drawingPart);
    // Every child of the drawing's root is taken as an anchor, and only anchors holding a picture
    // are read; names are matched with the xdr: and a: prefixes as written.
    for (pugi::xml_node anchor : doc.first_child().children()) {
        pugi::xml_node pic = anchor.child("xdr:pic");
        if (!pic) continue;
        SavedPicture picture;
        pugi::xml_node from = anchor.child("xdr:from"), to = anchor.child("xdr:to");
        // Drawing rows and columns are 0-based; adding 1 matches SavedSheet's 1-based cells.
        picture.fromRow = from.child("xdr:row").text().as_int() + 1;
        picture.fromColumn = from.child("xdr:col").text().as_int() + 1;
        picture.fromRowOffset = from.child("xdr:rowOff").text().as_llong();
        picture.fromColumnOffset = from.child("xdr:colOff").text().as_llong();
        picture.toRow = to.child("xdr:row").text().as_int() + 1;
        picture.toColumn = to.child("xdr:col").text().as_int() + 1;
        pugi::xml_node extent = pic.child("xdr:spPr").child("a:xfrm").child("a:ext");
        picture.widthEmu = extent.attribute("cx").as_llong();
        picture.heightEmu = extent.attribute("cy").as_llong();
        // The blip's embed id is looked up in the drawing's relationships; an unknown id yields an
        // empty media name.
        picture.media = media[pic.child("xdr:blipFill").child("a:blip").attribute("r:embed").value()];
        sheet.pictures.push_back(picture);
    }
}

}  // namespace

std::optional<std::map<std::string, std::string>> ReadZip(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // End of central directory: signature, ..., entry count at 10, directory offset at 16.
    constexpr std::size_t kEndSize = 22;
    if (zip.size() < kEndSize) return std::nullopt;
    std::size_t end = zip.size() - kEndSize;
    // The end record sits at the file's end unless an archive comment of at most 0xFFFF bytes
    // follows it, so the search steps back only that far.
    while (Le(zip, end, 4) != 0x06054b50) {
        if (end == 0 || zip.size() - end > kEndSize + 0xFFFF) return std::nullopt;
        --end;
    }
    std::size_t count = Le(zip, end + 10, 2);
    std::size_t at = Le(zip, end + 16, 4);
    std::map<std::string, std::string> entries;
    for (std::size_t i = 0; i < count; ++i) {
        // Central entry: method at 10, packed size at 20, size at 24, name,
        // extra and comment lengths at 28, 30, 32, local header at 42, name at 46.
        if (at + 46 > end || Le(zip, at, 4) != 0x02014b50) return std::nullopt;
        unsigned method = Le(zip, at + 10, 2);
        std::size_t packedSize = Le(zip, at + 20, 4), size = Le(zip, at + 24, 4);
        std::size_t nameLength = Le(zip, at + 28, 2);
        std::size_t skip = nameLength + Le(zip, at + 30, 2) + Le(zip, at + 32, 2);
        std::size_t local = Le(zip, at + 42, 4);
        // The name, extra field and comment must also end before the end record.
        if (at + 46 + skip > end) return std::nullopt;
        std::string name = zip.substr(at + 46, nameLength);
        at += 46 + skip;
        // Local header: name and extra lengths at 26 and 28, data at 30 after them.
        if (local + 30 > zip.size() || Le(zip, local, 4) != 0x04034b50) return std::nullopt;
        // The sizes come from the central entry; the local header gives only where the data
        // starts.
        std::size_t data = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
        // packedSize is compared with what remains rather than added to data, so the check cannot
        // overflow.
        if (data > zip.size() || packedSize > zip.size() - data) return std::nullopt;
        std::string packed = zip.substr(data, packedSize);
        // Method 0 is stored and method 8 is deflate; any other method refuses the whole archive.
        if (method == 0) {
            entries[name] = packed;
        } else if (method == 8) {
            std::optional<std::string> unpacked = Inflate(packed, size);
            if (!unpacked) return std::nullopt;
            entries[name] = *unpacked;
        } else {
            return std::nullopt;
        }
    }
    return entries;
}

// Takes uppercase letters, then digits: "AB3" gives column 1 * 26 + 2 = 28 and row 3. Lowercase
// letters, a '$', trailing text or no digits at all give (0, 0).
std::pair<int, int> ParseCellReference(const std::string& reference) {
    int column = 0, row = 0;
    std::size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i)
        column = column * 26 + (reference[i] - 'A' + 1);
    std::size_t digits = i;
    for (; i < reference.size() && reference[i] >= '0' && reference[i] <= '9'; ++i) row = row * 10 + (reference[i] - '0');
    if (column == 0 || digits == i || i != reference.size()) return {0, 0};
    return {row, column};
}

const SavedCell* SavedSheet::Find(int row, int column) const {
    auto found = cells.find({row, column});
    return found == cells.end() ? nullptr : &found->second;
}

std::string SavedSheet::Text(int row, int column) const {
    const SavedCell* cell = Find(row, column);
    return cell ? cell->text : std::string();
}

::testing::AssertionResult AnchoredAt(const SavedPicture& picture, int row, int column, int widthPx, int heightPx) {
    // 9525 EMU a pixel is 914400 EMU an inch at 96 pixels an inch. The picture must start exactly
    // on the cell's corner, with both offsets 0.
    constexpr std::int64_t kEmuPerPixel = 9525;
    if (picture.fromRow == row && picture.fromColumn == column && picture.fromRowOffset == 0 &&
        picture.fromColumnOffset == 0 && picture.widthEmu == widthPx * kEmuPerPixel &&
        picture.heightEmu == heightPx * kEmuPerPixel)
        return ::testing::AssertionSuccess();
    // The message names the media part and the anchor found, so a failing test shows where the
    // picture lies.
    return ::testing::AssertionFailure()
           << picture.media << " lies at row " << picture.fromRow << " (+" << picture.fromRowOffset << " EMU), column "
           << picture.fromColumn << " (+" << picture.fromColumnOffset << " EMU), " << picture.widthEmu << " x "
           << picture.heightEmu << " EMU";
}

std::optional<SavedWorkbook> ReadXlsx(const std::string& path) {
    std::optional<std::map<std::string, std::string>> entries = ReadZip(path);
    if (!entries) return std::nullopt;
    SavedWorkbook workbook;
    workbook.entries = std::move(*entries);

    std::vector<std::string> shared;
    pugi::xml_document strings;
    // Shared strings are optional; without the part, every cell of type s reads as having no
    // value.
    if (Load(strings, workbook.entries, "xl/sharedStrings.xml"))
        for (pugi::xml_node si : strings.child("sst").children("si")) shared.push_back(AllText(si));
    std::vector<std::string> formats = CellFormats(workbook.entries);

    pugi::xml_document book;
    if (!Load(book, workbook.entries, "xl/workbook.xml")) return std::nullopt;
    std::map<std::string, std::string> sheetParts = Relationships(workbook.entries, "xl/workbook.xml");
    for (pugi::xml_node entry : book.child("workbook").child("sheets").children("sheet")) {
        SavedSheet sheet;
        sheet.name = entry.attribute("name").value();
        // Each sheet is found through the workbook's relationships by its r:id; a missing id gives
        // an empty part name, which then fails to load and ends the read.
        std::string part = sheetParts[entry.attribute("r:id").value()];
        pugi::xml_document doc;
        if (!Load(doc, workbook.entries, part)) return std::nullopt;
        ReadCells(doc, shared, formats, sheet);
        pugi::xml_node drawing = doc.child("worksheet").child("drawing");
        if (drawing) {
            std::map<std::string, std::string> related = Relationships(workbook.entries, part);
            // The drawing's r:id is resolved through the sheet part's own relationships, not the
            // workbook's.
            ReadPictures(workbook.entries, related[drawing.attribute("r:id").value()], sheet);
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    return workbook;
}

}  // namespace xlsx_testing
