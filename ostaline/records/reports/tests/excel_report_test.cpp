// The Excel test report, read back from the saved workbook: the row map of an
// OPEN test cell by cell, the tables each test type has, Ostaline's and
// Tickwell's variants, and the page images.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "ostaline/records/reports/ostaExcelReport.h"
#include "ostaline/records/reports/ostaTest.h"
#include "ostaline/records/reports/ostaTestHost.h"
#include "ostaline/records/reports/ostaXmlReport.h"
#include "platform/image/image_file.h"
#include "ostaline/records/reports/tests/report_fixture.h"
#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/picture_fixtures.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/full_folder.h"
#include "testsupport/common/temp_dir.h"

namespace {

using report_test::FixtureShot;
using report_test::SampleValues;
using testsupport::TempDir;
using CellTexts = std::map<std::pair<int, int>, std::string>;

// One worksheet read back from a saved workbook. texts holds only the cells that have a value,
// keyed by 1-based (row, column), so comparing it against a map checks every filled cell of the
// sheet. saved keeps the whole parsed sheet, including its pictures and their anchors.
struct Sheet {
    CellTexts texts;  // the cells that hold a value
    xlsx_testing::SavedSheet saved;

    // A cell that was never written and a cell written without a value both read as the empty
    // string. This is why the blank wipe cells of an open test need no entry in the expected map.
    std::string At(int row, int column) const {
        const auto found = texts.find({row, column});
        return found == texts.end() ? std::string() : found->second;
    }
    // The first row whose column 1 holds the text; 0 when none.
    int RowOf(const std::string& text) const {
        // std::map orders its keys by row and then by column, so this loop walks the sheet row by
        // row and returns the lowest matching row. Rows start at 1, so 0 can never be a real row.
        // A caller that adds to a missed lookup, as RowOf(...) + 1 does, silently lands on row 1.
        for (const auto& [cell, value] : texts)
            if (cell.second == 1 && value == text) return cell.first;
        return 0;
    }
    // Column 1 texts that title a contact or on-time table, in row order.
    std::vector<std::string> TableTitles() const {
        // The order comes from the map, so the titles come out top to bottom. Each title keeps its
        // trailing spaces, for example "CONTACT (OPEN)    ", and the expected lists must match
        // them exactly.
        std::vector<std::string> titles;
        for (const auto& [cell, value] : texts) {
            if (cell.second != 1) continue;
            // rfind(prefix, 0) == 0 is a starts-with test. The " TIME (ms)" search matches
            // anywhere in the text, so it catches ON TIME, DEAD TIME and LIVE TIME titles alike.
            if (value.rfind("CONTACT (", 0) == 0 || value.rfind("RESISTOR (", 0) == 0 ||
                value.find(" TIME (ms)") != std::string::npos)
                titles.push_back(value);
        }
        return titles;
    }
};

// A workbook that cannot be read fails the EXPECT. Either a failed read or a sheet count other
// than one returns an empty Sheet, so every later comparison fails rather than crashing.
std::unique_ptr<Sheet> ReadSheet(const std::string& path) {
    auto sheet = std::make_unique<Sheet>();
    const auto workbook = xlsx_testing::ReadXlsx(path);
    EXPECT_TRUE(workbook.has_value());
    if (!workbook || workbook->sheets.size() != 1) return sheet;
    sheet->saved = workbook->sheets[0];
    for (const auto& [cell, saved] : sheet->saved.cells) {
        // Every saved cell must carry the text format "@", even one without a value. A failure
        // names the offending row and column.
        EXPECT_EQ(saved.numberFormat, "@") << "row " << cell.first << " column " << cell.second;
        // Cells without a value stay out of texts. For example, COMMENT2 on row 14 has only its
        // column 1 label.
        if (saved.hasValue) sheet->texts[cell] = saved.text;
    }
    return sheet;
}

// Every call writes the same dir/report.xlsx, so a second Export in a test overwrites the first
// one. images are bitmap files placed in the workbook as page pictures.
std::unique_ptr<Sheet> Export(const ReportValues& values, const TempDir& dir,
                              const std::vector<std::string>& images = {}) {
    const std::string path = dir / "report.xlsx";
    EXPECT_EQ(WriteExcelReport(values, path, images), 1);
    return ReadSheet(path);
}

// Compares the whole sheet by map equality, so one extra, missing or changed cell anywhere fails
// the test. The expected map is the literal row layout of an OPEN test without page images.
TEST(ExcelReport, OpenTestRowMapCellByCell) {
    TempDir dir;
    const ReportValues values = SampleValues(0, false, 0);
    CellTexts expected = {
        {{1, 1}, "FILENAME"},          {{1, 2}, "SHOT1.DAT"},
        {{2, 1}, "PROGRAM VERSION"},   {{2, 2}, "2.1.0"},
        {{3, 1}, "DATE"},              {{3, 2}, "03/14/26 10:25:07"},
        {{4, 1}, "DISTANCE UNIT"},     {{4, 2}, "in."},
        {{5, 1}, "VELOCITY UNIT"},     {{5, 2}, "ft/s"},
        {{6, 1}, "COMPANY"},           {{6, 2}, "Utility"},
        {{7, 1}, "STATION"},           {{7, 2}, "Station"},
        {{8, 1}, "CIRCUIT"},           {{8, 2}, "Circuit"},
        {{9, 1}, "MANUFACTURER"},      {{9, 2}, "Maker"},
        {{10, 1}, "MODEL"},            {{10, 2}, "Model"},
        {{11, 1}, "SN"},               {{11, 2}, "SN1"},
        {{12, 1}, "OPERATOR"},         {{12, 2}, "Operator"},
        {{13, 1}, "COMMENT1"},         {{13, 2}, "Comment one"},
        {{14, 1}, "COMMENT2"},
        {{15, 1}, "TEST TYPE"},        {{15, 2}, "OPEN"},
        {{16, 1}, "RESISTOR"},         {{16, 2}, "0"},
        {{17, 1}, "TRAVEL OVERRIDE"},  {{17, 2}, "0"},
        {{18, 1}, "STATIC RESISTANCE"},
        {{19, 1}, "TEST CURRENT"},
        {{20, 1}, "SLOW CLOSE TOUCH1"}, {{21, 1}, "SLOW CLOSE WIPE11"},
        {{22, 1}, "SLOW CLOSE TOUCH2"}, {{23, 1}, "SLOW CLOSE WIPE12"},
        {{24, 1}, "SLOW CLOSE TOUCH3"}, {{25, 1}, "SLOW CLOSE WIPE13"},
        {{62, 1}, "manualstroke"},     {{62, 2}, "Manual Stroke Override: Disabled  Velocity Calculation:  Normal"},
        {{63, 1}, "rotaryencoder"},
        {{64, 1}, "openap1"},          {{64, 2}, "CT"},
        {{65, 1}, "openap2"},          {{65, 2}, "CT+0.50 in."},
        {{66, 1}, "closeap1"},         {{66, 2}, "25.00 Percent"},
        {{67, 1}, "closeap2"},         {{67, 2}, "0.30 in."},
        {{69, 1}, "PROBE TIME"},       {{69, 2}, "12.345 (ms)"},
        {{70, 1}, "CONTACT (OPEN)    "},
        {{72, 1}, "CHANNEL"}, {{72, 2}, "P/F"}, {{72, 3}, "TIME"}, {{72, 4}, "CYCLE"}, {{72, 5}, "BOUNCE"},
        {{72, 6}, "WIPE"},
        // A shot without a travel channel measures no wipe: the cells stay blank.
        {{73, 1}, "1"}, {{73, 2}, "P"}, {{73, 3}, "*20.500"}, {{73, 4}, "1.23"}, {{73, 5}, "1.25"},
        {{74, 1}, "2"}, {{74, 2}, "P"}, {{74, 3}, "21.000"}, {{74, 4}, "1.26"}, {{74, 5}, "0.00"},
        {{75, 1}, "Delta Time(ms): 0.500  (P/F) = P"},
        {{76, 1}, "NUM TRAVEL"},       {{76, 2}, "0"},
        {{77, 1}, "DELAY"},            {{77, 2}, "Delay: None"},
        {{78, 1}, "INSERTION RESISTOR"}, {{78, 2}, "Insertion Resistor:  None"},
        {{82, 1}, "ROTARY ENCODER"},
        {{83, 1}, "AP1"},              {{83, 2}, "CT"},
        {{84, 1}, "AP2"},              {{84, 2}, "CT+0.50 in."},
        {{85, 1}, "shotlength"},       {{85, 2}, "1 SEC"},
        {{86, 1}, "V1 NOMINAL"},       {{86, 2}, "125V"},
        {{87, 1}, "V1 MIN"},           {{87, 2}, "118V"},
        {{88, 1}, "INITIATOR CURRENT"}, {{88, 2}, "4.500 A"},
        {{89, 1}, "TRIGGER"},          {{89, 2}, "External"},
        {{90, 1}, "CURRENT PROBE TIME"}, {{90, 2}, "12.345"},
    };
    // The travel table's heading row, row 80, spans 11 columns. Each quantity has a value column
    // followed by its P/F column.
    const char* travelHeadings[11] = {"CHANNEL",        "TRAVEL",     "TRAVEL P/F",     "VELOCITY",
                                      "VELOCITY P/F",   "OVERTRAVEL", "OVERTRAVEL P/F", "BOUNCEBACK",
                                      "BOUNCEBACK P/F", "ACTUAL STROKE", "ACTUAL STROKE P/F"};
    for (int column = 1; column <= 11; ++column) expected[{80, column}] = travelHeadings[column - 1];
    const std::vector<ReportLimit> limits = PlanLimits(values);
    // The 36 plan limits fill rows 26 to 61, which ends just before manualstroke on row 62. Each
    // value is printed with "%lf", which gives six decimals, so 18 becomes "18.000000".
    ASSERT_EQ(limits.size(), 36u);
    for (int i = 0; i < 36; ++i) {
        expected[{26 + i, 1}] = limits[i].name;
        expected[{26 + i, 2}] = ReportFormat("%lf", limits[i].value);
    }
    // These two spot checks pin the derived expectations. Row 26 is limit 0, and row 45 is limit
    // 19.
    EXPECT_EQ((expected[{26, 2}]), "18.000000");
    EXPECT_EQ((expected[{45, 1}]), "ctdeadreshigh");

    // No images are passed, so the sheet must hold no pictures at all.
    const auto sheet = Export(values, dir);
    EXPECT_EQ(sheet->texts, expected);
    EXPECT_TRUE(sheet->saved.pictures.empty());
}

// In a series shot the transition table comes before the limits. Its title is on row 26, the V2/V3
// heading on 27, and rows T1 to T3 on 28 to 30. That pushes the first limit from row 26 down to
// row 31.
TEST(ExcelReport, SeriesShotsGetTheTransitionTableAndTickwellNone) {
    TempDir dir;
    ReportValues values = SampleValues(2, false);
    values.plan.deviceSeriesShot = 1;
    values.v2Transitions[0] = 10.5;
    // Index 2 is the T3 row, 28 + 2 = 30, in the V3 column. It is printed with two decimals, so
    // 7.126 becomes "7.13 ms".
    values.v3Transitions[2] = 7.126;
    auto sheet = Export(values, dir);
    EXPECT_EQ(sheet->At(26, 1), "V2/V3 Transition Times");
    EXPECT_EQ(sheet->At(27, 3), "V3");
    EXPECT_EQ(sheet->At(28, 1), "T1:");
    EXPECT_EQ(sheet->At(28, 2), "10.50 ms");
    EXPECT_EQ(sheet->At(30, 3), "7.13 ms");
    EXPECT_EQ(sheet->At(31, 1), "ctopenlow");
    // Dual tests: the peak-to-peak rows, but no travel table, points or probe time.
    EXPECT_EQ(sheet->At(sheet->RowOf("NUM TRAVEL") + 1, 1), "CHANNEL");
    EXPECT_EQ(sheet->At(sheet->RowOf("NUM TRAVEL") + 1, 2), "PEAK TO PEAK");
    // The peak-to-peak row is labelled "T1" with no colon, so this lookup does not hit the
    // transition table's "T1:".
    EXPECT_EQ(sheet->At(sheet->RowOf("T1"), 2), "6.000 in.");
    EXPECT_EQ(sheet->RowOf("AP1"), 0);
    EXPECT_EQ(sheet->RowOf("openap1"), 0);
    EXPECT_EQ(sheet->RowOf("CURRENT PROBE TIME"), 0);
    // In the open test, rows 79 to 81 lie between these two labels because they hold the travel
    // table. Here nothing lies between them.
    EXPECT_EQ(sheet->RowOf("ROTARY ENCODER"), sheet->RowOf("INSERTION RESISTOR") + 1);

    // The same values in Tickwell's form drop the transition table, so the limits start at row 26
    // again. The velocity note also moves from manualstroke to a Manual Override row.
    values.form = ReportForm::Tickwell;
    sheet = Export(values, dir);
    EXPECT_EQ(sheet->At(26, 1), "ctopenlow");
    EXPECT_NE(sheet->RowOf("Manual Override"), 0);
    EXPECT_EQ(sheet->RowOf("manualstroke"), 0);
}

TEST(ExcelReport, TravelTableMarksVelocityRowAndCycles) {
    TempDir dir;
    ReportValues values = SampleValues(1, false);
    values.plan.velocityMode = 1;
    values.plan.velocityConstant = 3.0;
    values.plan.passFailCheck = 0;
    values.cycleMs = 20.0;  // 50 Hz
    auto sheet = Export(values, dir);
    // The travel heading sits four rows below NUM TRAVEL, as in the open test: 76 + 4 = 80. Its
    // first data row comes right after it.
    const int heading = sheet->RowOf("NUM TRAVEL") + 4;
    EXPECT_EQ(sheet->At(heading, 11), "ACTUAL STROKE P/F");
    EXPECT_EQ(sheet->At(heading + 1, 1), "1");
    EXPECT_EQ(sheet->At(heading + 1, 2), "5.50 in.");
    // With passFailCheck 0, Ostaline's form leaves a single space in the P/F cells.
    EXPECT_EQ(sheet->At(heading + 1, 3), " ");  // the plan does not check
    EXPECT_EQ(sheet->At(heading + 1, 4), "12.25 ft/s");
    EXPECT_EQ(sheet->At(heading + 3, 1), "Manual Override");
    // velocityMode 1 replaces the velocity note with the constant, printed to two decimals, in
    // both the Manual Override row and the manualstroke row.
    EXPECT_EQ(sheet->At(heading + 3, 2), "Velocity = 3.00 / Time(AP1 to AP2)");
    EXPECT_EQ(sheet->At(sheet->RowOf("manualstroke"), 2),
              "Manual Stroke Override: Disabled  Velocity = 3.00 / Time(AP1 to AP2)");
    // A contact title is followed by a blank row and then the heading, so the first channel row is
    // title + 3. In the open test that is 70 + 3 = 73.
    const int firstContact = sheet->RowOf("CONTACT (CLOSE)    ") + 3;
    EXPECT_EQ(sheet->At(firstContact, 4), "2.00");  // 40 ms at 20 ms a cycle

    values.form = ReportForm::Tickwell;
    sheet = Export(values, dir);
    // Tickwell's form prints the pass or fail letters even though the plan does not check them.
    // Its row label is VELOCITY rather than Manual Override.
    EXPECT_EQ(sheet->At(heading + 1, 3), "P");  // Tickwell's letters always show
    EXPECT_EQ(sheet->At(heading + 1, 5), "F");
    EXPECT_EQ(sheet->At(heading + 3, 1), "VELOCITY");
}

TEST(ExcelReport, PageImagesFollowEachOtherWithoutOverlapping) {
    TempDir dir;
    auto picture = [&](const std::string& name, int width, int height) {
        const std::vector<std::uint8_t> bmp = xlsx_testing::MakeBmp(width, height);
        return dir.WriteFile(name, std::string(bmp.begin(), bmp.end()));
    };
    const ReportValues values = SampleValues(0, false, 0);
    // The open test's last row is 90. After the blank row the pictures part starts from 92.
    const int r = 92;  // the running row the travel part leaves (one blank row after its last)
    auto sheet = Export(values, dir, {picture("p1.bmp", 40, 30), picture("p2.bmp", 40, 30), picture("p3.bmp", 40, 30)});
    ASSERT_EQ(sheet->saved.pictures.size(), 3u);
    // Each image block steps 63 rows: a label, then the picture two rows below it. The two size
    // figures are 1.5 times the 40 by 30 bitmap.
    const int labels[3] = {r + 1, r + 64, r + 127};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sheet->At(labels[i], 1), ReportFormat("Image # %02d", i + 1));
        EXPECT_TRUE(xlsx_testing::AnchoredAt(sheet->saved.pictures[i], labels[i] + 2, 1, 60, 45));
    }

    // A page image taller than 60 rows pushes the next one below it.
    sheet = Export(values, dir, {picture("tall.bmp", 128, 1280), picture("p2.bmp", 40, 30)});
    ASSERT_EQ(sheet->saved.pictures.size(), 2u);
    EXPECT_TRUE(xlsx_testing::AnchoredAt(sheet->saved.pictures[0], r + 3, 1, 192, 1920));
    EXPECT_GT(sheet->RowOf("Image # 02"), sheet->saved.pictures[0].toRow);
    EXPECT_GT(sheet->saved.pictures[1].fromRow, sheet->RowOf("Image # 02"));
}

