/*
 * Tests OstaTestHost: one test checks that graph-page printing follows each page's print setting
 * and that plan printing follows its own setting. The other checks that a loaded plan is copied
 * into the default record only while the open-plan flag is set.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ostaline/app/document/OstaTestHost.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_builder.h"

namespace {

TEST(OstaTestHostTest, ReportPagesAndThePlanFollowThePrintSettings) {
    OstaAppSettings settings;
    settings.PrintGraphPage3 = 0;
    settings.PrintTestPlan = 0;
    int openPlanFlag = 0;
    auto defaultRecord = std::make_unique<ostaGlobals>();
    OstaTestHost host(settings, openPlanFlag, *defaultRecord);
    // With PrintGraphPage3 off and the other page settings left as constructed, index 2 should be
    // the only one of 0..5 to report false; index 6 lies past the six pages.
    for (int page = 0; page < 6; ++page) EXPECT_EQ(host.PrintGraphPage(page), page != 2) << "page " << page;
    EXPECT_FALSE(host.PrintGraphPage(6));
    EXPECT_FALSE(host.PrintTestPlan());
}

TEST(OstaTestHostTest, APlanLoadedWhileTheOpenPlanFlagIsSetBecomesTheCurrentPlan) {
    testsupport::TempDir folder;
    const std::string planPath = testsupport::PlanBuilder().Model("USE-ME").WriteSet(folder / "use.set");
    OstaAppSettings settings;
    int openPlanFlag = 0;
    auto defaultRecord = std::make_unique<ostaGlobals>();
    OstaTestHost host(settings, openPlanFlag, *defaultRecord);
    // The host is registered globally so that ostaTest::Load can reach it, and it is cleared at
    // the end so no later test sees a pointer to these locals.
    SetTestHost(&host);

    auto test = std::make_unique<ostaTest>();
    test->planMode = 1;
    ASSERT_EQ(test->Load(planPath), 1);
    EXPECT_EQ(FieldText(defaultRecord->plan.model), "") << "no flag, no change";

    openPlanFlag = 1;
    ASSERT_EQ(test->Load(planPath), 1);
    EXPECT_EQ(FieldText(defaultRecord->plan.model), "USE-ME");
    // The copy must cover the whole plan record, byte for byte, not just the model field.
    EXPECT_EQ(std::memcmp(&defaultRecord->plan, &test->plan, sizeof(TestPlanRecord)), 0);
    SetTestHost(nullptr);
}

}  // namespace
