/*
 * Checks DecideAutoExport against a table of rows. Each row gives wanted reports, file times in
 * seconds and a force flag, and names the reports it expects to be remade. It also checks that
 * FileTimeSeconds gives no time for a missing file and a time for a written one. Settings read as
 * XML, PDF, Excel, report view. Times read as test, template, PDF, XML, Excel. A choice reads as
 * XML, PDF, Excel.
 */
#include "framework/doc/hcAutoExport.h"

#include <gtest/gtest.h>

#include "testsupport/common/temp_dir.h"

namespace {

// The rows compare report times with this. A report at 1000 counts as not newer; one at 1001
// counts as fresh.
constexpr std::int64_t kTest = 1000;

// A row of the table; name labels the failure message when the row's choice differs.
struct Case {
    const char* name;
    hcAutoExportSettings settings;
    hcExportFileTimes times;
    bool force;
    hcExportChoice expected;
};

// Every report newer than the test file (the PDF also than the template).
const hcExportFileTimes kAllFresh{kTest, 900, 1001, 1001, 1001};
// Wants all three reports without the report view; the report view on its own wants XML and PDF.
const hcAutoExportSettings kAll{1, 1, 1, 0};

TEST(AutoExport, DecisionTable) {
    // Worked row: in "old Excel alone brings its XML" only Excel (999) is older than the test. XML
    // is remade anyway because the Excel report needs it, while the fresh PDF is left.
    const Case cases[] = {
        {"all fresh: nothing", kAll, kAllFresh, false, {}},
        {"all fresh with the report view: nothing", {0, 0, 0, 1}, kAllFresh, false, {}},
        {"nothing wanted", {0, 0, 0, 0}, {}, true, {}},
        {"force remakes every wanted report", kAll, kAllFresh, true, {true, true, true}},
        {"report view wants XML and PDF", {0, 0, 0, 1}, {}, true, {true, true, false}},
        {"PDF alone brings its XML", {0, 1, 0, 0}, {}, false, {true, true, false}},
        {"touched template remakes PDF and XML", kAll, {kTest, 1002, 1001, 1001, 1001}, false,
         {true, true, false}},
        {"same second is not newer", kAll, {kTest, 900, 1000, 1000, 1000}, false,
         {true, true, true}},
        {"missing template: PDF remade", kAll, {kTest, {}, 1001, 1001, 1001}, false,
         {true, true, false}},
        {"unknown test time skips nothing", kAll, {{}, 900, 1001, 1001, 1001}, false,
         {true, true, true}},
        {"old XML alone", {1, 0, 0, 0}, {kTest, 900, {}, 999, {}}, false, {true, false, false}},
        // The Excel report carries the graph-page images, which the XML report makes.
        {"old Excel alone brings its XML", kAll, {kTest, 900, 1001, 1001, 999}, false, {true, false, true}},
        {"Excel alone brings its XML", {0, 0, 1, 0}, {}, true, {true, false, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecideAutoExport(c.settings, c.times, c.force), c.expected) << c.name;
    }
}

// Holds no time for a path that does not exist, and a time once the file has been written.
TEST(AutoExport, FileTimeSeconds) {
    testsupport::TempDir dir;
    EXPECT_FALSE(FileTimeSeconds(dir / "missing"));
    EXPECT_TRUE(FileTimeSeconds(dir.WriteFile("a.txt", "x")));
}

}  // namespace
