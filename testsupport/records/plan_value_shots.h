#pragma once
// A generated table of Tickwell shots for checking every form a person reads
// against what the shot recorded and what its plan holds. Each row combines a
// shot type, contact channels (none, one, three, twelve; with or without
// resistors), travel channels (none, T1, T2 only, T4-T6, all six), coil and
// voltage channels (none, I1, I2, both currents, V1), a manual stroke and a
// wipe override (on or off) with one group of plan numbers set to one value:
// ordinary, on, just inside or just past 14 integer digits, not a number,
// infinite, negative, in one of the three unit systems. The dimensions step
// with co-prime periods, so every pair of type, contacts and travel occurs.

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/records/shot_file_builder.h"

namespace testsupport {

enum class GenTravel { None, T1, T2Only, T4ToT6, Six };
enum class GenCoil { None, I1, I2, Both, V1 };
// The plan numbers a row sets to its value.
enum class PlanGroup { Limits, Points, TimeOverrides, WipeOverrides, ManualStroke, VelocityConstants, Encoder, All };

struct PlanValueShot {
    std::uint16_t type = 0;  // 0 OPEN .. 4 O-C-O, 5 SLOW-C, 6 SCR
    int contacts = 0;
    bool resistor = false;
    GenTravel travel = GenTravel::None;
    GenCoil coil = GenCoil::None;
    bool manualStroke = false;  // an ordinary manual stroke beside the group's value
    bool wipeOverride = false;  // an ordinary wipe override of contact 1
    PlanGroup group = PlanGroup::Limits;
    double value = 0.0;
    std::uint16_t units = 0;

    std::string Name() const;
    bool Timed() const { return type <= 4; }
    bool Single() const { return type <= 1; }
    bool HasI1() const { return coil == GenCoil::I1 || coil == GenCoil::Both; }
    bool HasI2() const { return coil == GenCoil::I2 || coil == GenCoil::Both; }
    bool HasV1() const { return coil == GenCoil::V1; }
    // The travel numbers (1-6) the shot records.
    std::vector<int> Travels() const;
    // The value prints as a plan number: finite and of at most 14 integer
    // digits in every format.
    bool PrintableValue() const;
};

inline constexpr int kPlanValueShotSamples = 20000;  // 1000 ms at 0.05 ms a sample
inline constexpr double kOrdinaryValue = 2.5;
inline constexpr double kInsideFourteenDigits = 12345678901234.5;
inline constexpr double kOnFourteenDigits = 99999999999999.98;  // one or two decimals round it to 15 digits
inline constexpr double kPastFourteenDigits = 100000000000000.0;    // 15 integer digits

// The plan values a row may carry, and the generated rows.
std::vector<double> PlanValues();
std::vector<PlanValueShot> PlanValueShots();

// The row's plan (ordinary limits and analysis points beside its group's
// value) and its shot file.
ShotFileBuilder BuildPlanValueShot(const PlanValueShot& row);

}  // namespace testsupport
