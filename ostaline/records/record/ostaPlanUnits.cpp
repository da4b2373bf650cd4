/*
 * Maps a plan's unitSystem to its row of unit texts and factors, and rescales the plan's stored
 * distances and velocities when that system changes. SetUnits copies the row chosen by
 * GetUnitSystemInfo into the record's unit fields. ConvertPlanDistances takes factors from
 * GetUnitChangeFactors and passes them down through ScalePlanDistances, ScaleTravelAnalysis and
 * ScaleTravelLimits. ConvertUnits expects plan.unitSystem to hold the new system already, and it
 * also rescales the wipe overrides. The travel point bounds keep a plan's point values within what
 * a stroke can hold.
 */
#include "ostaline/records/record/ostaPlanUnits.h"

#include <algorithm>
#include <cmath>

#include "ostaline/records/record/ostaGlobals.h"

namespace {

constexpr UnitSystemInfo kEnglish{"in.", "ft/s", 200.0, 12.0, 1.0};
constexpr UnitSystemInfo kMetric{"mm", "m/s", 78.74015748, 100.0, 10.0};
constexpr UnitSystemInfo kDegrees{"deg", "deg/s", 2.7777777777777777, 1.0, 1.0};

// These point-2 kinds carry a distance in valueB; kinds 1, 3 and 4 carry a percent or a time, so
// they are left unscaled.
bool IsDistancePoint2(int kind) { return kind == 0 || kind == 2 || kind == 5 || kind == 6; }

bool IsEnglish(int unitSystem) { return unitSystem == kUnitsEnglish; }

}  // namespace

const UnitSystemInfo& GetUnitSystemInfo(int unitSystem) {
    if (unitSystem == kUnitsEnglish) return kEnglish;
    if (unitSystem == kUnitsDegrees) return kDegrees;
    return kMetric;
}

// Counts per shown unit of one system over the other's: English to Metric gives
// (200/1)/(78.74015748/10) = 25.4, so 1 in. shown is 25.4 mm.
double ShownDistanceRatio(const UnitSystemInfo& from, const UnitSystemInfo& to) {
    return (from.countsPerUnit / from.displayFactor) / (to.countsPerUnit / to.displayFactor);
}

// Counts per velocity unit of each system: English 200 x 12 = 2400 and Metric 78.74015748 x 100 ≈
// 7874, so 1 ft/s is about 0.3048 m/s.
double VelocityRatio(const UnitSystemInfo& from, const UnitSystemInfo& to) {
    return (from.countsPerUnit * from.velocityScale) / (to.countsPerUnit * to.velocityScale);
}

void ScaleTravelLimits(TravelAnalysis& travel, double distanceFactor, double velocityFactor) {
    travel.velocityLow *= velocityFactor;
    travel.velocityHigh *= velocityFactor;
    travel.strokeLow *= distanceFactor;
    travel.strokeHigh *= distanceFactor;
    travel.bounceBackLow *= distanceFactor;
    travel.bounceBackHigh *= distanceFactor;
    travel.overtravelLow *= distanceFactor;
    travel.overtravelHigh *= distanceFactor;
}

void ScaleTravelAnalysis(TravelAnalysis& travel, double distanceFactor, double velocityFactor) {
    ScaleTravelLimits(travel, distanceFactor, velocityFactor);
    if (travel.point1.kind == 2) travel.point1.valueB *= distanceFactor;
    if (IsDistancePoint2(travel.point2.kind)) travel.point2.valueB *= distanceFactor;
}

void ScalePlanDistances(TestPlanRecord& plan, double distanceFactor, double velocityFactor) {
    plan.manualStrokeValue *= distanceFactor;
    ScaleTravelAnalysis(plan.openTravel, distanceFactor, velocityFactor);
    ScaleTravelAnalysis(plan.closeTravel, distanceFactor, velocityFactor);
}

void ostaGlobals::SetUnits() {
    const UnitSystemInfo& units = GetUnitSystemInfo(plan.unitSystem);
    distanceUnitText = units.distanceUnitText;
    velocityUnitText = units.velocityUnitText;
    countsPerUnit = units.countsPerUnit;
    velocityScale = units.velocityScale;
    displayFactor = units.displayFactor;
}

