// Unit systems: their texts and factors, the conversion of a plan between
// them, and the manual stroke scale.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/record/ostaPlanUnits.h"

namespace {

// The texts and factors that SetUnits must set for one unitSystem value.
struct UnitsCase {
    int unitSystem;
    const char* distance;
    const char* velocity;
    double countsPerUnit;
    double velocityScale;
    double displayFactor;
};

TEST(Units, SetUnitsFollowsTheUnitSystem) {
    // The factors are compared exactly, so the record must hold the literal 78.74015748. 200 /
    // 2.54 would differ from it in later digits.
    const UnitsCase cases[] = {
        {0, "in.", "ft/s", 200.0, 12.0, 1.0},
        {1, "mm", "m/s", 78.74015748, 100.0, 10.0},
        {2, "deg", "deg/s", 2.7777777777777777, 1.0, 1.0},
        {5, "mm", "m/s", 78.74015748, 100.0, 10.0},  // any other value is Metric
    };
    auto record = std::make_unique<ostaGlobals>();
    // One record is reused, so each case also checks that SetUnits overwrites every value the case
    // before it set.
    for (const UnitsCase& c : cases) {
        record->plan.unitSystem = static_cast<std::uint16_t>(c.unitSystem);
        record->SetUnits();
        EXPECT_STREQ(record->distanceUnitText, c.distance);
        EXPECT_STREQ(record->velocityUnitText, c.velocity);
        EXPECT_EQ(+record->countsPerUnit, c.countsPerUnit);
        EXPECT_EQ(+record->velocityScale, c.velocityScale);
        EXPECT_EQ(+record->displayFactor, c.displayFactor);
    }
}

// A plan with a value in every field that follows the unit system.
void FillTravelPlan(TestPlanRecord& plan) {
    // The plan starts in English; callers then overwrite unitSystem with the system to convert
    // from.
    plan.unitSystem = kUnitsEnglish;
    plan.manualStrokeValue = 1.0;
    for (TravelAnalysis* travel : {&plan.openTravel, &plan.closeTravel}) {
        travel->velocityLow = 10.0;
        travel->velocityHigh = 20.0;
        travel->strokeLow = 1.0;
        travel->strokeHigh = 2.0;
        travel->bounceBackLow = 0.25;
        travel->bounceBackHigh = 0.5;
        travel->overtravelLow = 0.125;
        travel->overtravelHigh = 0.75;
    }
    plan.openTravel.point1 = TravelPoint{2, 30.0, 0.5};   // distance: converted
    plan.openTravel.point2 = TravelPoint{0, 30.0, 0.5};   // distance: converted
    plan.closeTravel.point1 = TravelPoint{0, 30.0, 0.5};  // kind 0 of point 1: kept
    plan.closeTravel.point2 = TravelPoint{3, 30.0, 0.5};  // time: kept
    // The encoder scale and the wipe override are converted. ctOpenLow and velocityConstant are
    // filled only to show that conversion leaves them alone.
    plan.encoderScale = 0.01;
    plan.wipeOverride[0] = 0.2;
    plan.ctOpenLow = 12.0;
    plan.velocityConstant = 4.0;
}

void ChangeUnits(ostaGlobals& record, std::uint16_t unitSystem) {
    // The old system is saved first. SetUnits must run on the new system before ConvertUnits,
    // which converts the plan from the system it is given to the current one.
    const int previous = record.plan.unitSystem;
    record.plan.unitSystem = unitSystem;
    record.SetUnits();
    record.ConvertUnits(previous);
}

// The factors expected for one pair of old and new systems.
struct ConversionCase {
    std::uint16_t from;
    std::uint16_t to;
    double distance;  // factor on stored distances
    double velocity;
    double wipe;      // factor on the shown wipe override
};

TEST(Units, ConvertUnitsConvertsFromTheOldSystemToTheNew) {
    // English to Metric multiplies distances by 2.54. With Metric shown at x10, the shown wipe
    // override grows by 25.4; to Degrees, shown at x1, it grows by 2.54.
    const ConversionCase cases[] = {
        {0, 1, 2.54, 0.304878048, 25.4},
        {0, 2, 2.54, 0.304878048, 2.54},
        {1, 0, 0.393700787, 3.28, 0.0393700787},
        {2, 0, 0.393700787, 3.28, 0.393700787},
        {1, 2, 1.0, 1.0, 0.1},  // both store the metric distance: only the shown wipe changes
        {2, 1, 1.0, 1.0, 10.0},
        {1, 1, 1.0, 1.0, 1.0},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        auto record = std::make_unique<ostaGlobals>();
        FillTravelPlan(record->plan);
        record->plan.unitSystem = c.from;
        // A copy of the plan taken before conversion, so each field can be checked against its own
        // starting value.
        const TestPlanRecord before = record->plan;
        ChangeUnits(*record, c.to);
        const TestPlanRecord& after = record->plan;
        EXPECT_DOUBLE_EQ(+after.manualStrokeValue, before.manualStrokeValue * c.distance);
        for (auto travel : {&TestPlanRecord::openTravel, &TestPlanRecord::closeTravel}) {
            EXPECT_DOUBLE_EQ(+(after.*travel).velocityHigh, (before.*travel).velocityHigh * c.velocity);
            EXPECT_DOUBLE_EQ(+(after.*travel).strokeLow, (before.*travel).strokeLow * c.distance);
            EXPECT_DOUBLE_EQ(+(after.*travel).bounceBackHigh, (before.*travel).bounceBackHigh * c.distance);
            EXPECT_DOUBLE_EQ(+(after.*travel).overtravelLow, (before.*travel).overtravelLow * c.distance);
        }
        EXPECT_DOUBLE_EQ(+after.openTravel.point1.valueB, 0.5 * c.distance);
        EXPECT_DOUBLE_EQ(+after.openTravel.point2.valueB, 0.5 * c.distance);
        EXPECT_EQ(+after.closeTravel.point1.valueB, 0.5);
        EXPECT_EQ(+after.closeTravel.point2.valueB, 0.5);
        // valueA is never scaled, whatever the point's kind.
        EXPECT_EQ(+after.openTravel.point1.valueA, 30.0);
        EXPECT_DOUBLE_EQ(+after.encoderScale, 0.01 * c.distance);
        EXPECT_DOUBLE_EQ(+after.wipeOverride[0], 0.2 * c.wipe);
        // These two fields keep their values across every conversion.
        EXPECT_EQ(+after.ctOpenLow, 12.0);
        EXPECT_EQ(+after.velocityConstant, 4.0);
    }
}

TEST(Units, OneInchIsShownAs25Point40Millimetres) {
    auto record = std::make_unique<ostaGlobals>();
    record->plan.openTravel.strokeLow = 1.0;
    // One stored inch converts to 2.54, and displayFactor 10 shows it as 25.40 mm.
    ChangeUnits(*record, kUnitsMetric);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2lf %s", record->plan.openTravel.strokeLow * record->displayFactor,
                  record->distanceUnitText);
    EXPECT_STREQ(shown, "25.40 mm");
}

