#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "ostaline/records/record/ostaPlanUnits.h"
#include "ostaline/records/record/TypedPlanNumber.h"
#include "tickwell/app/plansetup/ContactLimitModels.h"
#include "tickwell/app/plansetup/ContactOverrideModel.h"
#include "tickwell/app/plansetup/TravelLimitModels.h"
#include "tickwell/app/plansetup/TravelPointModels.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

bool SamePlan(const TestPlanRecord& a, const TestPlanRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The unit globals of a unit system, as the plan dialogs read them.
class TravelDialogsTest : public ::testing::Test {
protected:
    void UseUnits(std::uint16_t unitSystem) {
        g_testPlan.unitSystem = unitSystem;
        SetUnits();
        plan_.unitSystem = unitSystem;
    }
    void TearDown() override { UseUnits(kUnitsEnglish); }
    TestPlanRecord plan_{};
};

TEST_F(TravelDialogsTest, LimitsShowRoundedInDisplayedUnitsAndStoreBack) {
    UseUnits(kUnitsEnglish);
    plan_.openTravel.strokeLow = 1.234;
    plan_.openTravel.velocityHigh = 7.456;
    LimitSetupModel english(plan_, true);
    EXPECT_EQ(english.Text(1007), "1.23");
    EXPECT_EQ(english.Text(1004), "7.46");
    EXPECT_EQ(english.UnitOf(1007), "in.");
    EXPECT_EQ(english.UnitOf(1004), "ft/s");
    EXPECT_EQ(english.NextField(1000), 1007);
    ASSERT_FALSE(english.Confirm(false));
    EXPECT_DOUBLE_EQ(+plan_.openTravel.strokeLow, 1.23);

    UseUnits(kUnitsMetric);
    plan_.closeTravel.strokeHigh = 2.54;
    LimitSetupModel metric(plan_, false);
    EXPECT_EQ(metric.Caption(), "Close Travel Limit Setup");
    EXPECT_EQ(metric.Text(1006), "25.4");
    EXPECT_EQ(metric.UnitOf(1006), "mm");
    ASSERT_FALSE(metric.Confirm(false));
    EXPECT_DOUBLE_EQ(+plan_.closeTravel.strokeHigh, 2.54);
}

// An English plan switched to metric: OK without an edit keeps every limit
// as the plan holds it (overtravel 0.10-0.30 in. stays 2.54-7.62 mm, not
// 2.50-7.60); an edited field is stored.
TEST_F(TravelDialogsTest, OkWithoutAnEditKeepsEveryLimitOfAPlanSwitchedToMetric) {
    UseUnits(kUnitsEnglish);
    for (TravelAnalysis* travel : {&plan_.openTravel, &plan_.closeTravel}) {
        *travel = TravelAnalysis{};
        travel->strokeLow = 3.1;
        travel->strokeHigh = 3.7;
        // Speeds that read 1.5 and 2.25 m/s once converted.
        travel->velocityLow = 1.5 / kFeetPerSecondToMetric;
        travel->velocityHigh = 2.25 / kFeetPerSecondToMetric;
        travel->overtravelLow = 0.10;
        travel->overtravelHigh = 0.30;
        travel->bounceBackLow = 0.05;
        travel->bounceBackHigh = 0.15;
    }
    g_testPlan = plan_;
    g_testPlan.unitSystem = kUnitsMetric;
    ConvertUnits(kUnitsEnglish);
    SetUnits();
    plan_ = g_testPlan;
    for (bool open : {true, false}) {
        const TestPlanRecord before = plan_;
        LimitSetupModel limits(plan_, open);
        EXPECT_EQ(limits.Text(1003), "2.54");
        EXPECT_EQ(limits.Text(1002), "7.62");
        EXPECT_EQ(limits.Text(1005), "1.5");
        ASSERT_FALSE(limits.Confirm(false));
        EXPECT_TRUE(SamePlan(before, plan_)) << (open ? "open" : "close");
    }
    LimitSetupModel edited(plan_, true);
    edited.Text(1003) = "2.6";
    ASSERT_FALSE(edited.Confirm(false));
    EXPECT_DOUBLE_EQ(+plan_.openTravel.overtravelLow, 0.26);
    EXPECT_DOUBLE_EQ(+plan_.openTravel.overtravelHigh, 0.30 * 2.54);
}

TEST_F(TravelDialogsTest, ExpectedValueWithTolerancesFillsTheRowsLimits) {
    UseUnits(kUnitsEnglish);
    LimitSetupModel limits(plan_, true);
    PlusMinusModel plusMinus(LimitSetupModel::PlusMinusTitle(LimitSetupModel::kStrokeButton));
    EXPECT_EQ(plusMinus.Caption(), "Set Stroke Value");
    EXPECT_EQ(plusMinus.Text(PlusMinusModel::kPlus), "0");
    plusMinus.Text(PlusMinusModel::kExpected) = "2.0";
    plusMinus.Text(PlusMinusModel::kPlus) = "0.1";
    plusMinus.Text(PlusMinusModel::kMinus) = "0.2";
    ASSERT_FALSE(plusMinus.Confirm(false));
    limits.ApplyPlusMinus(LimitSetupModel::kStrokeButton, plusMinus.Expected(), plusMinus.Plus(), plusMinus.Minus());
    EXPECT_EQ(limits.Text(1007), "1.8");
    EXPECT_EQ(limits.Text(1006), "2.1");
    limits.ApplyPlusMinus(LimitSetupModel::kBounceBackButton, 1.0, 0.5, 0.25);
    EXPECT_EQ(limits.Text(1001), "0.75");
    EXPECT_EQ(limits.Text(1000), "1.5");
}

TEST_F(TravelDialogsTest, AnalysisPointKindsLayTheFieldsAndCancelRestoresTheKind) {
    UseUnits(kUnitsMetric);
    plan_.openTravel.point1 = {0, 0.0, 0.0};
    plan_.openTravel.point2 = {5, 4.0, 1.5};  // distance from close + time
    const TestPlanRecord before = plan_;
    {
        AnalysisPointModel points(plan_, true);
        EXPECT_FALSE(points.Visible(AnalysisPointModel::kPoint1Field));
        EXPECT_EQ(points.Text(AnalysisPointModel::kPoint2Field), "15");
        EXPECT_EQ(points.Text(AnalysisPointModel::kPoint2TimeField), "4");
        points.Choose(AnalysisPointModel::kPoint1Combo, 1);
        EXPECT_EQ(points.Record().point1.kind, 1);
        EXPECT_TRUE(points.Visible(AnalysisPointModel::kPoint1Field));
        EXPECT_EQ(points.UnitOf(AnalysisPointModel::kPoint1Field), "%");
    }
    EXPECT_TRUE(SamePlan(plan_, before));

    AnalysisPointModel points(plan_, true);
    points.Choose(AnalysisPointModel::kPoint1Combo, 1);
    points.Text(AnalysisPointModel::kPoint1Field) = "30";
    points.Text(AnalysisPointModel::kPoint2Field) = "20";
    points.Text(AnalysisPointModel::kPoint2TimeField) = "6";
    ASSERT_FALSE(points.Confirm(false));
    EXPECT_EQ(+plan_.openTravel.point1.kind, 1);
    EXPECT_EQ(+plan_.openTravel.point1.valueA, 30.0);
    EXPECT_DOUBLE_EQ(+plan_.openTravel.point2.valueB, 2.0);
    EXPECT_EQ(+plan_.openTravel.point2.valueA, 6.0);
}

// A typed analysis point out of what its kind measures is refused with the
// range and changes nothing: a percent within 0-100, a time within the longest
// shot, a distance within the transducer's whole range (in mm here). The ends
// are taken.
TEST_F(TravelDialogsTest, ATypedPointValueOutOfItsRangeIsRefusedWithTheRange) {
    UseUnits(kUnitsMetric);
    plan_.openTravel.point1 = {1, 30.0, 0.0};  // percent of stroke
    plan_.openTravel.point2 = {6, 1.0, 1.0};   // distance from close - time
    const TestPlanRecord before = plan_;
    const struct {
        int field;
        const char* typed;
        const char* message;  // empty: taken
    } cases[] = {
        {AnalysisPointModel::kPoint1Field, "150", "Please enter a number between 0 and 100."},
        {AnalysisPointModel::kPoint1Field, "-5", "Please enter a number between 0 and 100."},
        {AnalysisPointModel::kPoint2Field, "8322.95", "Please enter a number between 0 and 8322.94."},
        {AnalysisPointModel::kPoint2Field, "-0.01", "Please enter a number between 0 and 8322.94."},
        {AnalysisPointModel::kPoint2TimeField, "20000.5", "Please enter a number between 0 and 20000."},
        {AnalysisPointModel::kPoint2TimeField, "-5", "Please enter a number between 0 and 20000."},
        {AnalysisPointModel::kPoint1Field, "100", ""},
        {AnalysisPointModel::kPoint2Field, "8322.94", ""},
        {AnalysisPointModel::kPoint2TimeField, "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        plan_ = before;
        AnalysisPointModel points(plan_, true);
        points.Text(c.field) = c.typed;
        const std::optional<FieldRefusal> refusal = points.Confirm(false);
        if (*c.message == '\0') {
            EXPECT_FALSE(refusal) << refusal->message;
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->id, c.field);
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_TRUE(SamePlan(plan_, before));
    }
    // A time point's field is a time; the ends of a time are the longest shot's.
    plan_ = before;
    plan_.openTravel.point1 = {3, 0.0, 1.0};
    AnalysisPointModel times(plan_, true);
    times.Text(AnalysisPointModel::kPoint1Field) = "20001";
    ASSERT_TRUE(times.Confirm(false));
    times.Text(AnalysisPointModel::kPoint1Field) = "20000";
    ASSERT_FALSE(times.Confirm(false));
    EXPECT_EQ(+plan_.openTravel.point1.valueB, 20000.0);
}

// A plan whose points are no point (an unknown code from the timer) selects
// nothing in either list; a first point of a kind only the second list holds
// selects nothing either.
TEST_F(TravelDialogsTest, APointOfNoKindTheListHoldsSelectsNothing) {
    plan_.closeTravel.point1 = TravelPoint{kNoTravelPoint, 0.0, 0.0};
    plan_.closeTravel.point2 = TravelPoint{kNoTravelPoint, 0.0, 0.0};
    AnalysisPointModel none(plan_, false);
    EXPECT_EQ(none.Selection(AnalysisPointModel::kPoint1Combo), -1);
    EXPECT_EQ(none.Selection(AnalysisPointModel::kPoint2Combo), -1);
    plan_.closeTravel.point1.kind = 5;
    plan_.closeTravel.point2.kind = 5;
    AnalysisPointModel fifth(plan_, false);
    EXPECT_EQ(fifth.Selection(AnalysisPointModel::kPoint1Combo), -1);
    EXPECT_EQ(fifth.Selection(AnalysisPointModel::kPoint2Combo), 5);
}

TEST_F(TravelDialogsTest, ManualOverrideSwitchKeepsTheStrokeAndClearsItsFlag) {
    UseUnits(kUnitsEnglish);
    plan_.manualStroke = 1;
    plan_.velocityMode = 2;
    ManualOverrideModel dialog(plan_, true);
    EXPECT_EQ(dialog.Selection(ManualOverrideModel::kMethodCombo), ManualOverrideModel::kManualStroke);
    EXPECT_EQ(dialog.LabelOf(ManualOverrideModel::kFirstField), "Stroke:");
    EXPECT_FALSE(dialog.Visible(ManualOverrideModel::kDeltaTField));
    dialog.Text(ManualOverrideModel::kFirstField) = "3.0";
    dialog.Choose(ManualOverrideModel::kMethodCombo, ManualOverrideModel::kMethodDeltaT);
    EXPECT_EQ(dialog.LabelOf(ManualOverrideModel::kFirstField), "Constant:");
    EXPECT_TRUE(dialog.Visible(ManualOverrideModel::kDeltaTField));
    dialog.Text(ManualOverrideModel::kFirstField) = "11";
    dialog.Text(ManualOverrideModel::kDeltaTField) = "8";
    ASSERT_FALSE(dialog.Confirm(true));  // Back keeps what was typed
    EXPECT_EQ(+plan_.manualStroke, 0);
    EXPECT_EQ(+plan_.manualStrokeValue, 3.0);
    EXPECT_EQ(+plan_.velocityMode, 3);
    EXPECT_EQ(+plan_.velocityConstant, 11.0);
    EXPECT_EQ(+plan_.velocityConstant2, 8.0);

    ManualOverrideModel disabled(plan_);
    disabled.Choose(ManualOverrideModel::kMethodCombo, ManualOverrideModel::kDisabled);
    EXPECT_FALSE(disabled.Visible(ManualOverrideModel::kFirstField));
    ASSERT_FALSE(disabled.Confirm(false));
    EXPECT_EQ(+plan_.velocityMode, 0);
}

// The encoder's distance per degree is a length in every unit system: shown
// and typed in inches in an English plan and in millimetres otherwise, stored
// in the unit the live download reads (inches, else centimetres).
TEST_F(TravelDialogsTest, RotaryEncoderByteAndDistancePerDegree) {
    const struct {
        std::uint16_t units;
        const char* label;
        const char* shown;  // of a stored 0.5
        double stored;      // of a typed 2
    } cases[] = {
        {kUnitsEnglish, "inches per degree", "0.5", 2.0},
        {kUnitsMetric, "millimeters per degree", "5", 0.2},
        {kUnitsDegrees, "millimeters per degree", "5", 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        UseUnits(c.units);
        plan_.encoderMode = 128;
        plan_.encoderScale = 0.5;
        RotaryEncoderModel encoder(plan_);
        EXPECT_TRUE(encoder.Checked(RotaryEncoderModel::kEnableCheck));
        EXPECT_EQ(encoder.LabelOf(RotaryEncoderModel::kDistanceField), c.label);
        EXPECT_EQ(encoder.Text(RotaryEncoderModel::kDistanceField), c.shown);
        encoder.Check(RotaryEncoderModel::kEnableCheck, false);
        encoder.Text(RotaryEncoderModel::kDistanceField) = "2";
        ASSERT_FALSE(encoder.Confirm(false));
        EXPECT_EQ(+plan_.encoderMode, 0);
        EXPECT_DOUBLE_EQ(+plan_.encoderScale, c.stored);
    }
}

// A manual stroke is refused where it is typed past the bound within which
// the forms take it for the measured stroke (68665.59 in the unit shown, in
// every unit system) or below 0; any field of the dialog refuses a number
// that is not finite or past what the forms print (14 integer digits, one
// decimal at the ends). A refused field
// leaves the plan as it was, also when another method is chosen.
TEST_F(TravelDialogsTest, ManualStrokeAndConstantsAreRefusedPastWhatTheFormsTake) {
    const std::string strokeRange = "Please enter a number between 0 and 68665.59.";
    const std::string digits = "Please enter a number between -99999999999999.4 and 99999999999999.4.";
    const struct {
        bool manualStroke;
        const char* typed;
        std::string message;  // empty: taken
    } cases[] = {
        {true, "68665.59", ""},          {true, "0", ""},
        {true, "68665.6", strokeRange},  {true, "68666", strokeRange},
        {true, "1e300", strokeRange},    {true, "-0.01", strokeRange},
        {true, "inf", "Please enter a number."},
        {false, "99999999999999", ""},   {false, "-99999999999999.4", ""},
        {false, "99999999999999.5", digits},
        {false, "100000000000000", digits}, {false, "-1e300", digits},
        {false, "nan", "Please enter a number."},
    };
    for (const std::uint16_t units : {kUnitsEnglish, kUnitsMetric, kUnitsDegrees}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(units) + (c.manualStroke ? " stroke " : " constant ") + c.typed);
            UseUnits(units);
            plan_.manualStroke = c.manualStroke ? 1 : 0;
            plan_.velocityMode = c.manualStroke ? 0 : 1;
            plan_.manualStrokeValue = 2.0;
            plan_.velocityConstant = 3.0;
            const TestPlanRecord before = plan_;
            ManualOverrideModel dialog(plan_);
            dialog.Text(ManualOverrideModel::kFirstField) = c.typed;
            const std::optional<FieldRefusal> chosen =
                dialog.Choose(ManualOverrideModel::kMethodCombo, ManualOverrideModel::kDisabled);
            if (c.message.empty()) {
                EXPECT_FALSE(chosen) << chosen->message;
                continue;
            }
            ASSERT_TRUE(chosen);
            EXPECT_EQ(chosen->message, c.message);
            EXPECT_EQ(dialog.Selection(ManualOverrideModel::kMethodCombo),
                      c.manualStroke ? ManualOverrideModel::kManualStroke : ManualOverrideModel::kMethodTime);
            const std::optional<FieldRefusal> confirmed = dialog.Confirm(false);
            ASSERT_TRUE(confirmed);
            EXPECT_EQ(confirmed->id, ManualOverrideModel::kFirstField);
            EXPECT_EQ(confirmed->message, c.message);
            EXPECT_TRUE(SamePlan(plan_, before));
        }
    }
    // The bound holds in the stored unit too: 68665.59 mm stores 6866.559 cm.
    UseUnits(kUnitsMetric);
    plan_.manualStroke = 1;
    ManualOverrideModel metric(plan_);
    metric.Text(ManualOverrideModel::kFirstField) = "68665.59";
    ASSERT_FALSE(metric.Confirm(false));
    EXPECT_TRUE(plan_.ManualStrokeOn(g_displayFactor));
    EXPECT_NEAR(+plan_.manualStrokeValue, 6866.559, 1e-9);
}

// A plan file may hold any number. Every plan-setup dialog that shows a plan
// number shows one that is not finite or past 14 integer digits blank, never
// "nan", "inf" or "1e+306"; OK without typing in it keeps the plan's value as
// it was (none in every form); a number typed there is refused by the field's
// own check. An ordinary value shows as the plan holds it.
TEST_F(TravelDialogsTest, EveryDialogShowsAPlanValueThatIsNoPlanNumberBlank) {
    UseUnits(kUnitsEnglish);
    // Every plan number a dialog shows set to value: contact, live and dead
    // limits, travel limits and points, overrides, encoder, stroke and constants.
    const auto fill = [](TestPlanRecord& plan, double value) {
        plan = TestPlanRecord{};
        for (double* limit : {&plan.ctOpenLow, &plan.ctOpenHigh, &plan.ctOpenDelta, &plan.ctOpenResLow,
                              &plan.ctOpenResHigh, &plan.ctOpenResDelta, &plan.ctCloseLow, &plan.ctCloseHigh,
                              &plan.ctCloseDelta, &plan.ctCloseResLow, &plan.ctCloseResHigh, &plan.ctCloseResDelta,
                              &plan.ctLiveLow, &plan.ctLiveHigh, &plan.ctLiveResLow, &plan.ctLiveResHigh,
                              &plan.ctDeadLow, &plan.ctDeadHigh, &plan.ctDeadResLow, &plan.ctDeadResHigh}) {
            std::memcpy(limit, &value, sizeof value);  // the record is packed
        }
        for (TravelAnalysis* travel : {&plan.openTravel, &plan.closeTravel}) {
            *travel = TravelAnalysis{{1, value, 0.0}, {5, value, value}, value, value, value, value,
                                     value, value, value, value};
        }
        for (int operation = 0; operation < 3; ++operation) {
            ContactOverride& overrides = plan.Overrides(operation);
            for (int n = 0; n < kPlanContacts; ++n) {
                overrides.ctOverrideOn[n] = 1;
                overrides.ctOverride[n] = value;
                overrides.resOverride[n] = value;
            }
        }
        for (int n = 0; n < kPlanContacts; ++n) plan.wipeOverride[n] = value;
        plan.encoderMode = 128;
        plan.encoderScale = value;
        plan.manualStrokeValue = value;
        plan.velocityConstant = value;
        plan.velocityConstant2 = value;
    };
    const auto results = std::make_unique<tickwell::AnalysisResults>();
    using Make = std::function<std::unique_ptr<FieldDialogModel>(TestPlanRecord&)>;
    const struct {
        const char* name;
        Make make;
    } dialogs[] = {
        {"open contact analysis", [](TestPlanRecord& p) { return std::make_unique<ContactAnalysisModel>(p, true); }},
        {"close contact analysis", [](TestPlanRecord& p) { return std::make_unique<ContactAnalysisModel>(p, false); }},
        {"live time", [](TestPlanRecord& p) { return std::make_unique<LiveTimeModel>(p); }},
        {"dead time", [](TestPlanRecord& p) { return std::make_unique<DeadTimeModel>(p); }},
        {"open travel limits", [](TestPlanRecord& p) { return std::make_unique<LimitSetupModel>(p, true); }},
        {"close travel limits", [](TestPlanRecord& p) { return std::make_unique<LimitSetupModel>(p, false); }},
        {"open analysis points", [](TestPlanRecord& p) { return std::make_unique<AnalysisPointModel>(p, true); }},
        {"close analysis points", [](TestPlanRecord& p) { return std::make_unique<AnalysisPointModel>(p, false); }},
        {"rotary encoder", [](TestPlanRecord& p) { return std::make_unique<RotaryEncoderModel>(p); }},
        {"manual stroke",
         [](TestPlanRecord& p) {
             p.manualStroke = 1;
             return std::make_unique<ManualOverrideModel>(p);
         }},
        {"velocity constants",
         [](TestPlanRecord& p) {
             p.velocityMode = 3;
             return std::make_unique<ManualOverrideModel>(p);
         }},
        {"contact override",
         [&results](TestPlanRecord& p) {
             return std::make_unique<ContactOverrideModel>(p, *results, 3, OverrideCursor{}, kShotOpenCloseOpen, 1.0);
         }},
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& dialog : dialogs) {
        for (const double value : {1e15, -1e15, 1e306, inf, -inf, std::nan(""), -2.5, 12.5}) {
            SCOPED_TRACE(std::string(dialog.name) + " holding " + std::to_string(value));
            // A manual stroke shows only where the reports take it for the stroke.
            const bool number = TestPlanRecord::IsPlanNumber(value) &&
                                (value >= 0.0 || std::string(dialog.name) != "manual stroke");
            fill(plan_, value);
            auto model = dialog.make(plan_);
            const TestPlanRecord before = plan_;
            int shown = 0;
            for (const FieldDef& field : model->Fields()) {
                if (field.kind != FieldKind::Number || !model->Visible(field.id)) continue;
                ++shown;
                EXPECT_EQ(model->Text(field.id), number ? FieldNumberText(value) : "") << field.label;
            }
            EXPECT_GT(shown, 0);
            if (number) continue;  // an ordinary value is checked against the field's own range
            // OK without typing keeps the plan as it was.
            const std::optional<FieldRefusal> kept = model->Confirm(false);
            EXPECT_FALSE(kept) << kept->message;
            EXPECT_EQ(std::memcmp(&plan_, &before, sizeof plan_), 0);
            // Typed in, such a number is the field's own refusal.
            auto typed = dialog.make(plan_);
            const FieldDef& first = typed->Fields().front();
            typed->Text(first.id) = "1e306";
            const std::optional<FieldRefusal> refused = typed->Confirm(false);
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->id, first.id);
            EXPECT_NE(refused->message.find("Please enter a number"), std::string::npos) << refused->message;
        }
    }
}

}  // namespace
