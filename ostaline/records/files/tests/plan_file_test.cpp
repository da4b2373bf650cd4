// .set files: saving through a temporary file, device-plan mode, and the plan
// browser's summary rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <cerrno>
#include <cstring>
#include <memory>

#include "ostaline/records/record/ostaGlobals.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_builder.h"

using testsupport::DevicePlanBuilder;
using testsupport::PlanBuilder;
using testsupport::ReadFile;
using testsupport::TempDir;

namespace {

// Starts from a 9,000-byte file of 'x', so a save that only overwrote the start would fail the
// size check: the saved file must be exactly kTestPlanSize bytes, with no temporary file left
// beside it.
TEST(PlanFile, SaveReplacesTheFileWholeAndLoadsBack) {
    TempDir dir;
    const std::string path = dir.WriteFile("plan.set", std::string(9000, 'x'));
    auto record = std::make_unique<ostaGlobals>();
    SetFieldText(record->plan.comment2, "second comment");
    record->plan.ctDeadHigh = 42.5;
    // SavePlan and LoadPlan return 1 on success and 0 on refusal, and every check in these tests
    // reads them that way.
    ASSERT_EQ(record->SavePlan(path), 1);
    EXPECT_EQ(ReadFile(path).size(), kTestPlanSize);
    EXPECT_FALSE(testsupport::TemporaryLeftBeside(path));

    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadPlan(path), 1);
    // Compares the two plans as raw bytes over the whole TestPlanRecord, so comment2, ctDeadHigh
    // or any other field lost in the round trip fails the test.
    EXPECT_EQ(std::memcmp(&loaded->plan, &record->plan, sizeof(TestPlanRecord)), 0);
}

// The missing "no-folder" makes the open fail with ENOENT. One warning names the path and ends
// with strerror's text, while a failed load shows nothing and leaves the plan alone.
TEST(PlanFile, SaveThatCannotWriteWarnsAndLoadOfAMissingFileKeepsThePlan) {
    TempDir dir;
    // For the test's lifetime, the scripted UI collects each message shown in ui->shown.
    platform::ScopedScriptedUi ui;
    auto record = std::make_unique<ostaGlobals>();
    const std::string path = dir / "no-folder/plan.set";
    EXPECT_EQ(record->SavePlan(path), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].caption, "Warning");
    EXPECT_EQ(ui->shown[0].text, "Cannot open setup file " + path + ": " + std::strerror(ENOENT)) << "the system's reason";

    // A sentinel value: if the failed load had touched the plan, 123 would be gone.
    record->plan.contactThreshold = 123;
    EXPECT_EQ(record->LoadPlan(path), 0);
    EXPECT_EQ(+record->plan.contactThreshold, 123);
    EXPECT_EQ(ui->shown.size(), 1u);  // no message for a load
}

// An empty file holds no plan: it is refused in both modes and the plan in
// hand stays as it was.
TEST(PlanFile, AnEmptyFileIsRefused) {
    TempDir dir;
    const std::string path = dir.WriteFile("empty.set", "");
    for (const int devicePlanMode : {0, 1}) {
        SCOPED_TRACE(devicePlanMode);
        auto record = std::make_unique<ostaGlobals>();
        record->devicePlanMode = devicePlanMode;
        record->plan.contactThreshold = 123;
        EXPECT_EQ(record->LoadPlan(path), 0);
        // An empty span goes through the in-memory overload and is refused the same way as the
        // empty file.
        EXPECT_EQ(record->LoadPlan(std::span<const std::uint8_t>()), 0);
        EXPECT_EQ(+record->plan.contactThreshold, 123);
    }
}