TEST(Units, EnglishToMetricToDegreesToEnglishReturnsTheStart) {
    auto record = std::make_unique<ostaGlobals>();
    FillTravelPlan(record->plan);
    const TestPlanRecord start = record->plan;
    ChangeUnits(*record, kUnitsMetric);
    ChangeUnits(*record, kUnitsDegrees);
    ChangeUnits(*record, kUnitsEnglish);
    // The factors are not exact inverses (2.54 x 0.393700787 = 0.99999999898).
    EXPECT_NEAR(+record->plan.openTravel.strokeHigh, start.openTravel.strokeHigh, 1e-8);
    // Velocity goes through 0.304878048, then 1.0, then 3.28, a product of 0.99999999744. So 10
    // becomes 9.9999999744, 2.6e-8 off, and needs a wider tolerance than the distances.
    EXPECT_NEAR(+record->plan.openTravel.velocityLow, start.openTravel.velocityLow, 1e-7);
    EXPECT_NEAR(+record->plan.manualStrokeValue, start.manualStrokeValue, 1e-8);
    EXPECT_NEAR(+record->plan.wipeOverride[0], start.wipeOverride[0], 1e-8);
    EXPECT_NEAR(+record->plan.encoderScale, start.encoderScale, 1e-8);
}

// A travel channel of 16-bit samples ramping from first to last.
void LoadRamp(ostaGlobals& record, int count, std::uint16_t first, std::uint16_t last) {
    // The ramp uses integer arithmetic and puts first at sample 0 and last at sample count - 1.
    // Count must therefore be at least 2, or the step divides by zero.
    for (int i = 0; i < count; ++i) {
        SetSample16(record.samples.data(), i, static_cast<std::uint16_t>(first + (last - first) * i / (count - 1)));
    }
    record.shot.sampleCount = count;
}

