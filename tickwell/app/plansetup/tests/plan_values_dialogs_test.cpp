// Tickwell's plan dialogs over every row of testsupport's generated plan
// value shots (plan numbers on, inside and past 14 integer digits, not a
// number, infinite, negative, in each unit system, beside every shot type and
// its channels): no field or note shows "inf", "nan" or a number of more than
// 14 digits, a field left blank is not refused, and OK without an edit leaves
// the plan as the file gave it (a blank field is no value typed).

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/non_finite_words.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_value_shots.h"
#include "tickwell/app/plansetup/ContactLimitModels.h"
#include "tickwell/app/plansetup/ContactOverrideModel.h"
#include "tickwell/app/plansetup/TravelLimitModels.h"
#include "tickwell/app/plansetup/TravelPointModels.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"

namespace {

using MakeDialog = std::function<std::unique_ptr<PlanDialogModel>(TestPlanRecord&, const CTimerTest&)>;

class PlanValuesDialogsTest : public TickwellGlobalsTest {
protected:
    static void ExpectShownWell(const FieldDialogModel& dialog) {
        std::vector<int> ids = dialog.Notes();
        for (const FieldDef& field : dialog.Fields()) ids.push_back(field.id);
        for (const int id : ids) {
            if (!dialog.Visible(id)) continue;
            const std::string text = dialog.InfoText(id);
            SCOPED_TRACE("field " + std::to_string(id) + " \"" + text + "\"");
            EXPECT_TRUE(testsupport::NonFiniteWords(text).empty());
            EXPECT_TRUE(testsupport::LongDigitRuns(text, 14).empty());
        }
    }
};

TEST_F(PlanValuesDialogsTest, NoFieldShowsANumberPastFourteenDigitsAndOkWithoutAnEditKeepsThePlan) {
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    const std::pair<const char*, MakeDialog> dialogs[] = {
        {"open contact analysis", [](TestPlanRecord& p, const CTimerTest&) { return std::make_unique<ContactAnalysisModel>(p, true); }},
        {"close contact analysis", [](TestPlanRecord& p, const CTimerTest&) { return std::make_unique<ContactAnalysisModel>(p, false); }},
        {"live time", [](TestPlanRecord& p, const CTimerTest&) { return std::make_unique<LiveTimeModel>(p); }},
        {"dead time", [](TestPlanRecord& p, const CTimerTest&) { return std::make_unique<DeadTimeModel>(p); }},
        {"open travel limits", [](TestPlanRecord& p, const CTimerTest&) { return std::make_unique<LimitSetupModel>(p, true); }},
        {"close travel limits", [](TestPlanRecord& p, const CTimerTest&) { return std::make_unique<LimitSetupModel>(p, false); }},
        {"rotary encoder", [](TestPlanRecord& p, const CTimerTest&) { return std::make_unique<RotaryEncoderModel>(p); }},
        {"open analysis points", [](TestPlanRecord& p, const CTimerTest&) { return std::make_unique<AnalysisPointModel>(p, true); }},
        {"close analysis points", [](TestPlanRecord& p, const CTimerTest&) { return std::make_unique<AnalysisPointModel>(p, false); }},
        {"manual override", [](TestPlanRecord& p, const CTimerTest&) { return std::make_unique<ManualOverrideModel>(p); }},
        {"contact override", [](TestPlanRecord& p, const CTimerTest& test) {
             return std::make_unique<ContactOverrideModel>(p, test.results, 1, OverrideCursor{}, g_shotState.shotType,
                                                           g_displayFactor);
         }},
    };
    for (const testsupport::PlanValueShot& row : testsupport::PlanValueShots()) {
        SCOPED_TRACE(row.Name());
        const std::string path = testsupport::BuildPlanValueShot(row).Write(dir / "SHOT1.DAT");
        CTimerTest test;
        ASSERT_EQ(test.Load(path), 1);
        SetUnits();
        for (const auto& [name, make] : dialogs) {
            SCOPED_TRACE(name);
            TestPlanRecord plan = g_testPlan;
            const TestPlanRecord before = plan;
            const auto dialog = make(plan, test);
            ExpectShownWell(*dialog);
            // A number the plan file gave outside a field's range is refused as
            // a typed one is; a field left blank for a value that is none never.
            if (const auto refusal = dialog->Confirm(false)) {
                EXPECT_TRUE(row.PrintableValue()) << "refused a field left blank: " << refusal->message;
                continue;
            }
            EXPECT_EQ(std::memcmp(&before, &plan, sizeof before), 0) << "OK without an edit changed the plan";
        }
    }
    EXPECT_TRUE(ui->shown.empty()) << ui->shown[0].text;
}

}  // namespace
