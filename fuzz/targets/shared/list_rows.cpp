// The sortable lists' rows as the browsers and transfer dialogs fill them
// from listings and files (TAB-separated cells whose texts come from the
// instrument or a file), sorted by each column both ways; and the column
// widths block kept in the settings. The sort is a permutation with the ".."
// row on top; a widths block that reads is encoded back to the same bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/controls/hcListLayout.h"
#include "framework/controls/hcSortRows.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int kColumns = 4;
constexpr std::size_t kMaxRows = 64;

void SortEveryWay(const std::vector<SortRow>& rows) {
    for (int column = 0; column < kColumns; ++column) {
        for (bool ascending : {true, false}) {
            std::vector<int> order = SortRowOrder(rows, column, ascending);
            if (order.size() != rows.size()) fuzz::Fail("the sort lost or added rows");
            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            for (std::size_t i = 0; i < sorted.size(); ++i)
                if (sorted[i] != static_cast<int>(i)) fuzz::Fail("the sort is no permutation of the rows");
            const bool hasParent = std::any_of(rows.begin(), rows.end(), IsParentFolderRow);
            if (hasParent && !IsParentFolderRow(rows[static_cast<std::size_t>(order.front())]))
                fuzz::Fail("the \"..\" row is not on top");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<SortRow> rows;
    std::size_t start = 0;
    while (start < text.size() && rows.size() < kMaxRows) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        SortRow row = MakeSortRowFromLine(line.c_str(), kColumns);
        if (row.texts.size() != kColumns) fuzz::Fail("a row has not every column");
        // A line starting with a blank stands for a folder row of the browsers.
        if (!line.empty() && line[0] == ' ') row.userData = kNotAnEntry;
        for (const std::string& cell : row.texts) ParseListDate(cell);
        rows.push_back(std::move(row));
        start = end + 1;
    }
    SortEveryWay(rows);

    // The same bytes as a widths block of the column count its first word says.
    if (size >= 4) {
        const int columns = data[0] | (data[1] & 0x03) << 8;
        if (auto widths = DecodeColumnWidths(text, columns)) {
            if (static_cast<int>(widths->size()) != columns) fuzz::Fail("widths of another column count");
            if (EncodeColumnWidths(*widths) != text) fuzz::Fail("a widths block read does not encode back");
        }
    }
    return 0;
}