TEST(StrokeScale, IsTheManualStrokeOverTheMeasuredOne) {
    auto record = std::make_unique<ostaGlobals>();  // English: 200 counts an inch
    // 400 counts at 200 counts an inch measure 2.0 in.
    LoadRamp(*record, 1000, 32768, 32768 + 400);    // 2.0 in. measured
    record->ComputeStrokeScale();
    // Without a manual stroke, the scale stays 1 whatever was measured.
    EXPECT_EQ(+record->strokeScale, 1.0);  // no manual stroke

    record->plan.manualStroke = 1;
    record->plan.manualStrokeValue = 3.0;
    record->ComputeStrokeScale();
    // A manual 3.0 over a measured 2.0 gives 1.5.
    EXPECT_DOUBLE_EQ(+record->strokeScale, 1.5);

    LoadRamp(*record, 1000, 40000, 40000);  // flat trace
    record->ComputeStrokeScale();
    // A flat trace measures no stroke, so the ratio cannot be formed and the scale falls back to
    // 1.
    EXPECT_EQ(+record->strokeScale, 1.0);

    record->shot.sampleCount = 0;  // nothing in hand
    record->ComputeStrokeScale();
    EXPECT_EQ(+record->strokeScale, 1.0);
}

TEST(TravelPointBound, HoldsAPointWithinWhatAStrokeHolds) {
    using Q = TravelPointQuantity;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Q quantity;
        double value;
        int unitSystem;
        double bounded;
    } cases[] = {
        {Q::Percent, 55.5, kUnitsEnglish, 55.5}, {Q::Percent, 1e300, kUnitsEnglish, 100.0},
        {Q::Percent, -1.0, kUnitsEnglish, 0.0},  {Q::Time, 1e300, kUnitsMetric, 20000.0},
        {Q::Time, nan, kUnitsMetric, 0.0},       {Q::Distance, 1e300, kUnitsEnglish, 327.675},
        {Q::Distance, 2.5, kUnitsMetric, 2.5},   {Q::Distance, 1e300, kUnitsDegrees, 23592.6},
        {Q::Distance, -1e300, kUnitsDegrees, 0.0},
    };
    // Percent is held to 0..100, and time to 0..20000 with NaN as 0. Distance is held between 0
    // and a per-system top: 327.675 equals 65535 / 200 and 23592.6 equals 65535 / 2.7777..., the
    // English and Degrees counts per unit.
    for (const auto& c : cases) {
        EXPECT_NEAR(BoundTravelPointValue(c.quantity, c.value, c.unitSystem), c.bounded, 1e-9)
            << static_cast<int>(c.quantity) << " " << c.value << " " << c.unitSystem;
    }
}

}  // namespace

// A manual stroke scales the travels by its ratio to the measured stroke; a
// plan value that makes the factor no finite number scales nothing, as 0 does.
TEST(ManualStrokeScale, IsTheRatioOrOneWhenItIsNoFiniteNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double manual, measured, scale;
    } cases[] = {{3.0, 1.5, 2.0}, {0.0, 1.5, 1.0}, {3.0, 0.0, 1.0}, {std::nan(""), 1.5, 1.0},
                 {inf, 1.5, 1.0},  {-inf, 1.5, 1.0}, {1e308, 0.005, 1.0}};
    // A manual 0 gives a factor of 0. A measured 0, NaN, the infinities, and 1e308 / 0.005
    // overflowing give no finite factor. All of these scale by 1.
    for (const auto& c : cases) EXPECT_EQ(ManualStrokeScale(c.manual, c.measured), c.scale) << c.manual << " / " << c.measured;
}
