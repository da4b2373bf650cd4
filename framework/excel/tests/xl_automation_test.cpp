/*
 * Tests the spreadsheet driver and its facade on the in-memory workbook: the start-up state, the
 * text format on every cell, the label/value rows, refusals of bad cells, pictures and saves, the
 * state after Quit, and an .xlsx saved to disk and read back. The fixture builds a fresh facade
 * for each test, a scripted UI whose shown list records the message boxes, and a temporary folder
 * for picture and workbook files. Text and Format read cells straight from the facade's worksheet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "framework/excel/XLAutomation.h"
#include "framework/excel/XLEzAutomation.h"
#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/picture_fixtures.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Turns the generated image bytes into a string for TempDir::WriteFile.
std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class ExcelAutomation : public ::testing::Test {
protected:
    // The text of a cell of the facade's sheet, and whether it carries the text format.
    std::string Text(int row, int column) {
        // A missing cell and a cell without a value both read as empty text.
        const platform::xlsx::Cell* cell = ez.automation->worksheet->FindCell(row, column);
        return cell && cell->value ? *cell->value : std::string();
    }
    std::string Format(int row, int column) {
        // A missing cell reads as "(no cell)", so a cell never created fails any "@" check.
        const platform::xlsx::Cell* cell = ez.automation->worksheet->FindCell(row, column);
        return cell ? cell->numberFormat : std::string("(no cell)");
    }

    platform::ScopedScriptedUi ui;
    testsupport::TempDir dir;
    // Built anew for each test; its own driver already holds a one-sheet workbook.
    CXLEzAutomation ez;
};

TEST_F(ExcelAutomation, StartsWithAOneSheetWorkbook) {
    ASSERT_NE(ez.automation->application, nullptr);
    ASSERT_NE(ez.automation->workbook, nullptr);
    EXPECT_EQ(ez.automation->workbook->WorksheetCount(), 1);
    EXPECT_EQ(ez.automation->worksheet, ez.automation->workbook->GetWorksheet(1));
    EXPECT_TRUE(ez.automation->LaunchExcel());  // already running: nothing new
    // Still one workbook: LaunchExcel did not replace the application.
    EXPECT_EQ(ez.automation->application->WorkbookCount(), 1);
    EXPECT_EQ(ez.row, 1);
}

TEST_F(ExcelAutomation, EveryCellIsTextAndEmptyTextsAreNotWritten) {
    EXPECT_TRUE(ez.SetCellText(4, 3, "M\xFCller 12.345"));  // Windows-1252 in, UTF-8 in the sheet
    // The single Windows-1252 byte becomes a two-byte UTF-8 sequence; the digits and the dot are
    // unchanged.
    EXPECT_EQ(Text(4, 3), "M\xC3\xBCller 12.345");
    EXPECT_EQ(Format(4, 3), "@");

    // The empty text fails, but SetCellText has already set the format, so the cell exists with
    // "@" and no value.
    EXPECT_FALSE(ez.SetCellText(5, 3, ""));
    EXPECT_EQ(Format(5, 3), "@");  // the format is set, the value left untouched
    EXPECT_FALSE(ez.automation->worksheet->FindCell(5, 3)->value);

    // The two-argument overload puts -42 into column 1.
    EXPECT_TRUE(ez.SetCellInt(6, -42));
    EXPECT_TRUE(ez.SetCellInt(6, 5, 7));
    EXPECT_EQ(Text(6, 1), "-42");
    EXPECT_EQ(Text(6, 5), "7");
    EXPECT_EQ(Format(6, 5), "@");
}

TEST_F(ExcelAutomation, LabelRowsAdvancePastEmptyValues) {
    // Starting at 26, six label calls leave row at 32, the empty value included.
    ez.row = 26;
    ez.WriteLabelValue("COMPANY", "Halcyra");
    ez.WriteLabelValue("STATION", "");
    ez.WriteLabelDouble("ctopenlow", 2.5);
    ez.WriteLabelInt(3);
    ez.WriteLabelInt("CHANNELS", 12);
    // -0.0000004 rounds to zero at six decimals but keeps its minus sign.
    ez.WriteLabelDouble("negative", -0.0000004);
    EXPECT_EQ(ez.row, 32);

    const struct {
        int row;
        const char* label;
        const char* value;
    } expected[] = {
        {26, "COMPANY", "Halcyra"}, {27, "STATION", ""},       {28, "ctopenlow", "2.500000"},
        {29, "NUM TRAVEL", "3"},    {30, "CHANNELS", "12"},    {31, "negative", "-0.000000"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(Text(e.row, 1), e.label);
        EXPECT_EQ(Format(e.row, 1), "@");
        EXPECT_EQ(Text(e.row, 2), e.value);
        EXPECT_EQ(Format(e.row, 2), "@");
    }
    // The empty value of row 27 was never written: the cell has its format only.
    EXPECT_FALSE(ez.automation->worksheet->FindCell(27, 2)->value);
}

TEST_F(ExcelAutomation, BadCellsPicturesAndSavesAreRefused) {
    CXLAutomation& xl = *ez.automation;
    std::string picture = dir.WriteFile("page.bmp", AsText(xlsx_testing::MakeBmp(8, 8)));
    // Row 0, column 0 and a column past kMaxColumn are refused, and none of the refused calls
    // leaves a cell behind, not even one with a format.
    EXPECT_FALSE(ez.SetCellText(0, 1, "x"));
    EXPECT_FALSE(ez.SetCellText(1, 0, "x"));
    EXPECT_FALSE(xl.SetCellValue(1, platform::xlsx::kMaxColumn + 1, "x"));
    EXPECT_FALSE(xl.SetNumberFormat(1, 1, ""));
    EXPECT_TRUE(xl.worksheet->Cells().empty());

    // The arguments run column then row: these two calls put 0 first in the row, then in the
    // column.
    EXPECT_FALSE(xl.InsertPicture(picture, 1, 0, 1.5, 1.5, 0, 0));
    EXPECT_FALSE(xl.InsertPicture(picture, 0, 1, 1.5, 1.5, 0, 0));
    EXPECT_FALSE(xl.InsertPicture("", 1, 1, 1.5, 1.5, 0, 0));
    // A missing file and a .png holding text both fail in the worksheet's insertion, which shows
    // nothing.
    EXPECT_FALSE(xl.InsertPicture(dir / "missing.bmp", 1, 1, 1.5, 1.5, 0, 0));
    EXPECT_FALSE(xl.InsertPicture(dir.WriteFile("notes.png", "text"), 1, 1, 1.5, 1.5, 0, 0));
    EXPECT_TRUE(xl.worksheet->Pictures().empty());
    EXPECT_TRUE(ui->shown.empty());  // the insertion fails quietly

    // A scale factor the picture cannot take is shown as an automation error.
    EXPECT_FALSE(xl.InsertPicture(picture, 1, 1, -2.0, 1.0, 0, 0));
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].caption, "OLE Error");
    EXPECT_EQ(ui->shown[0].text, "ScaleWidth: The scale factor must be a positive number.");
    EXPECT_EQ(ui->shown[0].icon, platform::MsgIcon::Error);
    // Factors of 1.0 scale without error, so the NaN move is the first step to fail.
    EXPECT_FALSE(xl.InsertPicture(picture, 1, 1, 1.0, 1.0, NAN, 0));
    EXPECT_EQ(ui->shown.back().text, "IncrementLeft: The move must be a finite number.");

    // Saves the writer cannot honour, and files it cannot write.
    EXPECT_FALSE(xl.SaveAs(dir / "a.xlsx", "secret", "", false, false));
    EXPECT_FALSE(xl.SaveAs(dir / "a.xlsx", "", "secret", false, false));
    EXPECT_FALSE(xl.SaveAs(dir / "a.xlsx", "", "", false, true));
    // A folder that does not exist and an empty name fail in the workbook's SaveAs; nothing is
    // shown, so the count stays at the two picture errors.
    EXPECT_FALSE(ez.SaveAs(dir / "no folder/a.xlsx"));
    EXPECT_FALSE(ez.SaveAs(""));
    EXPECT_FALSE(fs::exists(dir / "a.xlsx"));
    EXPECT_EQ(ui->shown.size(), 2u);  // saving fails quietly
}

TEST_F(ExcelAutomation, QuitReleasesTheWorkbookAndLaterCallsDoNothing) {
    ez.SetCellText(1, 1, "unsaved");
    // Quit drops the unsaved text with the application; afterwards every call finds a null
    // worksheet or workbook and returns false.
    ez.Quit();
    CXLAutomation& xl = *ez.automation;
    EXPECT_EQ(xl.application, nullptr);
    EXPECT_EQ(xl.workbook, nullptr);
    EXPECT_EQ(xl.worksheet, nullptr);
    EXPECT_FALSE(ez.SetCellText(1, 1, "x"));
    EXPECT_FALSE(xl.SetVisible());
    EXPECT_FALSE(xl.NewWorkbook());
    // InsertPicture fails at its worksheet check, before the file is read.
    EXPECT_FALSE(ez.InsertPicture(dir.WriteFile("p.bmp", AsText(xlsx_testing::MakeBmp(2, 2))), 1, 1));
    EXPECT_FALSE(ez.SaveAs(dir / "late.xlsx"));
    EXPECT_FALSE(fs::exists(dir / "late.xlsx"));
    ez.Quit();  // not running: nothing happens
    EXPECT_TRUE(ui->shown.empty());
}

TEST_F(ExcelAutomation, SavedWorkbookHoldsTheTextsAndTheAnchoredPicture) {
    std::string page = dir.WriteFile("page 01.bmp", AsText(xlsx_testing::MakeBmp(64, 40)));
    // The listing starts at row 1, so FILENAME and ctopenlow take rows 1 and 2.
    ez.row = 1;
    ez.WriteLabelValue("FILENAME", "Shot 1.dat");
    ez.WriteLabelDouble("ctopenlow", 2.5);
    ez.SetCellText(9, 1, "Image # 01");
    EXPECT_TRUE(ez.InsertPicture(page, 1, 10));
    std::string path = dir / "Shot 1.xlsx";
    // An existing file at the target is replaced without asking.
    dir.WriteFile("Shot 1.xlsx", "an older export");
    EXPECT_TRUE(ez.SaveAs(path));
    ez.Quit();

    // The file is read back from disk after Quit released the in-memory workbook, so these checks
    // see only what was saved.
    auto saved = xlsx_testing::ReadXlsx(path);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->sheets.size(), 1u);
    const xlsx_testing::SavedSheet& sheet = saved->sheets[0];
    EXPECT_EQ(sheet.Text(1, 1), "FILENAME");
    EXPECT_EQ(sheet.Text(1, 2), "Shot 1.dat");
    EXPECT_EQ(sheet.Text(2, 1), "ctopenlow");
    EXPECT_EQ(sheet.Text(2, 2), "2.500000");
    EXPECT_EQ(sheet.Text(9, 1), "Image # 01");
    // Every saved cell, labels and values alike, carries the text format.
    for (const auto& [place, cell] : sheet.cells) EXPECT_EQ(cell.numberFormat, "@") << place.first << "," << place.second;

    // One picture, anchored at row 10, column 1, as the facade's column-first call asked.
    ASSERT_EQ(sheet.pictures.size(), 1u);
    EXPECT_TRUE(xlsx_testing::AnchoredAt(sheet.pictures[0], 10, 1, 96, 60));  // 64 x 40 pixels, scaled by 1.5
}

}  // namespace
