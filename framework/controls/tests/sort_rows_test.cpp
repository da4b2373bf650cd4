/*
 * Checks the list-control sorting helpers. ParseHeadings splits "heading,width" pairs, and
 * MakeSortRowFromLine splits a tab-separated line into one text per column. hcSortState turns
 * header clicks into a column and a direction. SortRowOrder returns row indices in sorted order,
 * comparing by number, date or text according to what the column holds. Rows marked kNotAnEntry
 * must come ahead of the entries in both directions, with the ".." row always first. ParseListDate
 * is checked for calendar validity and for its day-based scale.
 */
#include <gtest/gtest.h>

#include "framework/controls/hcSortRows.h"

namespace {

// Builds one-column rows, one per key, so a test can give just the texts of column 0.
std::vector<SortRow> RowsOf(std::initializer_list<const char*> keys) {
    std::vector<SortRow> rows;
    for (const char* key : keys) rows.push_back(SortRow{{key}});
    return rows;
}

// Reads back the column-0 texts in the order SortRowOrder gives, so a case can compare whole
// orders as strings.
std::vector<std::string> SortedKeys(const std::vector<SortRow>& rows, bool ascending) {
    std::vector<std::string> keys;
    for (int i : SortRowOrder(rows, 0, ascending)) keys.push_back(rows[static_cast<std::size_t>(i)].texts[0]);
    return keys;
}

TEST(ParseHeadings, PairsUntilOneHasNoComma) {
    const auto two = ParseHeadings("A,50;B,60");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].heading, "A");
    EXPECT_EQ(two[0].width, 50);
    EXPECT_EQ(two[1].heading, "B");
    EXPECT_EQ(two[1].width, 60);
    EXPECT_EQ(ParseHeadings("A,50").size(), 1u);
    EXPECT_TRUE(ParseHeadings("A").empty());
    EXPECT_TRUE(ParseHeadings("").empty());
    // A width that is not a number or is negative comes back as 0, a trailing "px" is ignored, and
    // the entry without a comma ends the list.
    const auto odd = ParseHeadings("Name,x;Size,-5;Date,120px;Tail");
    ASSERT_EQ(odd.size(), 3u);
    EXPECT_EQ(odd[0].width, 0);
    EXPECT_EQ(odd[1].width, 0);
    EXPECT_EQ(odd[2].width, 120);
}

