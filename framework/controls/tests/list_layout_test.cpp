/*
 * Tests how column widths and sort state are saved and read back in kListCtrlsSection. Widths are
 * kept under "profile-id", and the sort under "profile-SortColumn-id" and "profile-SortOrder-id".
 * Widths are read back only for the same column count, and damaged blocks are refused.
 */
#include <gtest/gtest.h>

#include "framework/controls/hcListLayout.h"
#include "platform/settings/memory_settings_store.h"

namespace {

class ListLayout : public ::testing::Test {
protected:
    platform::MemorySettingsStore store;
    platform::ScopedSettings scoped{store};
};

TEST_F(ListLayout, WidthsComeBackForTheSameColumnCountOnly) {
    SaveListColumnWidths("OpenTest", 1006, {120, 80, 200});
    // Little-endian 32-bit values as hex: the count 3, then 120 (78), 80 (50) and 200 (C8).
    EXPECT_EQ(store.Read(kListCtrlsSection, "OpenTest-1006"), "030000007800000050000000C8000000");
    EXPECT_EQ(LoadListColumnWidths("OpenTest", 1006, 3), (std::vector<int>{120, 80, 200}));
    // A different column count or control id gives nothing.
    EXPECT_FALSE(LoadListColumnWidths("OpenTest", 1006, 2));
    EXPECT_FALSE(LoadListColumnWidths("OpenTest", 9019, 3));
}

TEST_F(ListLayout, DamagedWidthBlocksAreIgnored) {
    struct Case {
        const char* stored;
        int columns;
    };
    // The second case lacks the last byte, "zz" is not hex, "" holds no count, and FFFFFFFF reads
    // as -1.
    const Case cases[] = {{"0300000078000000", 3},  // cut short
                          {"030000007800000050000000C80000", 3},
                          {"030000007800000050000000C8000000FF", 3},  // too long
                          {"zz", 1},
                          {"", 0},
                          {"01000000FFFFFFFF", 1}};  // a negative width
    for (const Case& c : cases) {
        store.WriteString(kListCtrlsSection, "L-1", c.stored);
        EXPECT_FALSE(LoadListColumnWidths("L", 1, c.columns)) << c.stored;
    }
}

TEST_F(ListLayout, SortStateRoundTripAndDefaults) {
    hcSortState state;
    // Nothing stored: false, and the state keeps its defaults.
    EXPECT_FALSE(LoadListSortState("Download Test", 9019, state));
    EXPECT_EQ(state.sortColumn, -1);
    EXPECT_EQ(state.ascending, 1);

    SaveListSortState("Download Test", 9019, hcSortState{2, 0});
    EXPECT_EQ(store.Read(kListCtrlsSection, "Download Test-SortColumn-9019"), "2");
    EXPECT_EQ(store.Read(kListCtrlsSection, "Download Test-SortOrder-9019"), "0");
    hcSortState loaded;
    EXPECT_TRUE(LoadListSortState("Download Test", 9019, loaded));
    EXPECT_EQ(loaded.sortColumn, 2);
    EXPECT_EQ(loaded.ascending, 0);

    // A stored column of -1 makes the load report false, yet the saved direction 0 still comes
    // back into the state.
    SaveListSortState("Unsorted", 1, hcSortState{-1, 0});
    hcSortState unsorted;
    EXPECT_FALSE(LoadListSortState("Unsorted", 1, unsorted));
    EXPECT_EQ(unsorted.ascending, 0);
}

}  // namespace
