// The plan form of every row of testsupport's generated plan value shots
// (plan numbers on, inside and past 14 integer digits, not a number,
// infinite, negative, in each unit system, beside every shot type and its
// channels): no field shows "inf", "nan" or a number of more than 14
// digits, nothing untyped is refused, and a store of the untouched form
// leaves the plan as the file gave it (a blank field is no value typed).

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "ostaline/app/planeditor/TestPlanForm.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/non_finite_words.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_value_shots.h"

namespace {

TEST(PlanValuesFormTest, NoFieldShowsANumberPastFourteenDigitsAndAnUntouchedStoreKeepsThePlan) {
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    for (const testsupport::PlanValueShot& row : testsupport::PlanValueShots()) {
        SCOPED_TRACE(row.Name());
        const std::string path = testsupport::BuildPlanValueShot(row).Write(dir / "SHOT1.DAT");
        auto test = std::make_unique<ostaTest>();
        ASSERT_EQ(test->Load(path), 1);
        TestPlanForm form;
        form.LoadFromRecord(*test, false);
        for (const auto& [id, control] : form.controls) {
            if (!control.shown) continue;
            SCOPED_TRACE("control " + std::to_string(id));
            const auto words = testsupport::NonFiniteWords(control.text);
            EXPECT_TRUE(words.empty()) << "shows \"" << words[0] << "\"";
            EXPECT_TRUE(testsupport::LongDigitRuns(control.text, 14).empty()) << control.text;
        }
        EXPECT_EQ(form.CheckTypedNumbers(*test), std::nullopt) << "nothing typed";
        const TestPlanRecord before = test->plan;
        form.StoreToRecord(*test, false);
        EXPECT_EQ(std::memcmp(&before, &test->plan, sizeof before), 0) << "an untouched store changed the plan";
    }
    EXPECT_TRUE(ui->shown.empty()) << ui->shown[0].text;
}

}  // namespace
