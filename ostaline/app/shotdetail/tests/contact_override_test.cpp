// The contact override edit: operation names and hidden rows by test type,
// one contact at a time in and out of the plan copy, the enable boxes, and
// the re-analysis after OK that puts the overrides into the contact times.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "ostaline/app/shotdetail/ostaContactOverrideEdit.h"
#include "ostaline/app/graphview/ostaShotHeaderRows.h"
#include "ostaline/app/tests/shot_fixture.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

using EnableBox = ostaContactOverrideEdit::EnableBox;

class ContactOverrideTest : public ::testing::Test {
protected:
    ContactOverrideTest() {
        record->plan = TestPlanRecord{};
        record->SetUnits();
        edit.plan = &plan;
        edit.results = results.get();
        edit.record = record.get();
    }
    TestPlanRecord plan{};
    std::unique_ptr<ShotResults> results = std::make_unique<ShotResults>();
    std::unique_ptr<ostaGlobals> record = std::make_unique<ostaGlobals>();
    ostaContactOverrideEdit edit;
};

TEST_F(ContactOverrideTest, OperationNamesAndRowsByTestType) {
    struct Case {
        int type;
        const char* label1;
        const char* label2;
        const char* label3;
        bool second, third;
    };
    const Case cases[] = {
        {kTestOpen, "Open:", "", "", false, false},
        {kTestClose, "Close:", "", "", false, false},
        {kTestOpenClose, "Open:", "Close:", "", true, false},
        {kTestCloseOpen, "Close:", "Open:", "", true, false},
        {kTestOpenCloseOpen, "Open:", "Close:", "Open #2:", true, true},
        {kTestScr, "", "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        results->shotType = c.type;
        edit.time = 12.5;
        edit.Prepare();
        EXPECT_EQ(edit.label1, c.label1);
        EXPECT_EQ(edit.label2, c.label2);
        EXPECT_EQ(edit.label3, c.label3);
        EXPECT_EQ(edit.ShowsSecondOperation(), c.second);
        EXPECT_EQ(edit.ShowsThirdOperation(), c.third);
        EXPECT_EQ(edit.timeText, "Time: 12.500");
    }
}

TEST_F(ContactOverrideTest, ContactsLoadFromThePlanCopyAndKeepTheirEditsAcrossTheList) {
    record->plan.unitSystem = 1;  // metric: the measured wipe shows x 10
    record->SetUnits();
    plan.secondOverrides.ctOverrideOn[0] = 0xFFFF;  // widened with its sign
    plan.secondOverrides.ctOverride[0] = 210.5;
    results->timesByContact[0][0] = 100.0504;
    results->timesByContact[5][0] = 7.25;
    results->wipeByContact[0] = 0.5;
    results->shotType = kTestOpenCloseOpen;
    edit.Prepare();
    EXPECT_EQ(edit.contactOn2, -1);
    EXPECT_EQ(edit.contactValue2, 210.5);
    EXPECT_EQ(edit.contactCalc1, "100.050");
    EXPECT_EQ(edit.resistorCalc3, "7.250");
    EXPECT_EQ(edit.wipeCalc, "5.000");

    edit.resistorOn3 = 1;
    edit.resistorValue3 = 9.5;
    edit.ChangeContact(4);
    EXPECT_EQ(+plan.thirdOverrides.resOverrideOn[0], 1);
    EXPECT_EQ(+plan.thirdOverrides.resOverride[0], 9.5);
    EXPECT_EQ(edit.resistorOn3, 0);
    edit.wipeOn = 1;
    edit.wipeValue = 3.0;
    edit.ChangeContact(0);
    EXPECT_EQ(edit.resistorValue3, 9.5);
    edit.Confirm();
    EXPECT_EQ(+plan.wipeOverrideOn[4], 1);
    EXPECT_EQ(+plan.wipeOverride[4], 3.0);
    // The measured times stay what "Calculated" shows, overrides or not.
    EXPECT_EQ(edit.contactCalc1, "100.050");
}

TEST_F(ContactOverrideTest, EnableBoxesTakeTheCursorTimeOrTheWipeTravel) {
    results->shotType = kTestOpenCloseOpen;
    edit.time = OverrideCursorTime(12.3456);
    edit.travel[0] = 1.5;
    edit.travel[1] = 2.5;
    edit.travel[2] = 3.5;
    edit.Prepare();
    edit.contactOn1 = 1;
    EXPECT_TRUE(edit.EnableChanged(EnableBox::Contact1));
    EXPECT_DOUBLE_EQ(edit.contactValue1, 12.346);
    edit.contactOn1 = 0;  // unchecked: the value stays, the flag is stored 0
    EXPECT_FALSE(edit.EnableChanged(EnableBox::Contact1));
    edit.Confirm();
    EXPECT_EQ(+plan.firstOverrides.ctOverrideOn[0], 0);
    EXPECT_EQ(+plan.firstOverrides.ctOverride[0], 12.346);

    edit.resistorOn3 = 1;
    EXPECT_TRUE(edit.EnableChanged(EnableBox::Resistor3));
    EXPECT_DOUBLE_EQ(edit.resistorValue3, 12.346);

    const std::pair<std::uint32_t, double> wipeChannels[] = {{0, 1.5}, {1, 1.5}, {2, 2.5}, {3, 3.5}, {5, 1.5}};
    edit.wipeOn = 1;
    for (const auto& [channel, expected] : wipeChannels) {
        plan.wipeTravelChannel[0] = channel;
        EXPECT_TRUE(edit.EnableChanged(EnableBox::Wipe));
        EXPECT_EQ(edit.wipeValue, expected) << "travel channel " << channel;
    }
}

// A C-O shot from a file: the override of the close (the first operation)
// reaches the contact time and the grid after the re-analysis.
// A typed value: a finite number, blanks around it and a leading "+" allowed;
// "nan" and "inf" are refused as any other text that is no number.
TEST(ContactOverrideFields, OnlyFiniteNumbersAreTaken) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"12.5", 12.5}, {" +3 ", 3.0}, {"-0.25", -0.25}, {"1e2", 100.0}, {"", std::nullopt},
                 {"  ", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"-inf", std::nullopt},
                 {"infinity", std::nullopt}, {"1e999", std::nullopt}, {"12abc", std::nullopt}, {"++1", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ParseOverrideNumber(c.text), c.value) << '"' << c.text << '"';
}