// Real fixture shots go through ostaTest's load and export, not through ReportValues. The table
// titles show which contact, resistor and time tables each test type gets. Type 4 adds dead and
// live time tables for both the contacts and the resistors. ScopedScriptedUi collects the messages
// that would be shown.
TEST(ExcelReport, FixtureShotsHaveTheTablesOfTheirTestType) {
    platform::ScopedScriptedUi ui;
    const struct {
        const char* name;
        std::uint16_t type;
        bool resistor;
        std::vector<std::string> titles;
    } cases[] = {
        {"close_noresistors", 1, false, {"CONTACT (CLOSE)    "}},
        {"open_resistors", 0, true, {"CONTACT (OPEN)    ", "RESISTOR (OPEN)    ", "RESISTOR ON TIME (ms)"}},
        {"oco_resistors",
         4,
         true,
         {"CONTACT (OPEN)    ", "CONTACT (CLOSE)    ", "CONTACT (OPEN #2)    ", "CONTACT DEAD TIME (ms)",
          "CONTACT LIVE TIME (ms)", "RESISTOR (OPEN)    ", "RESISTOR (CLOSE)    ", "RESISTOR (OPEN #2)    ",
          "RESISTOR DEAD TIME (ms)", "RESISTOR LIVE TIME (ms)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto test = std::make_unique<ostaTest>();
        ASSERT_EQ(test->Load(FixtureShot(c.type, c.resistor).Write(dir / "SHOT1.DAT")), 1);
        ASSERT_EQ(test->ExportExcel(dir / "SHOT1.xlsx", nullptr), 1);
        const auto sheet = ReadSheet(dir / "SHOT1.xlsx");
        EXPECT_EQ(sheet->TableTitles(), c.titles);
        EXPECT_EQ(sheet->At(1, 2), "SHOT1.DAT");
        // The manufacturer holds XML-special characters and must read back as typed.
        EXPECT_EQ(sheet->At(9, 2), "Maker & Sons <HV>");
        EXPECT_EQ(sheet->At(15, 2), ReportTestTypeName(c.type));
        EXPECT_EQ(sheet->At(sheet->RowOf("NUM TRAVEL"), 2), "1");
    }
    // A workbook that cannot be saved is a failed export, told by the step
    // that finishes it on the caller's thread, never by the writing thread.
    TempDir dir;
    auto test = std::make_unique<ostaTest>();
    ASSERT_EQ(test->Load(FixtureShot(1, false).Write(dir / "SHOT1.DAT")), 1);
    const std::size_t toldBefore = ui->shown.size();
    // StartExcelExport only starts the writing and returns the step that finishes it. The folder
    // "absent" does not exist, so creating the file fails with ENOENT.
    const std::function<int()> finish = test->StartExcelExport(dir / "absent/SHOT1.xlsx", nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // time for the writing to fail
    // The sleep leaves time for the writing to fail, but it cannot prove that it did. The check
    // here is only that no message appears before finish runs.
    EXPECT_EQ(ui->shown.size(), toldBefore);
    EXPECT_EQ(finish(), 0);
    // finish reports the failure by returning 0 and showing exactly one message, on this thread.
    // The message text joins the title and the reason with "\r\r".
    ASSERT_EQ(ui->shown.size(), toldBefore + 1);
    EXPECT_EQ(ui->shown.back().text, "Error exporting to Excel\r\rcannot create a file beside " +
                                         (dir / "absent/SHOT1.xlsx") + ": " + std::strerror(ENOENT));
}

}  // namespace

namespace {

// Texts that a spreadsheet would read as escapes ("_x0041_" as "A") read back
// as written, in both programs' workbooks: the file name and a plan comment.
TEST(ExcelReport, TextsThatLookLikeEscapesReadBackAsWritten) {
    // Both forms are checked, since each program builds its own workbook from the same values.
    for (const ReportForm form : {ReportForm::Ostaline, ReportForm::Tickwell}) {
        TempDir dir;
        ReportValues values = SampleValues(0, false);
        values.form = form;
        values.fileName = "Test_x0041_.DAT";
        values.planTexts[7] = "_x0041_";  // COMMENT1
        const auto sheet = Export(values, dir);
        EXPECT_EQ(sheet->At(1, 2), "Test_x0041_.DAT");
        EXPECT_EQ(sheet->At(sheet->RowOf("COMMENT1"), 2), "_x0041_");
    }
}

// A workbook that cannot be saved says so with the system's reason, as the
// other failures do.
TEST(ExcelReport, AWorkbookThatCannotBeWrittenIsTold) {
    TempDir dir;
    platform::ScopedScriptedUi ui;
    // WriteExcelReport fails on its own, with no ostaTest involved, and the message names the path
    // it could not create beside.
    EXPECT_EQ(WriteExcelReport(SampleValues(0, false), dir / "missing/report.xlsx", {}), 0);
    ASSERT_FALSE(ui->shown.empty());
    EXPECT_EQ(ui->shown.back().text, "Error exporting to Excel\r\rcannot create a file beside " +
                                         (dir / "missing/report.xlsx") + ": " + std::strerror(ENOENT));
}

}  // namespace

namespace {

// On a disk too full for the graph pages' pictures the workbook would lack
// them: its export fails, says which picture and why, and writes nothing.
// Both programs' test objects export through this road.
TEST(ExcelReport, AWorkbookWhosePicturesDidNotFitOnTheDiskIsAFailureToldWithItsReason) {
    // The folder has a small size limit (64 * 1024). The test is skipped where such a folder
    // cannot be made, with the reason given.
    testsupport::FullFolder full(64 * 1024);
    if (!full.ok()) GTEST_SKIP() << full.reason();
    platform::ScopedScriptedUi ui;
    struct LargePages : ostaGraphPageWriter {
        // Each page is saved as a 400 by 300 bitmap, so the six pages cannot all fit in the
        // limited folder.
        void SaveGraphPageBitmap(const std::string& imageName, int) override {
            platform::image::SaveImageFile(platform::image::Image(400, 300), imageName,
                                           platform::image::FileFormat::Bmp);
        }
    };
    struct Host : ostaTestHost {
        // Every graph page's print setting reads as on, so the XML export draws all six pages. It
        // fails on the full disk yet still lists all six names in pageImages.
        bool PrintGraphPage(int) override { return true; }
    } host;
    // The host is set globally for the test object and is cleared again after the Excel export, so
    // later tests do not see it.
    SetTestHost(&host);
    TempDir dir;
    auto test = std::make_unique<ostaTest>();
    ASSERT_EQ(test->Load(FixtureShot(1, false).Write(dir / "SHOT1.DAT")), 1);
    LargePages pages;
    EXPECT_EQ(test->ExportXmlWith(full / "SHOT1.xml", &pages), 0);
    ASSERT_EQ(test->pageImages.size(), 6u);

    // The workbook export must fail because of the pictures. The check that follows confirms it
    // leaves no file behind.
    EXPECT_EQ(test->ExportExcel(full / "SHOT1.xlsx", nullptr), 0);
    SetTestHost(nullptr);
    EXPECT_FALSE(std::filesystem::exists(full / "SHOT1.xlsx"));
    ASSERT_EQ(ui->shown.size(), 1u);
    const std::string& text = ui->shown[0].text;
    // rfind(..., 0) == 0 tests that the message starts with this text. The system's reason follows
    // after the colon and is not compared.
    EXPECT_EQ(text.rfind("Error exporting to Excel\r\rThe page picture " + test->pageImages[0] +
                             " is not in the workbook: ",
                         0),
              0u)
        << text;
}

}  // namespace
