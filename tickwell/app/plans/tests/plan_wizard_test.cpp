/*
 * Tests RunPlanWizardPages with scripted pages in place of the real ones. Each test queues turns
 * (a result, an optional plan edit, an optional unit) and runs the wizard. It then checks the
 * order of the pages shown, the return value (1 when the last page is passed, 0 on Cancel), how
 * many view refreshes happened and what the plan holds afterwards. The fixture resets the system
 * config and the test plan before each test and clears g_testPlan afterwards, because RefreshView
 * overwrites that global.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/app/plans/PlanWizard.h"
#include "tickwell/app/plansetup/TravelLimitModels.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

using R = WizardPageResult;

// Pages that answer from a script of (result, edit) turns, record the pages
// shown, and, on a refresh, put another plan into g_testPlan as the active
// document's view does.
class ScriptedPages : public WizardPages {
public:
    // A default Turn answers Ok with no edit and no unit. An empty script returns the same, so a
    // test queues turns only up to the page it cares about and every later page answers Ok.
    struct Turn {
        R result = R::Ok;
        std::function<void(TestPlanRecord&)> edit;
        int unit = -1;  // the unit page: the unit chosen
    };

    // Records g_limitSetupOpen as it stands while each plan page runs, so tests can see which
    // travel-limit page the wizard flagged. An edit on a Cancel turn is not applied here.
    R RunPage(int page, TestPlanRecord& plan) override {
        shown.push_back(page);
        limitSetupOpen.push_back(static_cast<int>(g_limitSetupOpen));
        Turn turn = Next();
        if (turn.edit && turn.result != R::Cancel) turn.edit(plan);
        return turn.result;
    }
    // Adds kWizardUnit to shown but nothing to limitSetupOpen. For pages after the unit page, page
    // p's flag is therefore at index p - 2.
    R RunUnitPage(int& unit) override {
        shown.push_back(kWizardUnit);
        Turn turn = Next();
        // A negative unit leaves the choice unchanged. With every turn at its default, the first
        // test expects kWizardPages - 1 refreshes, while a changed unit gives kWizardPages.
        if (turn.unit >= 0) unit = turn.unit;
        return turn.result;
    }
    // Imitates the view reloading the document: each refresh overwrites g_testPlan with
    // documentPlan, which is value-initialised unless a test fills it.
    void RefreshView() override {
        ++refreshes;
        g_testPlan = documentPlan;
    }

    Turn Next() {
        if (script.empty()) return {};
        Turn turn = script.front();
        script.pop_front();
        return turn;
    }

    std::deque<Turn> script;
    std::vector<int> shown;
    std::vector<int> limitSetupOpen;
    int refreshes = 0;
    TestPlanRecord documentPlan{};
};

class PlanWizardTest : public testing::Test {
protected:
    PlanWizardTest() {
        ResetSystemConfig("");
        ResetTestPlan();
    }
    // Clears the global so that a plan copied in by RefreshView does not leak into the next test.
    ~PlanWizardTest() override { g_testPlan = TestPlanRecord{}; }

    ScriptedPages pages;
};

std::vector<int> AllPages() {
    std::vector<int> all;
    for (int page = 1; page <= kWizardPages; ++page) all.push_back(page);
    return all;
}

// Every page answers Ok. The only page without a refresh is the unit page, whose unit stays
// unchanged. The open-limits page runs with the limit-setup flag at 1 and the close-limits page
// with it at 0.
TEST_F(PlanWizardTest, OkOnEveryPageWalksTheFourteenPagesAndRefreshesAfterEachButTheUnchangedUnit) {
    TestPlanRecord plan = g_testPlan;
    EXPECT_EQ(RunPlanWizardPages(plan, pages), 1);
    EXPECT_EQ(pages.shown, AllPages());
    EXPECT_EQ(pages.refreshes, kWizardPages - 1);
    EXPECT_EQ(pages.limitSetupOpen[kWizardTravelLimitOpen - 2], 1);  // the unit page records none
    EXPECT_EQ(pages.limitSetupOpen[kWizardTravelLimitClose - 2], 0);
}

// Trace: page 1 sets 111 and passes, Back on page 2 returns to page 1, Ok on pages 1 and 2, then
// Cancel on page 3. The result is 0, the pages shown are 1, 2, 1, 2, 3, and the plan keeps 111
// from page 1.
TEST_F(PlanWizardTest, BackGoesToThePageBeforeAndCancelEndsKeepingTheEarlierPages) {
    TestPlanRecord plan = g_testPlan;
    pages.script = {
        {R::Ok, [](TestPlanRecord& p) { p.contactThreshold = 111; }},  // 1
        {R::Back, nullptr},                                                 // 2 -> 1
        {R::Ok, nullptr},                                                  // 1
        {R::Ok, nullptr},                                                  // 2
        {R::Cancel, [](TestPlanRecord& p) { p.contactThreshold = 999; }},  // 3
    };
    EXPECT_EQ(RunPlanWizardPages(plan, pages), 0);
    EXPECT_EQ(pages.shown, (std::vector<int>{1, 2, 1, 2, 3}));
    EXPECT_EQ(+plan.contactThreshold, 111);
}

// The stroke limits travel both ways. The close page opens with the open record's low of 1.0. The
// 3.0 typed there survives Back into the open record. The open page's high of 4.0 then reaches the
// close record, so both end at 3.0 and 4.0.
TEST_F(PlanWizardTest, BackOnTheCloseLimitsThenOkOnBothLeavesEqualStrokeLimits) {
    TestPlanRecord plan = g_testPlan;
    plan.openTravel.strokeLow = 1.0;
    plan.openTravel.strokeHigh = 2.0;
    plan.closeTravel.strokeLow = 7.0;
    plan.closeTravel.strokeHigh = 8.0;
    double closeShownLow = 0.0;
    // Default Ok turns for every page before the close-limits page.
    for (int page = 1; page < kWizardTravelLimitClose; ++page) pages.script.push_back(ScriptedPages::Turn{});
    pages.script.push_back({R::Back, [&](TestPlanRecord& p) {
                                closeShownLow = p.closeTravel.strokeLow;
                                p.closeTravel.strokeLow = 3.0;
                            }});
    pages.script.push_back({R::Ok, [](TestPlanRecord& p) { p.openTravel.strokeHigh = 4.0; }});  // page 7 again
    pages.script.push_back({R::Ok, nullptr});                                                         // page 8 again
    EXPECT_EQ(RunPlanWizardPages(plan, pages), 1);
    EXPECT_EQ(closeShownLow, 1.0) << "the close page opens with the open record's stroke limits";
    EXPECT_EQ(double{plan.openTravel.strokeLow}, 3.0);
    EXPECT_EQ(double{plan.openTravel.strokeHigh}, 4.0);
    EXPECT_EQ(double{plan.closeTravel.strokeLow}, 3.0);
    EXPECT_EQ(double{plan.closeTravel.strokeHigh}, 4.0);
}

// The wizard is given g_testPlan itself, and each refresh replaces that global with a plan whose
// threshold is 5. The test checks that the 77 typed on page 1 is still there at the end.
TEST_F(PlanWizardTest, ARefreshPuttingTheDocumentsPlanIntoTheGlobalPlanDoesNotUndoTheEdits) {
    pages.documentPlan = g_testPlan;
    pages.documentPlan.contactThreshold = 5;
    pages.script = {{R::Ok, [](TestPlanRecord& p) { p.contactThreshold = 77; }}};
    EXPECT_EQ(RunPlanWizardPages(g_testPlan, pages), 1);
    EXPECT_EQ(+g_testPlan.contactThreshold, 77);
}

// Changing English to Metric on the unit page converts the plan at once: 2.0 becomes 2.0 × 2.54 =
// 5.08. The changed unit page also refreshes, which raises the count to kWizardPages.
TEST_F(PlanWizardTest, AUnitChosenOnItsPageConvertsThePlanAtOnce) {
    TestPlanRecord plan = g_testPlan;
    plan.unitSystem = kUnitsEnglish;
    plan.manualStrokeValue = 2.0;
    for (int page = 1; page < kWizardUnit; ++page) pages.script.push_back(ScriptedPages::Turn{});
    pages.script.push_back({R::Ok, nullptr, kUnitsMetric});
    EXPECT_EQ(RunPlanWizardPages(plan, pages), 1);
    EXPECT_EQ(+plan.unitSystem, kUnitsMetric);
    EXPECT_NEAR(double{plan.manualStrokeValue}, 5.08, 1e-9);
    EXPECT_EQ(pages.refreshes, kWizardPages);
}

}  // namespace
