/*
 * Checks the plan store. ResetTestPlan builds the built-in default plan, or loads a DEFAULT.SET
 * found in the setup folder in any letter case. LoadPlan and SavePlan keep to kTickwellPlanSize
 * bytes, and unit changes convert the stored distances and velocities. The plan list is cached and
 * sorted, with per-file info lines. Each test works in a temporary setup folder and reads the
 * plan, unit and list globals the store writes. The fixture frees the list cache and restores the
 * configuration and units around every test, so none of that state carries into the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_builder.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/records/files/twPlanStore.h"

namespace {

using testsupport::PlanBuilder;

class PlanStoreTest : public TickwellGlobalsTest {
protected:
    // The plan list is a global cache that ListPlanFiles answers from until it is freed, so it is
    // emptied both before and after each test.
    PlanStoreTest() {
        FreePlanList();
        std::strcpy(g_systemConfig.setupFolder, dir.path().c_str());
    }
    ~PlanStoreTest() override {
        FreePlanList();
        g_systemConfig = SystemConfig{};
        // Unit word 0 plus SetUnits puts the distance-unit globals back, since several tests
        // switch them to metric or degrees.
        g_testPlan.unitSystem = 0;
        SetUnits();
    }

    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
};

// With no DEFAULT.SET present, g_planPath still names one in the setup folder and the plan is
// built from scratch. The 'X' planted in company is wiped, the trace is on for channels 0 and 27
// but off for 25 and 26, and colour index 7 reaches entry 199.
TEST_F(PlanStoreTest, ResetBuildsTheDefaultPlanWhenThereIsNoDefaultSet) {
    g_testPlan.company[0] = 'X';
    ResetTestPlan();
    EXPECT_EQ(g_planPath, dir / "DEFAULT.SET");
    EXPECT_EQ(+g_testPlan.company[0], 0);
    EXPECT_EQ(+g_testPlan.channelDisplay[0].onOffTrace, 1);
    EXPECT_EQ(+g_testPlan.channelDisplay[199].colourIndex, 7);
    EXPECT_EQ(+g_testPlan.channelDisplay[25].onOffTrace, 0);
    EXPECT_EQ(+g_testPlan.channelDisplay[26].onOffTrace, 0);
    EXPECT_EQ(+g_testPlan.channelDisplay[27].onOffTrace, 1);
    // Page 0's expected slot contents; page 1 starts empty.
    const std::uint16_t page0[kPageSlots] = {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 1, 2, 1, 0, 1, 0, 0};
    EXPECT_EQ(std::memcmp(g_testPlan.pageChannels[0], page0, sizeof page0), 0);
    EXPECT_EQ(+g_testPlan.pageChannels[1][0], 0);
    EXPECT_EQ(+g_testPlan.stateThreshold, 20);
    EXPECT_EQ(+g_testPlan.contactThreshold, 220);
    EXPECT_EQ(+g_testPlan.reservedA, 10);
    EXPECT_EQ(+g_testPlan.reservedB, 5);
    const TravelPoint point2 = g_testPlan.closeTravel.point2;
    EXPECT_EQ(+point2.kind, 1);
    EXPECT_EQ(+point2.valueA, 50.0);
    EXPECT_EQ(+point2.valueB, 50.0);
    EXPECT_EQ(+g_testPlan.openTravel.point1.valueA, 25.0);
    EXPECT_STREQ(g_distanceUnit, "in.");
    EXPECT_TRUE(ui->shown.empty());
}

// A lower-case default.set is found and replaces the defaults whole, bringing its manufacturer and
// metric units. The state threshold still reads the default 20 rather than the file's 15, while
// the file's contact threshold of 190 is kept and wipe word 2 reads 0.
TEST_F(PlanStoreTest, ResetLoadsDefaultSetInAnyCaseAndKeepsCloseThresholdAndWipeWords) {
    PlanBuilder plan;
    plan.StateThreshold(15).ContactThreshold(190).Units(kUnitsMetric).Manufacturer("ACME");
    plan.WipeTravelChannel(3, 2);
    plan.WriteTickwellSet(dir / "default.set");
    ResetTestPlan();
    EXPECT_EQ(g_planPath, dir / "default.set");
    EXPECT_EQ(+g_testPlan.stateThreshold, 20);
    EXPECT_EQ(+g_testPlan.contactThreshold, 190);
    EXPECT_EQ(+g_testPlan.wipeTravelChannel[2], 0u);
    EXPECT_EQ(FieldText(g_testPlan.manufacturer), "ACME");
    EXPECT_EQ(+g_testPlan.channelDisplay[0].onOffTrace, 0);  // the file replaced the defaults whole
    EXPECT_STREQ(g_distanceUnit, "mm");
}

// A longer .set loads from its first kTickwellPlanSize bytes only, so the builder's pass/fail flag
// does not arrive. Unit word 5 is unknown and is treated as metric, giving 78.74015748 counts per
// unit and a display factor of 10.
TEST_F(PlanStoreTest, LoadAndSaveKeepTickwellsRecordLength) {
    PlanBuilder plan;
    plan.Units(5).Model("M1").PassFailCheck(1);
    const std::string full = plan.WriteSet(dir / "ostaline.set");  // 5516 bytes: the tail is not Tickwell's
    ASSERT_EQ(LoadPlan(full), 1);
    EXPECT_EQ(+g_testPlan.passFailCheck, 0u);
    EXPECT_EQ(FieldText(g_testPlan.model), "M1");
    EXPECT_STREQ(g_distanceUnit, "mm");  // an unknown unit word is Metric
    EXPECT_DOUBLE_EQ(g_countsPerUnit, 78.74015748);
    EXPECT_DOUBLE_EQ(g_displayFactor, 10.0);

    // Two bytes are enough to load. The first byte lands in channelDisplay[0].onOffTrace, and the
    // fields the file lacks read empty, so the model is blank and the unit falls back to "in.".
    dir.WriteFile("short.set", std::string("\x05\x00", 2));
    ASSERT_EQ(LoadPlan(dir / "short.set"), 1);
    EXPECT_EQ(+g_testPlan.channelDisplay[0].onOffTrace, 5);
    EXPECT_EQ(FieldText(g_testPlan.model), "");
    EXPECT_STREQ(g_distanceUnit, "in.");

    // A missing file or a folder returns 0 without a message and leaves the previously loaded plan
    // in place, so onOffTrace still reads 5.
    EXPECT_EQ(LoadPlan(dir / "missing.set"), 0);
    std::filesystem::create_directory(dir / "folder.set");
    EXPECT_EQ(LoadPlan(dir / "folder.set"), 0);
    EXPECT_EQ(+g_testPlan.channelDisplay[0].onOffTrace, 5);
    EXPECT_TRUE(ui->shown.empty());

    // Save writes exactly kTickwellPlanSize bytes whatever passFailCheck holds. A path that cannot
    // be opened shows one message carrying the system's error text.
    g_testPlan.passFailCheck = 7;
    ASSERT_EQ(SavePlan(dir / "saved.set"), 1);
    const std::string saved = testsupport::ReadFile(dir / "saved.set");
    ASSERT_EQ(saved.size(), kTickwellPlanSize);
    EXPECT_EQ(saved[0], 5);
    EXPECT_EQ(SavePlan(dir / "no/such/folder.set"), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Cannot open setup file " + (dir / "no/such/folder.set") + ": No such file or directory");
}

TEST_F(PlanStoreTest, UnitChangeConvertsDistancesAndVelocitiesWithTheProgramsFactors) {
    g_testPlan.openTravel.strokeLow = 1.0;
    g_testPlan.openTravel.velocityHigh = 10.0;
    g_testPlan.closeTravel.overtravelHigh = 1.0;
    g_testPlan.manualStrokeValue = 2.0;
    g_testPlan.openTravel.point1 = TravelPoint{0, 3.0, 4.0};   // contact point: kept
    g_testPlan.openTravel.point2 = TravelPoint{0, 3.0, 4.0};   // contact + distance: B converted
    g_testPlan.closeTravel.point1 = TravelPoint{2, 3.0, 4.0};  // distance from close: B converted
    g_testPlan.closeTravel.point2 = TravelPoint{5, 3.0, 4.0};  // distance + time: B converted, A is ms

    // The old unit word is saved before the new one is stored, because ConvertUnits learns the
    // previous system only through its argument; SetUnits runs first so the unit globals match the
    // new system.
    auto changeUnits = [](int unitSystem) {
        const int previous = g_testPlan.unitSystem;
        g_testPlan.unitSystem = static_cast<std::uint16_t>(unitSystem);
        SetUnits();
        ConvertUnits(previous);
    };
    // English to metric multiplies distances by 2.54: stroke 1.0 becomes 2.54 and manual stroke
    // 2.0 becomes 5.08. Velocity 10.0 becomes 3.04878048 by its own factor, and kind 5's time
    // value A stays 3.0.
    changeUnits(kUnitsMetric);
    EXPECT_DOUBLE_EQ(+g_testPlan.openTravel.strokeLow, 2.54);
    EXPECT_DOUBLE_EQ(+g_testPlan.openTravel.velocityHigh, 3.04878048);
    EXPECT_DOUBLE_EQ(+g_testPlan.closeTravel.overtravelHigh, 2.54);
    EXPECT_DOUBLE_EQ(+g_testPlan.manualStrokeValue, 5.08);
    EXPECT_DOUBLE_EQ(+g_testPlan.openTravel.point1.valueB, 4.0);
    EXPECT_DOUBLE_EQ(+g_testPlan.openTravel.point2.valueB, 4.0 * 2.54);
    EXPECT_DOUBLE_EQ(+g_testPlan.closeTravel.point1.valueB, 4.0 * 2.54);
    EXPECT_DOUBLE_EQ(+g_testPlan.closeTravel.point2.valueB, 4.0 * 2.54);
    EXPECT_DOUBLE_EQ(+g_testPlan.closeTravel.point2.valueA, 3.0);

    // Metric and Degrees store the same distances: nothing is converted twice.
    changeUnits(kUnitsDegrees);
    EXPECT_DOUBLE_EQ(+g_testPlan.openTravel.strokeLow, 2.54);
    EXPECT_DOUBLE_EQ(+g_testPlan.closeTravel.point1.valueB, 4.0 * 2.54);
    EXPECT_STREQ(g_distanceUnit, "deg");

    // Converting back to English uses factors that do not exactly undo the forward ones, so these
    // results are compared within a tolerance.
    changeUnits(kUnitsEnglish);
    EXPECT_NEAR(+g_testPlan.openTravel.strokeLow, 0.99999999898, 1e-12);  // the factors are not exact inverses
    EXPECT_NEAR(+g_testPlan.openTravel.velocityHigh, 9.9999999744, 1e-10);
    EXPECT_NEAR(+g_testPlan.manualStrokeValue, 2.0, 1e-8);
    EXPECT_NEAR(+g_testPlan.closeTravel.point2.valueB, 4.0, 1e-8);

    TravelAnalysis record{};
    record.bounceBackLow = 1.0;
    ConvertTravelRecordUnits(kUnitsDegrees, record);  // any word but English takes the Metric factors
    EXPECT_DOUBLE_EQ(+record.bounceBackLow, 2.54);
}

// Lines are sorted by manufacturer in byte order, giving ABB, Beta, beta, and the model text is
// cut to 17 characters. A plan with no comment ends its line with an empty field. d.set, with a
// control byte in its manufacturer, is skipped, as are the .txt file and the folder named .set.
TEST_F(PlanStoreTest, PlanListIsSortedCachedAndSkipsUnprintablePlans) {
    PlanBuilder().Manufacturer("beta").Model("M2").Comment1("second").WriteTickwellSet(dir / "b.set");
    PlanBuilder().Manufacturer("Beta").Model("M1").Comment1("first").WriteTickwellSet(dir / "A.SET");
    PlanBuilder().Manufacturer("ABB").Model("A very long model name").WriteTickwellSet(dir / "c.Set");
    PlanBuilder().Manufacturer("Bad\x01").WriteTickwellSet(dir / "d.set");
    dir.WriteFile("notes.txt", "x");
    std::filesystem::create_directory(dir / "folder.set");

    ASSERT_EQ(ListPlanFiles(dir.path()), 3);
    EXPECT_EQ(g_planList[0], "c.Set\tABB\tA very long model\t");
    EXPECT_EQ(g_planList[1], "A.SET\tBeta\tM1\tfirst");  // upper case before lower case
    EXPECT_EQ(g_planList[2], "b.set\tbeta\tM2\tsecond");
    EXPECT_TRUE(ui->shown.empty());

    // An empty second folder still reports the three cached lines until FreePlanList clears the
    // cache.
    testsupport::TempDir other;
    EXPECT_EQ(ListPlanFiles(other.path()), 3);  // the cache answers until it is freed
    FreePlanList();
    EXPECT_EQ(ListPlanFiles(other.path()), 0);
}

// Info lines cut the manufacturer to 17 characters and the comment to 25. The folder is joined to
// the file name for the open and the message, but the line starts with the bare name.
TEST_F(PlanStoreTest, PlanInfoCutsTheTextsAndReportsAnUnreadableFile) {
    PlanBuilder()
        .Manufacturer("ManufacturerNameIsLong")
        .Model("M")
        .Comment1("A comment of more than 25 characters")
        .WriteTickwellSet(dir / "x.set");
    std::string line;
    ASSERT_EQ(GetPlanInfo("x.set", dir.path(), line), 1);
    EXPECT_EQ(line, "x.set\tManufacturerNameI\tM\tA comment of more than 25");
    EXPECT_EQ(GetPlanInfo("gone.set", dir.path(), line), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Cannot Open File " + (dir / "gone.set") + " for info");
    // Space and '~' count as printable, byte 0xE9 does not, and an empty text passes.
    EXPECT_EQ(IsPrintableText(""), 1);
    EXPECT_EQ(IsPrintableText("a~ "), 1);
    EXPECT_EQ(IsPrintableText("caf\xE9"), 0);
}

// kMaxPlanListLines + 1 empty .set files: even an empty file makes a list line, the count stops at
// the limit, and the truncation message is shown once.
TEST_F(PlanStoreTest, ListStopsAtTheFileLimit) {
    for (std::size_t i = 0; i <= kMaxPlanListLines; ++i) dir.WriteFile("p" + std::to_string(i) + ".set", "");
    EXPECT_EQ(ListPlanFiles(dir.path()), static_cast<int>(kMaxPlanListLines));
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "File limit reached, truncating list");
}

}  // namespace
