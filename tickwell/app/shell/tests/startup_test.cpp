/*
 * Tests of the windowless start-up and the Measure Unit functions, called directly without the
 * main frame. StartupTest gives each test a fresh program folder, temporary user folders, a memory
 * settings store and a scripted UI that records each message shown. Its destructor resets the
 * debug flag, system config, plan and display settings, so the next test starts from defaults. The
 * conversion tests set up g_testPlan or local plans themselves and reset the plan and config at
 * their end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "framework/app/hcAppBase.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/common/user_folders.h"
#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/app/shell/TimerStartup.h"
#include "tickwell/app/shell/TimerUnits.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"

namespace {

TEST(DebugSwitchTest, TheSwitchIsCaseSensitiveAnywhereInTheArguments) {
    struct Case {
        std::vector<std::string> args;
        bool debug;
    };
    // DEBUGGING matches through a plain substring search, while the program path in args[0] is
    // dropped before the search.
    const Case cases[] = {
        {{"Tickwell"}, false},
        {{"Tickwell", "DEBUG"}, true},
        {{"Tickwell", "x", "/DEBUGGING"}, true},
        {{"Tickwell", "debug"}, false},
        {{"/opt/DEBUG/Tickwell"}, false},  // the program's own path is no argument
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasDebugSwitch(CommandLineText(c.args)), c.debug) << CommandLineText(c.args);
    }
    // The first element is dropped and the rest are joined with single blanks.
    EXPECT_EQ(CommandLineText({"p", "a", "b"}), "a b");
}

// Start-up with the program's folder and the user's folders in fresh
// folders; the globals are put back afterwards.
class StartupTest : public testing::Test {
protected:
    ~StartupTest() override {
        g_debugLogOn = 0;
        ResetSystemConfig("");
        g_testPlan = TestPlanRecord{};
        g_displaySettings = DisplaySettings{};
    }

    // SYSTEM.CNF naming COM3 and a plan folder whose DEFAULT.SET has its own company.
    void WriteConfigAndDefaultPlan() {
        const std::string plans = folder / "plans";
        // The config is pointed at the run-time folder of the fresh program folder, so
        // WriteSystemConfig puts SYSTEM.CNF where start-up looks.
        ResetSystemConfig(RunTimeFilesFolder(folder.path()));
        g_systemConfig.comPort = 2;
        std::strcpy(g_systemConfig.setupFolder, plans.c_str());
        std::strcpy(g_systemConfig.shotFolder, (folder / "shots").c_str());
        ASSERT_EQ(WriteSystemConfig(), 1);
        // SavePlan then replaces this empty DEFAULT.SET with the plan built below.
        folder.WriteFile("plans/DEFAULT.SET", "");
        g_testPlan = TestPlanRecord{};
        std::memcpy(g_testPlan.company, "Halcyra Test Yard", 17);
        g_testPlan.contactThreshold = 190;
        // Saved as 77 so the start can be seen to put the close threshold back to 20.
        g_testPlan.stateThreshold = 77;
        ASSERT_EQ(SavePlan(plans + "/DEFAULT.SET"), 1);
        // Both are reset, so the values seen after start can only come from the two files.
        ResetSystemConfig("");
        g_testPlan = TestPlanRecord{};
    }

    testsupport::TempDir folder;
    testsupport::ScopedUserFolders user;
    // Compared with g_programFolder, which ends in a slash.
    const std::string runTimeFolder = user.Data("Tickwell") + "/";
    platform::MemorySettingsStore store;
    platform::ScopedSettings scope{store};
    platform::ScopedScriptedUi ui;
    hcAppBase app{"Ostaline Application", hcDeviceEntries::NotStored};
};

TEST_F(StartupTest, WithoutSystemCnfTheDefaultsStayAfterTheMessage) {
    // The fresh folder has no SYSTEM.CNF and the command line is empty, so one message is shown
    // and the reset defaults stay.
    LoadStartupRecords(folder.path(), "", 0xC0C0C0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Cannot open System Setup File");
    EXPECT_EQ(+g_systemConfig.comPort, 0);
    EXPECT_EQ(+g_systemConfig.plotVelocity, 1);
    EXPECT_EQ(+g_systemConfig.usbEnabled, 0u);
    // The program's folder is writable, as in a build tree; what the program
    // writes still goes to the user's data folder.
    EXPECT_EQ(std::string(g_programFolder), runTimeFolder);
    // CreateDefaultFolders makes the default shots and setup folders under the run-time folder,
    // since no file names others.
    EXPECT_TRUE(std::filesystem::is_directory(runTimeFolder + "shots")) << "a first start can store shots";
    EXPECT_TRUE(std::filesystem::is_directory(runTimeFolder + "setup"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "nothing in the program's folder";
    EXPECT_EQ(+g_testPlan.stateThreshold, 20) << "the default plan";
    // The logo is looked for in the program folder itself, not in the run-time folder.
    EXPECT_EQ(g_displaySettings.LogoFile, folder / "report_logo.bmp");
    EXPECT_EQ(g_debugLogOn, 0);
    EXPECT_EQ(+g_palette.count, 252u);
}

TEST_F(StartupTest, SystemCnfThenDefaultSetFromItsSetupFolder) {
    WriteConfigAndDefaultPlan();
    LoadStartupRecords(folder.path(), "DEBUG", 0xC0C0C0);
    EXPECT_TRUE(ui->shown.empty());
    EXPECT_EQ(+g_systemConfig.comPort, 2) << "the file over the defaults";
    // The setup folder global follows the setupFolder saved in SYSTEM.CNF.
    EXPECT_EQ(std::string(g_setupFolder), folder / "plans");
    EXPECT_FALSE(std::filesystem::exists(runTimeFolder + "setup")) << "only the folders in use are made";
    EXPECT_EQ(std::string(g_testPlan.company, 17), "Halcyra Test Yard") << "DEFAULT.SET of that folder";
    EXPECT_EQ(+g_testPlan.contactThreshold, 190);
    EXPECT_EQ(+g_testPlan.stateThreshold, 20) << "the close threshold is always 20 after start";
    EXPECT_EQ(g_debugLogOn, 1);
}

TEST(UnitCommandTest, MetricOnlyFromEnglishTheOthersFromAnyOtherUnit) {
    struct Case {
        int current, wanted;
        bool acts;
    };
    const Case cases[] = {
        {kUnitsEnglish, kUnitsMetric, true},  {kUnitsDegrees, kUnitsMetric, false},
        {kUnitsMetric, kUnitsMetric, false},  {kUnitsMetric, kUnitsEnglish, true},
        {kUnitsDegrees, kUnitsEnglish, true}, {kUnitsEnglish, kUnitsEnglish, false},
        {kUnitsMetric, kUnitsDegrees, true},  {kUnitsDegrees, kUnitsDegrees, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitCommandActs(c.current, c.wanted), c.acts) << c.current << " -> " << c.wanted;
    }
}

TEST(UnitCommandTest, ChangingTheUnitConvertsThePlanAndItsGlobals) {
    g_testPlan = TestPlanRecord{};
    ResetTestPlan();
    g_testPlan.unitSystem = kUnitsEnglish;
    g_testPlan.manualStrokeValue = 2.0;  // inches
    SetUnits();
    // An empty span converts g_testPlan itself: 2.0 in times 2.54 gives 5.08 cm.
    EXPECT_TRUE(ChangePlanUnits(g_testPlan, {}, kUnitsMetric));
    EXPECT_EQ(+g_testPlan.unitSystem, kUnitsMetric);
    EXPECT_STREQ(g_distanceUnit, "mm");
    EXPECT_NEAR(double{g_testPlan.manualStrokeValue}, 5.08, 1e-9) << "stored in centimetres";

    // Metric to Degrees acts, and the stored value stays.
    ChangePlanUnits(g_testPlan, {}, kUnitsDegrees);
    EXPECT_NEAR(double{g_testPlan.manualStrokeValue}, 5.08, 1e-9) << "Metric and Degrees store the same distance";
    // Degrees to Metric returns false and leaves the unit word as it was.
    EXPECT_FALSE(ChangePlanUnits(g_testPlan, {}, kUnitsMetric));
    EXPECT_EQ(+g_testPlan.unitSystem, kUnitsDegrees) << "Metric from Degrees does nothing";
    g_testPlan = TestPlanRecord{};
    ResetSystemConfig("");
}

TEST(UnitCommandTest, OnAnOverlayEachShotsPlanIsConvertedFromItsOwnUnitAndTheDocumentsCopyStays) {
    ResetTestPlan();
    TestPlanRecord current = g_testPlan;
    current.unitSystem = kUnitsEnglish;
    current.manualStrokeValue = 1.0;
    TestPlanRecord first = current;
    first.manualStrokeValue = 2.0;
    TestPlanRecord second = current;
    second.unitSystem = kUnitsDegrees;  // already stores centimetres
    second.manualStrokeValue = 3.0;
    TestPlanRecord* const slots[] = {&first, &second};
    // The act check reads only current's English unit, so second is converted even though Degrees
    // to Metric would not act on its own.
    ASSERT_TRUE(ChangePlanUnits(current, slots, kUnitsMetric));
    EXPECT_EQ(+current.unitSystem, kUnitsEnglish);
    EXPECT_EQ(double{current.manualStrokeValue}, 1.0);
    EXPECT_EQ(+first.unitSystem, kUnitsMetric);
    // first goes from inches, 2.0 times 2.54 giving 5.08, while second keeps 3.0 and only its unit
    // word changes.
    EXPECT_NEAR(double{first.manualStrokeValue}, 5.08, 1e-9);
    EXPECT_EQ(+second.unitSystem, kUnitsMetric);
    EXPECT_NEAR(double{second.manualStrokeValue}, 3.0, 1e-9);
    g_testPlan = TestPlanRecord{};
    ResetSystemConfig("");
}

}  // namespace
