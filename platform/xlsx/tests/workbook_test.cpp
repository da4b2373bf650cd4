/*
 * Tests for the in-memory spreadsheet model: creating a workbook and its sheets, keeping a cell's
 * text and number format in one cell, refusing out-of-range cells and bad texts, and placing,
 * scaling and moving pictures. Picture files are BMP or PNG bytes from the fixtures, written into
 * a temporary folder before each insert.
 */
#include "platform/xlsx/workbook.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/xlsx/testing/picture_fixtures.h"
#include "testsupport/common/temp_dir.h"

namespace {

using namespace platform::xlsx;

// Copies the bytes one char each, so fixture images can be handed to WriteFile as text.
std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Workbook, NewWorkbookHoldsOneSheet) {
    Application application;
    Workbook& book = application.AddWorkbook();
    EXPECT_EQ(application.WorkbookCount(), 1);
    ASSERT_EQ(book.WorksheetCount(), 1);
    // Worksheet indices count from 1, so both 0 and one past the count give null.
    EXPECT_EQ(book.GetWorksheet(1)->Name(), "Sheet1");
    EXPECT_EQ(book.GetWorksheet(0), nullptr);
    EXPECT_EQ(book.GetWorksheet(2), nullptr);
    // A new sheet is named from the count plus one.
    EXPECT_EQ(book.AddWorksheet().Name(), "Sheet2");
}

TEST(Worksheet, CellsKeepTextAndFormatApart) {
    Worksheet sheet("Sheet1");
    // Setting only a format creates the cell, with no value.
    EXPECT_TRUE(sheet.SetNumberFormat(3, 2, kTextFormat));
    const Cell* formatted = sheet.FindCell(3, 2);
    ASSERT_NE(formatted, nullptr);
    EXPECT_EQ(formatted->numberFormat, "@");
    EXPECT_FALSE(formatted->value);

    EXPECT_TRUE(sheet.SetValue(3, 2, "2.500000"));
    EXPECT_TRUE(sheet.SetValue(1, 1, "plain"));
    EXPECT_EQ(*sheet.FindCell(3, 2)->value, "2.500000");
    EXPECT_EQ(sheet.FindCell(3, 2)->numberFormat, "@");
    // A cell created by SetValue keeps the default General format.
    EXPECT_EQ(sheet.FindCell(1, 1)->numberFormat, "General");
    EXPECT_EQ(sheet.FindCell(2, 2), nullptr);
    // Only touched cells are stored; (3,2) was set twice but is one entry.
    EXPECT_EQ(sheet.Cells().size(), 2u);
}

TEST(Worksheet, RefusesCellsOutsideTheSheetAndBadTexts) {
    Worksheet sheet("Sheet1");
    // Each pair is one step past a limit: row 0, column 0, a negative row, one past the last row,
    // and one past the last column.
    const std::pair<int, int> outside[] = {{0, 1}, {1, 0}, {-1, 1}, {kMaxRow + 1, 1}, {1, kMaxColumn + 1}};
    for (auto [row, column] : outside) {
        EXPECT_FALSE(sheet.SetValue(row, column, "x")) << row << "," << column;
        EXPECT_FALSE(sheet.SetNumberFormat(row, column, "@")) << row << "," << column;
    }
    EXPECT_TRUE(sheet.SetValue(kMaxRow, kMaxColumn, "corner"));

    EXPECT_FALSE(sheet.SetValue(1, 1, "\xFC"));  // not UTF-8
    // The length is counted in code points, not bytes: 32766 ASCII letters plus the two-byte "ü"
    // make exactly kMaxCellCharacters, so it is accepted.
    EXPECT_TRUE(sheet.SetValue(1, 1, std::string(kMaxCellCharacters - 1, 'a') + "\xC3\xBC"));
    EXPECT_FALSE(sheet.SetValue(1, 2, std::string(kMaxCellCharacters + 1, 'a')));
    EXPECT_FALSE(sheet.SetNumberFormat(1, 2, ""));
    EXPECT_FALSE(sheet.SetNumberFormat(1, 2, std::string(kMaxNumberFormatBytes + 1, '0')));
    EXPECT_EQ(sheet.FindCell(1, 2), nullptr);  // nothing refused left a cell behind
}

