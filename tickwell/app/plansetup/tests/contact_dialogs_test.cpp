/*
 * Exercises the resistor mapping and the threshold, contact, live-time, override and graph dialog
 * models without windows. Each test types into Text fields, calls Confirm or Choose, and checks
 * what reaches the TestPlanRecord. A refused Confirm names the field and message and leaves the
 * plan as it was. A model destroyed without Confirm stands for Cancel, which SamePlan checks byte
 * for byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tickwell/app/plansetup/ContactLimitModels.h"
#include "tickwell/app/plansetup/ContactOverrideModel.h"
#include "tickwell/app/plansetup/GraphSetupModel.h"
#include "tickwell/app/plansetup/ResistorChoice.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// memcmp over the whole record, so a NaN still compares equal to itself and any changed byte
// fails.
bool SamePlan(const TestPlanRecord& a, const TestPlanRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Maps flag bytes to a choice and back; each Case gives the byte before, the choice applied and
// the byte expected after.
TEST(ResistorChoiceTest, ChoiceFromFlagsAndFlagsFromChoiceKeepTheRateBits) {
    EXPECT_EQ(ResistorChoiceOf(0x86), kResistorBelow1000);
    EXPECT_EQ(ResistorChoiceOf(0x84), kResistorAbove2000);
    EXPECT_EQ(ResistorChoiceOf(0x81), kResistor1000To2000);
    EXPECT_EQ(ResistorChoiceOf(0x46), kNoResistor);

    struct Case {
        std::uint8_t before;
        ResistorChoice choice;
        std::uint8_t after;
    };
    for (const Case& c : {Case{0xC2, kResistorAbove2000, 0xC4}, Case{0x81, kResistor1000To2000, 0x81},
                          Case{0x81, kNoResistor, 0x01}, Case{0x45, kResistorBelow1000, 0xC3}}) {
        EXPECT_EQ(ApplyResistorChoice(c.before, c.choice), c.after) << int(c.before) << " " << c.choice;
    }
    // No resistor gives flag 0 and below 1000 gives 1, the value the GUI test finds in the shot
    // state.
    EXPECT_EQ(ResistorFlagOf(kNoResistor), 0u);
    EXPECT_EQ(ResistorFlagOf(kResistorBelow1000), 1u);
}

TEST(ContactLimitModelsTest, RangesAreCheckedAndOnlyOkWritesThePlan) {
    TestPlanRecord plan{};
    ThresholdModel threshold(plan);
    threshold.Text(1000) = "250";  // wider than the label's 20-240
    threshold.Text(1002) = "3";
    threshold.Text(1003) = "25";
    // Field 1003 at 25 is outside its 10-to-20 range, so Confirm refuses it and the plan's
    // threshold stays 0.
    const auto refusal = threshold.Confirm(false);
    ASSERT_TRUE(refusal);
    // Unary + yields a promoted prvalue, so EXPECT_EQ takes no reference to the field and prints
    // small integer types as numbers.
    EXPECT_EQ(+refusal->id, 1003);
    EXPECT_EQ(refusal->message, "Please enter an integer between 10 and 20.");
    EXPECT_EQ(+plan.contactThreshold, 0);

    threshold.Text(1003) = "20";
    ASSERT_FALSE(threshold.Confirm(false));
    // With 1003 at 20, all three fields are written, 250 included.
    EXPECT_EQ(+plan.contactThreshold, 250);
    EXPECT_EQ(+plan.stateThreshold, 20);
    EXPECT_EQ(+plan.reservedB, 3);
    // Enter on the last field wraps back to the first.
    EXPECT_EQ(threshold.NextField(1002), 1000);

    // The close record in wizard mode, which shows the Back button; Confirm(true) then sets back.
    ContactAnalysisModel close(plan, false, true);
    EXPECT_EQ(close.Caption(), "Close Contact Analysis");
    EXPECT_TRUE(close.ShowsBack());
    close.Text(1004) = "1000.5";
    EXPECT_EQ(close.Confirm(true)->message, "Please enter a number between 0 and 1000.");
    // Inputs that do not parse to a finite number, overflow to infinity included, get the plain
    // message rather than the range.
    for (const char* notFinite : {"nan", "inf", "-inf", "NAN", "1e999"}) {
        close.Text(1004) = notFinite;
        EXPECT_EQ(close.Confirm(true)->message, "Please enter a number.") << notFinite;
    }
    close.Text(1004) = "12.5";
    // The comment field refuses 31 characters and accepts and stores 30.
    close.Text(1001) = std::string(31, 'c');
    EXPECT_EQ(close.Confirm(true)->id, 1001);
    close.Text(1001) = std::string(30, 'c');
    ASSERT_FALSE(close.Confirm(true));
    EXPECT_TRUE(close.back);
    EXPECT_EQ(+plan.ctCloseResLow, 12.5);
    EXPECT_EQ(FieldText(plan.closeContactComment), std::string(30, 'c'));
    // Enter runs from 1006 to the comment field 1001, then on to 1000.
    EXPECT_EQ(close.NextField(1006), 1001);
    EXPECT_EQ(close.NextField(1001), 1000);
}

TEST(ContactLimitModelsTest, LiveTimeLimitsLoadAndStoreByOffset) {
    TestPlanRecord plan{};
    plan.ctLiveResHigh = 42.0;
    LiveTimeModel live(plan);
    // 42.0 is shown without trailing zeros, and storing after changing only 1000 leaves
    // ctLiveResHigh at 42.
    EXPECT_EQ(live.Text(1003), "42");
    live.Text(1000) = "1.5";
    ASSERT_FALSE(live.Confirm(false));
    EXPECT_EQ(+plan.ctLiveLow, 1.5);
    EXPECT_EQ(+plan.ctLiveResHigh, 42.0);
}

class ContactOverrideTest : public ::testing::Test {
protected:
    void SetUp() override {
        results_ = std::make_unique<tickwell::AnalysisResults>();
        results_->rawTimes[2][2] = 31.25;  // second operation, main, contact 3
        results_->rawWipe[4] = 0.5;
        plan_.firstOverrides.ctOverride[2] = 9.0;
        plan_.wipeTravelChannel[4] = 3;
    }
    TestPlanRecord plan_{};
    std::unique_ptr<tickwell::AnalysisResults> results_;
    // A cursor at time 12.5 with three values, handed to each override dialog.
    OverrideCursor cursor_{12.5, {1.0, 2.0, 3.0}};
};

TEST_F(ContactOverrideTest, SwitchingContactsStoresEachAndCancelLeavesThePlan) {
    const TestPlanRecord before = plan_;
    {
        // Opens on contact 3, which is index 2 of the arrays; the 10.0 and kShotOpenClose are
        // passed as they stand.
        ContactOverrideModel dialog(plan_, *results_, 3, cursor_, kShotOpenClose, 10.0);
        EXPECT_EQ(dialog.Text(1000), "9");
        EXPECT_EQ(dialog.InfoText(1082), "31.250");
        EXPECT_EQ(dialog.InfoText(1078), "Time: 12.500");
        EXPECT_TRUE(dialog.Enabled(1002));
        EXPECT_FALSE(dialog.Enabled(1004));  // no third operation in O-C
        // Checking 1026 replaces the field with the cursor time 12.5.
        dialog.Check(1026, true);
        EXPECT_EQ(dialog.Text(1000), "12.5");
        dialog.Choose(ContactOverrideModel::kContactCombo, 4);
        EXPECT_EQ(dialog.InfoText(1104), "5.000");
        dialog.Check(ContactOverrideModel::kWipeCheck, true);  // travel 3
        EXPECT_EQ(dialog.Text(ContactOverrideModel::kWipeField), "3");
        // Cancel: the dialog goes without confirming.
    }
    // Leaving the scope without Confirm drops every change, the contact switch and the wipe check
    // included.
    EXPECT_TRUE(SamePlan(plan_, before));

    ContactOverrideModel dialog(plan_, *results_, 3, cursor_, kShotOpenClose, 10.0);
    dialog.Check(1026, true);
    dialog.Choose(ContactOverrideModel::kContactCombo, 4);
    dialog.Check(ContactOverrideModel::kWipeCheck, true);
    // Unchecking the wipe box clears its on flag but keeps the 3 it filled in, as the last two
    // expectations show.
    dialog.Check(ContactOverrideModel::kWipeCheck, false);  // unchecking keeps the value
    ASSERT_FALSE(dialog.Confirm(false));
    // Switching contacts stored contact 3's override before contact 5 was shown.
    EXPECT_EQ(+plan_.firstOverrides.ctOverrideOn[2], 1);
    EXPECT_EQ(+plan_.firstOverrides.ctOverride[2], 12.5);
    EXPECT_EQ(+plan_.wipeOverrideOn[4], 0);
    EXPECT_EQ(+plan_.wipeOverride[4], 3.0);
}

TEST(GraphSetupTest, PagesKeptAcrossSwitchesRangesCheckedCancelChangesNothing) {
    TestPlanRecord plan{};
    plan.pageChannels[0][0] = 1;
    const TestPlanRecord before = plan;
    {
        GraphSetupModel dialog(plan);
        // Choose on the page combo checks the current page before switching; a refusal names the
        // field and keeps the page.
        ASSERT_FALSE(dialog.Choose(GraphSetupModel::kPageCombo, 1));
        dialog.Text(1017) = "7";  // a travel slot
        // 7 in slot field 1017 is refused, so the dialog stays on page 1.
        const auto refusal = dialog.Choose(GraphSetupModel::kPageCombo, 2);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(+refusal->id, 1017);
        EXPECT_EQ(dialog.Page(), 1);
        dialog.Text(1017) = "6";
        dialog.Text(1014) = "2";  // wipe travel of contact 1
        ASSERT_FALSE(dialog.Choose(GraphSetupModel::kPageCombo, 2));
        dialog.Text(1006) = "24";  // slot 10
    }
    EXPECT_TRUE(SamePlan(plan, before)) << "Cancel keeps neither the pages nor the wipe travel numbers";

    GraphSetupModel dialog(plan);
    EXPECT_EQ(dialog.Text(1000), "1");
    dialog.Choose(GraphSetupModel::kPageCombo, 1);
    dialog.Text(1017) = "6";
    dialog.Choose(GraphSetupModel::kPageCombo, 2);
    dialog.Text(1006) = "24";
    dialog.Text(1014) = "2";
    ASSERT_FALSE(dialog.Confirm(false));
    // 1017 on page 1 lands in slot 16 and 1006 on page 2 in slot 10. Page 0 keeps its 1, and field
    // 1014 sets the wipe travel of contact 1.
    EXPECT_EQ(+plan.pageChannels[1][16], 6);
    EXPECT_EQ(+plan.pageChannels[2][10], 24);
    EXPECT_EQ(+plan.pageChannels[0][0], 1);
    EXPECT_EQ(+plan.wipeTravelChannel[0], 2u);
    // Enter wraps from 1019 to 1000 and skips 1014 between 1013 and 1015.
    EXPECT_EQ(dialog.NextField(1019), 1000);
    EXPECT_EQ(dialog.NextField(1013), 1015);
}

}  // namespace
