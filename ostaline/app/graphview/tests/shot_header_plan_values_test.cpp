// The shot-header grid of every row of testsupport's generated plan value
// shots (shot types, contact, travel, coil and voltage channels, manual
// stroke, wipe override, plan numbers on, inside and past 14 integer digits,
// not a number, infinite, negative, in each unit system): no row shows "inf",
// "nan" or a number of more than 14 digits, and no row names a contact or a
// travel the shot did not record.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "ostaline/app/graphview/ostaShotHeaderRows.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/non_finite_words.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_value_shots.h"

namespace {

TEST(ShotHeaderPlanValuesTest, NoRowShowsANumberPastFourteenDigitsOrAChannelNotRecorded) {
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    static const std::regex contactName(R"(^\s*[CR](\d+)$)");
    static const std::regex travelName(R"(^\s*T(\d)$)");
    for (const testsupport::PlanValueShot& row : testsupport::PlanValueShots()) {
        SCOPED_TRACE(row.Name());
        const std::string path = testsupport::BuildPlanValueShot(row).Write(dir / "SHOT1.DAT");
        auto test = std::make_unique<ostaTest>();
        ASSERT_EQ(test->Load(path), 1);
        int contactRows = 0;
        for (const ShotHeaderGroup& group : BuildShotHeaderRows("SHOT1", *test, test->results)) {
            for (const ShotHeaderRow& shown : group.rows) {
                SCOPED_TRACE(group.name + " / " + shown.name);
                const std::string text = shown.name + "\t" + shown.value;
                const auto words = testsupport::NonFiniteWords(text);
                EXPECT_TRUE(words.empty()) << "shows \"" << words[0] << "\"";
                EXPECT_TRUE(testsupport::LongDigitRuns(text, 14).empty()) << shown.value;
                std::smatch match;
                if (std::regex_search(shown.name, match, contactName)) {
                    EXPECT_LE(std::stoi(match[1]), row.contacts) << "a row of a contact not recorded";
                    ++contactRows;
                }
                if (std::regex_search(shown.name, match, travelName)) {
                    EXPECT_LE(std::stoi(match[1]), static_cast<int>(row.Travels().size())) << "a row of a travel not recorded";
                }
            }
        }
        // A timed shot lists each recorded contact (its main and, with resistors, its resistor row).
        if (row.Timed()) { EXPECT_EQ(contactRows, row.contacts * (row.resistor ? 2 : 1)); }
    }
    EXPECT_TRUE(ui->shown.empty()) << ui->shown[0].text;
}

}  // namespace