TEST(MakeSortRowFromLine, TokenPerColumn) {
    EXPECT_EQ(MakeSortRowFromLine("a\tb\tc", 2).texts, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(MakeSortRowFromLine("a\t\tc", 3).texts, (std::vector<std::string>{"a", "", "c"}));
    // Missing columns are padded with empty texts, and tokens beyond the column count are dropped,
    // as the first case shows.
    EXPECT_EQ(MakeSortRowFromLine("a", 3).texts, (std::vector<std::string>{"a", "", ""}));
}

TEST(SortState, SameColumnTurnsTheDirectionAnotherStartsAscending) {
    hcSortState state;
    state.Click(2);
    EXPECT_EQ(state.sortColumn, 2);
    EXPECT_EQ(state.ascending, 1);
    state.Click(2);
    EXPECT_EQ(state.ascending, 0);
    // A click on another column starts ascending again, whatever direction the previous column
    // had.
    state.Click(1);
    EXPECT_EQ(state.sortColumn, 1);
    EXPECT_EQ(state.ascending, 1);
}

TEST(SortRows, ByTheKindOfTextInTheColumn) {
    struct Case {
        const char* what;
        std::vector<SortRow> rows;
        std::vector<std::string> ascending;
    };
    // Each case gives the ascending order, and the loop checks descending as its exact reverse.
    // Numbers sort by value with the empty text first, while "#9" sorts after "#10" because text
    // with figures compares as text. A two-digit 99 sorts before 20 and 21, 12-hour and 24-hour
    // times compare on one scale, and text ignores case first, putting lower case before upper on
    // a tie.
    const Case cases[] = {
        {"whole numbers", RowsOf({"10", "9", "100", ""}), {"", "9", "10", "100"}},
        {"text with figures", RowsOf({"#9", "#10"}), {"#10", "#9"}},
        {"dates", RowsOf({"01/02/21", "12/31/20", "06/15/99"}), {"06/15/99", "12/31/20", "01/02/21"}},
        {"dates with times", RowsOf({"01/02/2021 1:00 PM", "01/02/2021 11:00 AM", "01/02/2021 12:30:00"}),
         {"01/02/2021 11:00 AM", "01/02/2021 12:30:00", "01/02/2021 1:00 PM"}},
        {"text, case second", RowsOf({"beta", "Alpha", "alpha", "Beta"}), {"alpha", "Alpha", "beta", "Beta"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortedKeys(c.rows, true), c.ascending) << c.what;
        std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(SortedKeys(c.rows, false), descending) << c.what;
    }
}

TEST(SortRows, RowsThatAreNoEntriesStayAheadInBothOrders) {
    std::vector<SortRow> rows{{{"Shot 2", "5"}}, {{"..", ""}, kNotAnEntry}, {{"Shot 1", "7"}},
                              {{"Sub", ""}, kNotAnEntry}};
    for (bool ascending : {true, false}) {
        const std::vector<int> order = SortRowOrder(rows, 1, ascending);
        EXPECT_EQ(rows[static_cast<std::size_t>(order[0])].userData, kNotAnEntry);
        EXPECT_EQ(rows[static_cast<std::size_t>(order[1])].userData, kNotAnEntry);
        // After the two non-entries comes the entry with the lower column-1 value when ascending
        // (row 0, "5") or the higher one when descending (row 2, "7").
        EXPECT_EQ(order[2], ascending ? 0 : 2);
    }
}

TEST(SortRows, TheParentFolderRowIsFirstWhateverTheColumnAndDirection) {
    const std::vector<SortRow> rows{{{"Shot", "5"}}, {{"Zeta", ""}, kNotAnEntry}, {{"..", ""}, kNotAnEntry},
                                    {{"Alpha", ""}, kNotAnEntry}, {{"~last", "1"}}};
    for (int column : {0, 1})
        for (bool ascending : {true, false}) {
            SCOPED_TRACE(testing::Message() << "column " << column << (ascending ? " up" : " down"));
            // Row 2, "..", must lead for every column and direction, ahead of the other
            // non-entries "Zeta" and "Alpha".
            EXPECT_EQ(SortRowOrder(rows, column, ascending).front(), 2);
        }
}

TEST(SortRows, DatesThatDoNotParseKeepTheSortInBounds) {
    std::vector<SortRow> rows;
    // Two rows in three hold an impossible date mixed with valid ones, so the comparison meets
    // both kinds; sorting the returned order must give every index from 0 to 199 exactly once.
    for (int i = 0; i < 200; ++i) rows.push_back(SortRow{{i % 3 ? "99/99/99" : "01/02/03"}});
    std::vector<int> order = SortRowOrder(rows, 0, true);
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(ParseListDate, ValidAndInvalid) {
    EXPECT_TRUE(ParseListDate("02/29/2020"));
    EXPECT_FALSE(ParseListDate("02/29/2021"));
    EXPECT_FALSE(ParseListDate("13/01/20"));
    EXPECT_FALSE(ParseListDate("01/01/20 25:00"));
    EXPECT_FALSE(ParseListDate("01/01/20 junk"));
    // The scale counts days, with 12/31/1899 as day 1, and a time of day adds its fraction, so
    // noon adds 0.5.
    EXPECT_DOUBLE_EQ(*ParseListDate("12/31/1899"), 1.0);
    EXPECT_DOUBLE_EQ(*ParseListDate("01/01/00 12:00 PM") - *ParseListDate("01/01/00"), 0.5);
}

}  // namespace