// Device-plan mode reads the compact layout. Word 1 holding 123 becomes ctOpenLow 12.3, and
// Metric() gives the metric unit system with "mm" as the distance text.
TEST(PlanFile, DevicePlanModeReadsAndWritesTheCompactPlan) {
    TempDir dir;
    auto record = std::make_unique<ostaGlobals>();
    record->devicePlanMode = 1;
    const std::string g3 = DevicePlanBuilder().Word(1, 123).Model("G3 model").Metric().WriteSet(dir / "g3.set");
    ASSERT_EQ(record->LoadPlan(g3), 1);
    EXPECT_DOUBLE_EQ(+record->plan.ctOpenLow, 12.3);
    EXPECT_EQ(FieldText(record->plan.model), "G3 model");
    EXPECT_EQ(+record->plan.unitSystem, kUnitsMetric);
    EXPECT_STREQ(record->distanceUnitText, "mm");

    record->plan.openTravel.strokeLow = 2.54;  // 1 in.
    ASSERT_EQ(record->SavePlan(dir / "out.set"), 1);
    EXPECT_EQ(+record->plan.openTravel.strokeLow, 2.54);  // the plan in hand stays metric
    const std::string saved = ReadFile(dir / "out.set");
    // The compact file keeps stroke low in hundredths of an inch. 2.54 mm is 1.00 in., so byte 26
    // holds 100, while the record in hand keeps 2.54.
    ASSERT_EQ(saved.size(), kDevicePlanSize);
    EXPECT_EQ(static_cast<unsigned char>(saved[26]), 100);  // stroke low word: 1.00 in.
    EXPECT_EQ(static_cast<unsigned char>(saved[71]), 0x80);
}

// Each row holds the file name without its suffix, then the manufacturer, model and first comment,
// separated by tabs. The "long" case shows the cuts: a 30-character manufacturer keeps 17, a
// 21-character model keeps 17 and a 28-character comment keeps 25. A text byte outside space to
// tilde, or a tab, refuses the file, but a byte past the cut is not checked. A plan cut to 5,491
// bytes still reads.
TEST(PlanSummary, RowsOfPlanFiles) {
    TempDir dir;
    struct Case {
        std::string file;
        std::string content;
        int result;
        std::string row;
    };
    const Case cases[] = {
        {"Breaker A.set", PlanBuilder().Manufacturer("Maker").Model("M-1").Comment1("first").bytes(), 1,
         "Breaker A\tMaker\tM-1\tfirst"},
        {"Upper.SET.set", PlanBuilder().Manufacturer("Maker").bytes(), 1, "Upper\tMaker\t\t"},
        {"tw.set", PlanBuilder().Model("Tickwell").bytes().substr(0, 5491), 1, "tw\t\tTickwell\t"},
        {"g3.set", DevicePlanBuilder().Manufacturer("Device maker").Model("KR").Comment1("from the G3").bytes(), 1,
         "g3\tDevice maker\tKR\tfrom the G3"},
        {"long.set",
         PlanBuilder()
             .Manufacturer("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123")  // 30 characters, no NUL
             .Model("abcdefghijklmnopqrstu")
             .Comment1("0123456789012345678901234567")
             .bytes(),
         1, "long\tABCDEFGHIJKLMNOPQ\tabcdefghijklmnopq\t0123456789012345678901234"},
        {"cut.set", PlanBuilder().Manufacturer("Maker").Model(std::string(17, 'm') + "\xE9").bytes(), 1,
         "cut\tMaker\t" + std::string(17, 'm') + "\t"},  // the accent lies past the cut
        {"accent.set", PlanBuilder().Manufacturer("Soci\xE9t\xE9").bytes(), 0, ""},
        {"tab.set", PlanBuilder().Comment1("a\tb").bytes(), 0, ""},
        {"empty.set", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The sentinel "unchanged" shows that a refused file leaves row untouched.
        std::string row = "unchanged";
        EXPECT_EQ(ostaGlobals::GetPlanSummary(dir.WriteFile(c.file, c.content), row), c.result);
        EXPECT_EQ(row, c.result ? c.row : "unchanged");
    }
    std::string row;
    EXPECT_EQ(ostaGlobals::GetPlanSummary(dir / "missing.set", row), 0);
}

// Only bytes 0x20 through 0x7E pass. The empty string passes, while 0x1F, 0x7F and 0xE9 fail.
TEST(PlanSummary, PrintableTextIsSpaceToTilde) {
    EXPECT_TRUE(IsPrintableText(""));
    EXPECT_TRUE(IsPrintableText(" ~AZaz09"));
    EXPECT_FALSE(IsPrintableText("\x1F"));
    EXPECT_FALSE(IsPrintableText("\x7F"));
    EXPECT_FALSE(IsPrintableText("caf\xE9"));
}

}  // namespace
