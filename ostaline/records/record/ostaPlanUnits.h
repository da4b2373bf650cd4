#pragma once
// The unit systems of a test plan and the scaling of its distances and
// velocities between them. English stores inches and shows in. and ft/s;
// Metric stores centimetres and shows mm and m/s; Degrees stores and shows
// degrees and deg/s. The factors are the programs' own constants (0.304878048
// and not 0.3048), kept so that converted plans match those stored before.

#include "ostaline/records/record/TestPlanRecord.h"

inline constexpr double kInchToCm = 2.54;
inline constexpr double kCmToInch = 0.393700787;
inline constexpr double kFeetPerSecondToMetric = 0.304878048;
inline constexpr double kMetricToFeetPerSecond = 3.28;

struct UnitSystemInfo {
    const char* distanceUnitText;
    const char* velocityUnitText;
    double countsPerUnit;  // transducer counts per stored distance unit
    double velocityScale;  // stored distance units per velocity unit
    double displayFactor;  // stored distance to shown distance
};

// The table row of a unitSystem value; any value but 0 and 2 is Metric.
const UnitSystemInfo& GetUnitSystemInfo(int unitSystem);

// What a shown distance, and a velocity, of one unit system are in another's
// units, the two meeting in transducer counts (1 between the same system):
// how a shot read in another shot's units is converted.
double ShownDistanceRatio(const UnitSystemInfo& from, const UnitSystemInfo& to);
double VelocityRatio(const UnitSystemInfo& from, const UnitSystemInfo& to);

// The factors of a change of unit system: distances and velocities change
// only between English and the other two systems (Metric and Degrees both
// store the distance as the instrument's metric value), so a change from
// Metric to Degrees keeps them and a round trip returns the start.
struct UnitChangeFactors {
    double distance = 1.0;
    double velocity = 1.0;
};
UnitChangeFactors GetUnitChangeFactors(int previousUnitSystem, int newUnitSystem);

// The rotary encoder's distance per degree is a length in every unit system:
// a live download reads it as inches in an English plan and as centimetres in
// the others (Degrees too), so it converts as the plan's lengths do and is
// shown in inches or millimetres.
struct EncoderScaleUnit {
    const char* unitText;  // "in." or "mm"
    const char* unitName;  // "inches" or "millimeters"
    double displayFactor;  // stored to shown
};
const EncoderScaleUnit& GetEncoderScaleUnit(int unitSystem);

// A change of the plan's unit system from previousUnitSystem to the one its
// unitSystem now holds: its distances and velocities (ScalePlanDistances) and
// the rotary encoder's distance per degree, by GetUnitChangeFactors.
void ConvertPlanDistances(TestPlanRecord& plan, int previousUnitSystem);

// Velocity limits by velocityFactor; stroke, bounce-back and overtravel limits
// by distanceFactor.
void ScaleTravelLimits(TravelAnalysis& travel, double distanceFactor, double velocityFactor);
// One travel analysis: its limits as ScaleTravelLimits does, and valueB of a
// point 1 of kind 2 and of a point 2 of kind 0, 2, 5 or 6.
void ScaleTravelAnalysis(TravelAnalysis& travel, double distanceFactor, double velocityFactor);
// The distances of a plan that follow its unit system: manualStrokeValue, the
// limits of both travel analyses, valueB of a point 1 of kind 2 and of a
// point 2 of kind 0, 2, 5 or 6 (percent and time values never change).
void ScalePlanDistances(TestPlanRecord& plan, double distanceFactor, double velocityFactor);

// The factor a manual stroke scales the travels by: the manual stroke over the
// measured one. 1 (scales nothing) when either is 0, or when the plan's value
// makes the factor no finite number (a plan file may hold any number).
double ManualStrokeScale(double manualStroke, double measuredStroke);

// The longest a shot lasts: 20000 samples of 1 ms, or 10000 low-rate samples of 2 ms.
inline constexpr double kLongestShotMs = 20000.0;
// The travel transducer's whole range in counts.
inline constexpr double kTravelFullScaleCounts = 65535.0;

// What a value of an analysis point measures.
enum class TravelPointQuantity { Percent, Distance, Time };

// What the first value of an analysis point of a kind measures: kind 1 a
// percent of the stroke, kinds 3 and 4 a time after or before contact #1, the
// others a distance. The second value of kinds 5 and 6 is a time.
TravelPointQuantity TravelPointQuantityOf(int kind);

// A value the plan stores for an analysis point, held within what a stroke
// can hold: a percent of the stroke within 0-100, a distance (stored units of
// the unit system) within the transducer's whole range, a time within the
// longest shot. A value that is not a number reads as 0. Keeps every point a
// plan holds a number the analysis and the reports can work with.
double BoundTravelPointValue(TravelPointQuantity quantity, double value, int unitSystem);

// The highest value the plan dialogs take for an analysis point, in the units
// they show (a distance in the unit system's shown unit, to hundredths within
// the bound above); the lowest is 0. A typed value outside is refused.
double TypedTravelPointHighest(TravelPointQuantity quantity, int unitSystem);