// An override the plan holds that is no plan number (not finite, past 14
// integer digits; a plan file may hold any) shows blank, never "nan" or
// "1e+306"; left blank it keeps that value (none in every form). Typed, a
// number past what the forms print is refused with the editors' range.
TEST(ContactOverrideFields, APlanValueNoFormPrintsShowsBlankAndIsKeptUntilTyped) {
    const std::string range = "Please enter a number between -99999999999999.4 and 99999999999999.4.";
    const double inf = HUGE_VAL;
    for (const double none : {1e15, -1e15, 1e306, inf, -inf, std::nan("")}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(OverrideNumberText(none), "");
        const OverrideFieldRead kept = ReadOverrideField("  ", none);
        ASSERT_TRUE(kept.value);
        EXPECT_EQ(std::memcmp(&*kept.value, &none, sizeof none), 0) << "the very value, NaN too";
        const OverrideFieldRead typed = ReadOverrideField("7.25", none);
        EXPECT_EQ(typed.value, 7.25);
    }
    EXPECT_EQ(OverrideNumberText(12.5), "12.5");
    EXPECT_EQ(OverrideNumberText(-99999999999999.0), "-99999999999999");
    const struct {
        const char* text;
        double held;
        std::optional<double> value;
        std::string refusal;
    } cases[] = {
        {"", 12.5, std::nullopt, "Please enter a number."},  // a blank over a plan number is no number
        {"99999999999999.4", 0, 99999999999999.4, ""},
        {"-99999999999999.4", 0, -99999999999999.4, ""},
        {"99999999999999.5", 0, std::nullopt, range},
        {"1e306", 0, std::nullopt, range},
        {"nan", std::nan(""), std::nullopt, "Please enter a number."},
    };
    for (const auto& c : cases) {
        const OverrideFieldRead read = ReadOverrideField(c.text, c.held);
        EXPECT_EQ(read.value, c.value) << c.text;
        EXPECT_EQ(read.refusal, c.refusal) << c.text;
    }
}

TEST(ContactOverrideReanalysis, OkCopiesThePlanBackAndTheAnalysisUsesTheOverride) {
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    auto test = std::make_unique<ostaTest>();
    const std::string path = testsupport::ShotFileBuilder()
                                 .Type(kTestCloseOpen)
                                 .Channel(3, shot_fixture::CloseOpenContact(12000))
                                 .Write(dir / "SHOT1.DAT");
    ASSERT_EQ(test->Load(path), 1);
    ASSERT_EQ(test->results.contactCount, 1);
    const double measuredClose = test->results.contacts[0].times[kCloseTime];
    EXPECT_NEAR(measuredClose, 100.05, 1e-9);

    TestPlanRecord planCopy = test->plan;
    ostaContactOverrideEdit edit;
    edit.plan = &planCopy;
    edit.results = &test->results;
    edit.record = test.get();
    edit.time = OverrideCursorTime(100.5004);
    edit.contactIndex = 2;  // contact 3
    edit.Prepare();
    EXPECT_EQ(edit.label1, "Close:");
    EXPECT_EQ(edit.contactCalc1, "100.050");
    edit.contactOn1 = 1;
    edit.EnableChanged(EnableBox::Contact1);
    edit.Confirm();
    EXPECT_EQ(+test->plan.firstOverrides.ctOverrideOn[2], 0) << "the document's plan changes only after OK";

    ApplyContactOverrides(*test, test->results, planCopy);
    const ContactResult& contact = test->results.contacts[0];
    EXPECT_DOUBLE_EQ(contact.times[kCloseTime], 100.5);
    EXPECT_EQ(contact.measured[kCloseTime], measuredClose);
    EXPECT_NEAR(contact.times[kOpenTime], 300.05, 1e-9);
    EXPECT_EQ(+test->plan.firstOverrides.ctOverrideOn[2], 1);

    const auto groups = BuildShotHeaderRows("SHOT1", *test, test->results);
    EXPECT_EQ(groups.at(1).rows.at(1).value, "*100.500\t300.050\t199.550");
    EXPECT_TRUE(ui->shown.empty());
}

}  // namespace
