#pragma once
// Shots whose plans differ in everything a velocity depends on, for both
// programs' overlay read-out tables: T1 of each rests, moves a known number
// of counts a sample (rising or falling) from 100 ms to 300 ms and rests
// again; each plan has its own unit system, velocity method and constants
// (some of them no plan number), analysis points and manual stroke. What the
// read-out shows for each is worked out here from the ramp by hand.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "ostaline/records/record/TestPlanRecord.h"
#include "testsupport/records/shot_file_builder.h"

namespace testsupport {

struct VelocityPlanShot {
    const char* name;
    std::uint16_t type;  // 1 CLOSE and 0 OPEN: one operation; 4 O-C-O and 3 C-O: several (no stroke)
    std::uint16_t units;
    std::uint16_t method;  // 0 distance over time; 1 C / time; 2 distance / stroke x C; 3 C / C2
    double constant, constant2;
    double manualStroke;      // stored units; 0: none
    std::uint16_t pointKind;  // both analysis points: 1 percent of stroke, 2 distance from close
    double point1, point2;    // their percent or distance (stored units)
    int slope;                // counts a sample; negative: the count falls
    int samples;              // 20000 or 12000 samples of 0.05 ms; 8000: a low-rate shot of 0.1 ms
    int slope2 = 0;           // T2's, over the same time; 0: no T2
    std::uint8_t rateFlags = 0;  // 0x40: samples of 0.5 ms

    // Counts a transducer gives for a stored unit, and stored units a
    // velocity unit holds, of each unit system (in., cm, deg; ft, m, deg).
    static double CountsPerUnit(std::uint16_t units) {
        return units == kUnitsEnglish ? 200.0 : units == kUnitsDegrees ? 1000.0 / 360.0 : 200.0 / 2.54;
    }
    static double StoredPerVelocityUnit(std::uint16_t units) {
        return units == kUnitsEnglish ? 12.0 : units == kUnitsDegrees ? 1.0 : 100.0;
    }
    // What one velocity unit of `from` reads in the units of `to`: both in counts a second.
    static double VelocityRatio(std::uint16_t from, std::uint16_t to) {
        return CountsPerUnit(from) * StoredPerVelocityUnit(from) / (CountsPerUnit(to) * StoredPerVelocityUnit(to));
    }
    // A plan number the forms cannot print (not finite, or past 14 integer digits) is none.
    static bool IsNone(double value) { return !std::isfinite(value) || std::fabs(value) >= 1e14; }
    // A read-out velocity the plan's constants carry past what a form prints
    // reads as not measured: 0.
    static double Shown(double velocity) { return IsNone(velocity) ? 0.0 : velocity; }
    // The programs count a drag's time in samples of a period a double holds
    // only nearly: a velocity of 12 or more digits differs by that rounding.
    static double Rounding(double velocity) { return 1e-10 * std::fabs(velocity); }

    bool MultiOperation() const { return type >= 2; }
    bool StartsClosed() const { return type == 0 || type == 2 || type == 4; }
    double Period() const { return (rateFlags & 0x40 ? 0.5 : 0.05) * (samples < 12000 ? 2 : 1); }
    int RampStart() const { return static_cast<int>(100.0 / Period()); }
    int RampSamples() const { return static_cast<int>(200.0 / Period()); }
    int Travels() const { return slope2 != 0 ? 2 : 1; }
    int Slope(int k) const { return k == 0 ? slope : slope2; }
    int StrokeCounts(int k) const { return std::abs(Slope(k)) * RampSamples(); }
    // The shown distance a count of travel k stands for, over the plain one:
    // the manual stroke over that travel's measured one.
    double ManualFactor(int k) const {
        return manualStroke != 0.0 ? manualStroke / (StrokeCounts(k) / CountsPerUnit(units)) : 1.0;
    }

    ShotFileBuilder File(ShotFileBuilder::Form form) const {
        PlanBuilder plan;
        plan.Units(units).RateFlags(rateFlags).VelocityMode(method, constant).F64(2028, constant2);
        if (manualStroke != 0.0) plan.ManualStroke(manualStroke);
        for (int operation : {0, 1}) {
            plan.TravelPoint(operation, 1, pointKind, point1, point1);
            plan.TravelPoint(operation, 2, pointKind, point2, point2);
        }
        ShotFileBuilder file;
        for (int k = 0; k < Travels(); ++k) {
            plan.U16(1200 + 2 * (16 + k), static_cast<std::uint16_t>(k + 1));  // page 1: the travels
            const std::uint16_t rest = Slope(k) > 0 ? 1000 : static_cast<std::uint16_t>(1000 + StrokeCounts(k));
            const std::uint16_t end = Slope(k) > 0 ? static_cast<std::uint16_t>(1000 + StrokeCounts(k)) : 1000;
            file.Channel(28 + k, TravelRamp(samples, RampStart(), RampStart() + RampSamples(), rest, end));
        }
        file.SetForm(form).Type(type).Plan(plan);
        // Tickwell's analysis looks for contact 1: it changes state halfway along the ramp.
        if (form == ShotFileBuilder::Form::Tickwell) {
            const std::uint16_t before = StartsClosed() ? 0 : 255;
            file.Channel(1, ContactTrace(samples, {RampStart() + RampSamples() / 2}, before,
                                         static_cast<std::uint16_t>(255 - before)));
        }
        return file;
    }
    std::string FileName() const { return std::string(name) + ".DAT"; }

