/*
 * Tests the Doble plan import. It checks how a .pln path maps to a .set name in the setup folder,
 * and how the command handles several files, a missing one, and existing plans in any letter case.
 * The fixture points the system config and g_setupFolder at a temporary folder, and a scripted UI
 * records each message box and supplies its answers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/doble/doble_pln_builder.h"
#include "tickwell/app/plans/TimerDobleImport.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"

namespace {

TEST(DobleImportTargetTest, TheNameGetsSetAfterItsLastDotInTheSetupFolder) {
    struct Case {
        const char* source;
        const char* target;
    };
    // The second case shows that only the last dot counts and the extension's letter case is
    // dropped. The third splits at a backslash. The fourth shows that a dot in a folder name is
    // not taken as the extension.
    const Case cases[] = {
        {"/home/u/BREAKER1.pln", "/plans/BREAKER1.set"},
        {"/home/u/a.b.PLN", "/plans/a.b.set"},
        {"C:\\plans\\old.pln", "/plans/old.set"},
        {"/home/u.d/noext", "/plans/noext.set"},
    };
    for (const Case& c : cases) EXPECT_EQ(DoblePlanTarget(c.source, "/plans"), c.target) << c.source;
}

class DobleImportCommandTest : public testing::Test {
protected:
    DobleImportCommandTest() {
        ResetSystemConfig(dir.path());
        std::strcpy(g_setupFolder, dir.path().c_str());
    }
    // Puts the globals back to their defaults so that the next test does not start with this one's
    // folder, plan or cached list.
    ~DobleImportCommandTest() override {
        ResetSystemConfig("");
        g_testPlan = TestPlanRecord{};
        FreePlanList();
    }

    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
};

TEST_F(DobleImportCommandTest, EachFileBecomesAPlanAndAFailureDoesNotStopTheRest) {
    testsupport::DoblePlnBuilder pln(testsupport::DoblePlnBuilder::Layout::Later, 'W');
    pln.Station("North Yard");
    const std::string first = pln.WriteFile(dir / "ONE.pln");
    const std::string second = pln.WriteFile(dir / "TWO.pln");
    // The cache is filled beforehand so that the last check can show the import emptied it.
    g_planList = {"stale\tline"};

    // The missing file sits between two good ones, so TWO.set existing shows that one failure does
    // not end the loop.
    ImportDoblePlans({first, dir / "MISSING.pln", second});
    EXPECT_TRUE(std::filesystem::exists(dir / "ONE.set"));
    EXPECT_TRUE(std::filesystem::exists(dir / "TWO.set"));
    EXPECT_FALSE(std::filesystem::exists(dir / "MISSING.set"));
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Can't open doble test plan " + (dir / "MISSING.pln"));
    EXPECT_TRUE(g_planList.empty()) << "the plan list is read again next time";
}

// A plan of the imported name in any letter case is replaced only after Yes
// or Yes to All; No keeps it byte-identical, Cancel ends the import.
TEST_F(DobleImportCommandTest, AnExistingPlanIsReplacedOnlyWhenTheUserAgrees) {
    using platform::MsgAnswer;
    testsupport::DoblePlnBuilder pln(testsupport::DoblePlnBuilder::Layout::Later, 'W');
    const std::vector<std::string> sources = {pln.WriteFile(dir / "ONE.pln"), pln.WriteFile(dir / "TWO.pln")};
    struct Case {
        std::vector<MsgAnswer> answers;
        bool oneReplaced, twoReplaced;
    };
    const Case cases[] = {
        {{MsgAnswer::No, MsgAnswer::Yes}, false, true},
        {{MsgAnswer::YesToAll}, true, true},
        {{MsgAnswer::Cancel}, false, false},
    };
    for (const Case& c : cases) {
        // Both plans are written again each round, since an earlier round may have replaced them.
        // Their names differ from ONE and TWO only in letter case, so each must still be matched
        // as the existing plan.
        dir.WriteFile("one.SET", "the user's own");
        dir.WriteFile("two.set", "the user's own");
        ui->shown.clear();
        ui->answers.assign(c.answers.begin(), c.answers.end());
        ImportDoblePlans(sources);
        // The question names the file as it is spelled on disk, one.SET, not the derived ONE.set.
        EXPECT_EQ(ui->shown[0].text, "A file named \"one.SET\" already exists. Do you want to replace it?");
        EXPECT_EQ(testsupport::ReadFile(dir / "one.SET") == "the user's own", !c.oneReplaced);
        EXPECT_EQ(testsupport::ReadFile(dir / "two.set") == "the user's own", !c.twoReplaced);
        // No ONE.set appears beside one.SET, so the import wrote to the existing file's name.
        EXPECT_FALSE(std::filesystem::exists(dir / "ONE.set"));
    }
    // One source asks Yes / No.
    ui->shown.clear();
    // With a single source the question offers only Yes and No, because ReplaceQuestions was told
    // there are not several.
    ui->answers = {MsgAnswer::No};
    ImportDoblePlans({sources[0]});
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesNo);
}

}  // namespace