double ManualStrokeScale(double manualStroke, double measuredStroke) {
    // A zero on either side would give 0 or infinity, which would flatten or blow up every travel,
    // so it scales nothing.
    if (measuredStroke == 0.0 || manualStroke == 0.0) return 1.0;
    const double scale = manualStroke / measuredStroke;
    // A finite but huge manual stroke over a tiny measured one can overflow to infinity; that case
    // also falls back to 1.
    return std::isfinite(scale) ? scale : 1.0;
}

TravelPointQuantity TravelPointQuantityOf(int kind) {
    if (kind == 1) return TravelPointQuantity::Percent;
    if (kind == 3 || kind == 4) return TravelPointQuantity::Time;
    return TravelPointQuantity::Distance;
}

namespace {

// The highest value of a quantity, in stored units.
double TravelPointHighest(TravelPointQuantity quantity, int unitSystem) {
    if (quantity == TravelPointQuantity::Percent) return 100.0;
    if (quantity == TravelPointQuantity::Distance)
        return kTravelFullScaleCounts / GetUnitSystemInfo(unitSystem).countsPerUnit;
    return kLongestShotMs;
}

}  // namespace

double BoundTravelPointValue(TravelPointQuantity quantity, double value, int unitSystem) {
    if (std::isnan(value)) return 0.0;
    return std::clamp(value, 0.0, TravelPointHighest(quantity, unitSystem));
}

double TypedTravelPointHighest(TravelPointQuantity quantity, int unitSystem) {
    const double highest = TravelPointHighest(quantity, unitSystem);
    if (quantity != TravelPointQuantity::Distance) return highest;
    // Truncated to hundredths so a typed maximum never exceeds the stored bound: Metric gives
    // 65535/78.74015748 = 832.2945 cm, times 10 is 8322.945 mm, and the floor gives 8322.94.
    return std::floor(highest * GetUnitSystemInfo(unitSystem).displayFactor * 100.0) / 100.0;
}

UnitChangeFactors GetUnitChangeFactors(int previousUnitSystem, int newUnitSystem) {
    if (IsEnglish(previousUnitSystem) && !IsEnglish(newUnitSystem)) return {kInchToCm, kFeetPerSecondToMetric};
    if (!IsEnglish(previousUnitSystem) && IsEnglish(newUnitSystem)) return {kCmToInch, kMetricToFeetPerSecond};
    // The same system, and Metric to Degrees, keep the values unchanged (1, 1).
    return {};
}

const EncoderScaleUnit& GetEncoderScaleUnit(int unitSystem) {
    static constexpr EncoderScaleUnit kInches{"in.", "inches", 1.0};
    static constexpr EncoderScaleUnit kMillimetres{"mm", "millimeters", 10.0};
    return IsEnglish(unitSystem) ? kInches : kMillimetres;
}

void ConvertPlanDistances(TestPlanRecord& plan, int previousUnitSystem) {
    const UnitChangeFactors factors = GetUnitChangeFactors(previousUnitSystem, plan.unitSystem);
    ScalePlanDistances(plan, factors.distance, factors.velocity);
    // The encoder's distance per degree is a length, so it takes the distance factor but not the
    // travel scaling.
    plan.encoderScale *= factors.distance;
}

void ostaGlobals::ConvertUnits(int previousUnitSystem) {
    const int newUnitSystem = plan.unitSystem;
    // The factor is read before the plan is converted, while ConvertPlanDistances itself reads the
    // new system from plan.unitSystem.
    const double distanceFactor = GetUnitChangeFactors(previousUnitSystem, newUnitSystem).distance;
    ConvertPlanDistances(plan, previousUnitSystem);
    // The wipe overrides hold shown distances: back to stored units, scaled,
    // then shown in the new system.
    const double wipeFactor = distanceFactor * GetUnitSystemInfo(newUnitSystem).displayFactor /
                              GetUnitSystemInfo(previousUnitSystem).displayFactor;
    // English to Metric gives 2.54 x 10 / 1 = 25.4, so a 0.5 in. wipe becomes 12.7 mm.
    for (int i = 0; i < kPlanContacts; ++i) plan.wipeOverride[i] *= wipeFactor;
}
