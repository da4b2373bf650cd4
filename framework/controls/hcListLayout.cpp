/*
 * Keeps a sortable list's column widths and sort state in the settings store, in the section
 * kListCtrlsSection, under entry names built from the list name and control id. The widths are
 * encoded as a little-endian byte block, turned into hexadecimal text and written as a string.
 * Loading reverses each step, and any failed step gives nullopt, so the list keeps its own widths.
 * The sort state is two separate integer entries.
 */
#include "framework/controls/hcListLayout.h"

#include <cstdint>

#include "platform/settings/settings_store.h"

namespace {

// Widths beyond this are no widths a list was ever given: the block is damaged.
constexpr int kMaxColumnWidth = 100000;
// A column count above this is refused before the size check multiplies it by four.
constexpr int kMaxColumns = 1000;

// Joins the parts in order: name "Files", what "-SortColumn-" and id 12 give
// "Files-SortColumn-12".
std::string EntryName(std::string_view name, const char* what, int controlId) {
    return std::string(name) + what + std::to_string(controlId);
}

// Writes the two's-complement bits lowest byte first: 300 (0x12C) gives the bytes 2C 01 00 00.
void AppendI32(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

// Reverses AppendI32 by starting at the highest byte and shifting in each lower one; the caller
// must have checked that four bytes exist from at.
std::int32_t ReadI32(std::string_view bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(u);
}

// Upper-case digits, high nibble first, so the byte 0x2C becomes "2C" and the text is twice the
// block's length.
std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char b : bytes) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0xF]);
    }
    return hex;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// An odd length or any character that is not a hex digit rejects the whole text. An empty text
// gives an empty block, which DecodeColumnWidths then refuses as shorter than four bytes.
std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return bytes;
}

}  // namespace

// Widths {120, 80} give 12 bytes: 02 00 00 00, 78 00 00 00, 50 00 00 00.
std::string EncodeColumnWidths(const std::vector<int>& widths) {
    std::string block;
    AppendI32(block, static_cast<std::int32_t>(widths.size()));
    for (int w : widths) AppendI32(block, w);
    return block;
}

std::optional<std::vector<int>> DecodeColumnWidths(std::string_view block, int columnCount) {
    if (block.size() < 4 || columnCount < 0 || columnCount > kMaxColumns) return std::nullopt;
    // A block saved for another set of columns is ignored rather than applied in part.
    if (ReadI32(block, 0) != columnCount) return std::nullopt;
    // Trailing bytes are refused too: three columns need exactly 16 bytes.
    if (block.size() != 4 + 4 * static_cast<std::size_t>(columnCount)) return std::nullopt;
    std::vector<int> widths;
    for (int i = 0; i < columnCount; ++i) {
        const std::int32_t w = ReadI32(block, 4 + 4 * static_cast<std::size_t>(i));
        // One negative or oversized width rejects the whole block, not just that column.
        if (w < 0 || w > kMaxColumnWidth) return std::nullopt;
        widths.push_back(w);
    }
    return widths;
}

void SaveListColumnWidths(std::string_view name, int controlId, const std::vector<int>& widths) {
    platform::Settings().WriteString(kListCtrlsSection, EntryName(name, "-", controlId),
                                     ToHex(EncodeColumnWidths(widths)));
}

std::optional<std::vector<int>> LoadListColumnWidths(std::string_view name, int controlId, int columnCount) {
    const std::optional<std::string> hex = platform::Settings().Read(kListCtrlsSection, EntryName(name, "-", controlId));
    if (!hex) return std::nullopt;
    const std::optional<std::string> block = FromHex(*hex);
    if (!block) return std::nullopt;
    return DecodeColumnWidths(*block, columnCount);
}

void SaveListSortState(std::string_view name, int controlId, const hcSortState& state) {
    platform::SettingsStore& store = platform::Settings();
    store.WriteInt(kListCtrlsSection, EntryName(name, "-SortColumn-", controlId), state.sortColumn);
    store.WriteInt(kListCtrlsSection, EntryName(name, "-SortOrder-", controlId), state.ascending);
}

bool LoadListSortState(std::string_view name, int controlId, hcSortState& state) {
    const platform::SettingsStore& store = platform::Settings();
    // -1 stands for a missing entry. The order is read first, so a stored direction applies even
    // when no column is stored.
    const int order = store.GetInt(kListCtrlsSection, EntryName(name, "-SortOrder-", controlId), -1);
    if (order != -1) state.ascending = order != 0;
    const int column = store.GetInt(kListCtrlsSection, EntryName(name, "-SortColumn-", controlId), -1);
    // A stored -1 means no sorted column, the same as no entry.
    if (column == -1) return false;
    state.sortColumn = column;
    return true;
}