TEST(Worksheet, PicturesAreAnchoredScaledAndMoved) {
    testsupport::TempDir dir;
    // A graph page bitmap: 1024 wide, 1280 tall.
    std::string page = dir.WriteFile("page.bmp", AsText(xlsx_testing::MakeBmp(1024, 1280)));
    Worksheet sheet("Sheet1");
    Picture* picture = sheet.InsertPicture(page, 10, 1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->row, 10);
    EXPECT_EQ(picture->column, 1);
    // The top is (10-1)*20 = 180 px, and the bottom is 180+1280 = 1460 px, which is 73 rows of 20.
    EXPECT_EQ(picture->LastRow(), 9 + 1280 / kDefaultRowHeightPx);

    EXPECT_TRUE(picture->ScaleWidth(1.5));
    EXPECT_TRUE(picture->ScaleHeight(1.5));
    EXPECT_DOUBLE_EQ(picture->WidthPx(), 1536.0);
    EXPECT_DOUBLE_EQ(picture->HeightPx(), 1920.0);
    EXPECT_EQ(picture->LastRow(), 9 + 96);  // 1.5 x 1280 pixels are 96 rows
    // A refused factor leaves the scale as it was, checked below.
    EXPECT_FALSE(picture->ScaleWidth(0.0));
    EXPECT_FALSE(picture->ScaleHeight(-1.0));
    EXPECT_DOUBLE_EQ(picture->widthScale, 1.5);

    EXPECT_TRUE(picture->IncrementLeft(-1000.0));  // stops at the sheet's left edge
    EXPECT_TRUE(picture->IncrementTop(15.0));      // 15 points are 20 pixels, one row
    EXPECT_DOUBLE_EQ(picture->LeftPx(), 0.0);
    // The top is 9*20 rows plus 15 points * 96/72 = 20 px, which gives 200.
    EXPECT_DOUBLE_EQ(picture->TopPx(), 10 * kDefaultRowHeightPx);
    // The bottom is 200+1920 = 2120 px, which is 106 rows.
    EXPECT_EQ(picture->LastRow(), 10 + 96);

    // A PNG at 72 dpi shows larger, as the workbook writer sizes it.
    std::string png = dir.WriteFile("p.png", AsText(xlsx_testing::MakePng(72, 72, 2835)));
    Picture* scaled = sheet.InsertPicture(png, 1, 3);
    ASSERT_NE(scaled, nullptr);
    EXPECT_NEAR(scaled->WidthPx(), 96.0, 0.05);
    EXPECT_EQ(sheet.Pictures().size(), 2u);
    // A deque's emplace_back does not move earlier elements, so the first pointer still matches.
    EXPECT_EQ(&sheet.Pictures().front(), picture);  // earlier pictures stay where they are
}

TEST(Worksheet, RefusesPicturesOutsideTheSheetOrNotPictures) {
    testsupport::TempDir dir;
    std::string bmp = dir.WriteFile("p.bmp", AsText(xlsx_testing::MakeBmp(4, 4)));
    Worksheet sheet("Sheet1");
    std::string reason;
    EXPECT_EQ(sheet.InsertPicture(bmp, 0, 1, &reason), nullptr);
    EXPECT_EQ(reason, "cell outside the sheet");
    EXPECT_EQ(sheet.InsertPicture(bmp, 1, 0), nullptr);
    // The reason here comes from reading the file, not from the cell check.
    EXPECT_EQ(sheet.InsertPicture(dir / "missing.bmp", 1, 1, &reason), nullptr);
    EXPECT_EQ(reason, "cannot open the picture file");
    // A file named .png that holds text is refused, and refused inserts add no picture.
    EXPECT_EQ(sheet.InsertPicture(dir.WriteFile("x.png", "text"), 1, 1), nullptr);
    EXPECT_TRUE(sheet.Pictures().empty());
}

}  // namespace