    // Travel k's ramp speed in the shot's own velocity unit, as the cursor reads it there.
    double Speed(int k = 0) const {
        return std::abs(Slope(k)) / CountsPerUnit(units) * ManualFactor(k) / StoredPerVelocityUnit(units) /
               (Period() / 1000.0);
    }
    // Manual Velocity of a drag of dt ms along the ramp, in the shot's own
    // velocity unit, by its method; a method whose constant is none measures
    // distance over time.
    double DragVelocity(double dt, int k = 0) const {
        const bool none = IsNone(constant) || (method == 3 && IsNone(constant2));
        if (method == 1 && !none) return constant / dt;
        // The part of the stroke the drag moved, times C (no stroke: 0).
        if (method == 2 && !none)
            return MultiOperation() ? 0.0 : std::abs(Slope(k)) * (dt / Period()) / StrokeCounts(k) * constant;
        if (method == 3 && !none) return constant2 == 0.0 ? 0.0 : constant / constant2;
        return Speed(k);
    }
};

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The table: every method in every unit system, constants that are none,
// zero C2, manual strokes, both analysis-point kinds, rising and falling ramps
// of 1 to 50 counts a sample, single- and multi-operation shots, and records
// of 20000, 12000 and (low rate) 8000 samples of 0.05 ms and of 12000 of
// 0.5 ms; some shots have a second travel of another speed (its own stroke
// and manual-stroke factor); constants whose velocity no form can print.
inline const std::vector<VelocityPlanShot>& VelocityPlanShots() {
    static const std::vector<VelocityPlanShot> shots = {
        {"E0", 1, kUnitsEnglish, 0, 0.0, 0.0, 0.0, 1, 20.0, 60.0, 1, 20000},
        {"E1", 1, kUnitsEnglish, 1, 60.0, 0.0, 0.0, 2, 10.0, 40.0, 3, 20000},
        {"E2M", 0, kUnitsEnglish, 2, 7.0, 0.0, 5.0, 1, 10.0, 90.0, -2, 20000, 3},
        {"E3", 1, kUnitsEnglish, 3, 6.0, 4.0, 0.0, 1, 20.0, 60.0, 1, 12000, 2},
        {"M1", 1, kUnitsMetric, 1, 90.0, 0.0, 0.0, 2, 10.0, 30.0, -1, 20000},
        {"M2", 1, kUnitsMetric, 2, 7.0, 0.0, 0.0, 2, 10.0, 30.0, 1, 20000, -2},
        {"M2M", 0, kUnitsMetric, 2, 7.0, 0.0, 50.0, 1, 20.0, 60.0, 2, 20000},
        {"M3N", 1, kUnitsMetric, 3, 5.0, kNaN, 0.0, 1, 20.0, 60.0, 3, 20000},
        {"D0M", 1, kUnitsDegrees, 0, 0.0, 0.0, 900.0, 2, 100.0, 500.0, 1, 20000, 2},
        {"D3Z", 0, kUnitsDegrees, 3, 10.0, 0.0, 0.0, 1, 20.0, 60.0, -3, 20000},
        {"D2", 1, kUnitsDegrees, 2, 12.0, 0.0, 0.0, 1, 25.0, 75.0, 2, 20000},
        {"N1", 1, kUnitsEnglish, 1, 1e306, 0.0, 0.0, 1, 20.0, 60.0, 2, 20000},
        {"N2", 0, kUnitsMetric, 2, kNaN, 0.0, 0.0, 1, 20.0, 60.0, -1, 20000},
        {"X2", 4, kUnitsEnglish, 2, 7.0, 0.0, 0.0, 1, 20.0, 60.0, -1, 20000},
        {"X1", 3, kUnitsMetric, 1, 40.0, 0.0, 0.0, 1, 20.0, 60.0, 2, 20000},
        {"L2", 1, kUnitsEnglish, 2, 5.0, 0.0, 0.0, 1, 20.0, 60.0, 1, 8000},
        {"L3M", 1, kUnitsMetric, 3, 9.0, 2.0, 20.0, 1, 20.0, 60.0, -2, 8000},
        {"S1", 1, kUnitsMetric, 1, 30.0, 0.0, 0.0, 1, 20.0, 60.0, 40, 12000, 0, 0x40},
        {"S2M", 0, kUnitsEnglish, 2, 4.0, 0.0, 8.0, 1, 20.0, 60.0, -30, 12000, 50, 0x40},
        // Velocities that go past 14 integer digits: method 1's constant over
        // a drag shown in degrees, method 3's quotient shown in a finer unit
        // than its own, and method 3's quotient alone.
        {"Q1", 1, kUnitsEnglish, 1, 9e13, 0.0, 0.0, 1, 20.0, 60.0, 1, 20000},
        {"Q3", 1, kUnitsMetric, 3, 9e13, 1.0, 0.0, 1, 20.0, 60.0, 2, 20000},
        {"R3", 0, kUnitsDegrees, 3, 9e13, 1e-13, 0.0, 1, 20.0, 60.0, -1, 20000},
    };
    return shots;
}

}  // namespace testsupport
