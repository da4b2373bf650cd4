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
    g_planList = {"stale\tline"};

    ImportDoblePlans({first, dir / "MISSING.pln", second});
    EXPECT_TRUE(std::filesystem::exists(dir / "ONE.set"));
    EXPECT_TRUE(std::filesystem::exists(dir / "TWO.set"));
    EXPECT_FALSE(std::filesystem::exists(dir / "MISSING.set"));
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Can't open doble test plan " + (dir / "MISSING.pln"));
    EXPECT_TRUE(g_planList.empty()) << "the plan list is read again next time";
}

}  // namespace
