#pragma once
// Tickwell shots, one second at the 0.05 ms rate, whose first contact leaves
// a time that the shot's operations call for unfound, beside a second contact
// that moves as it should. Each plan sets limits that the sound contact
// meets, so that every form of the shot shows a found time's verdict beside
// the verdict of a time not found.
//
// Contact 1 of each shot:
//   O-C, never closes: opens at 50 ms, stays open (with or without dead-time
//     limits 200-300 ms);
//   O-C-O, never re-opens: opens at 50 ms, closes at 300 ms, stays closed;
//   CLOSE with resistors, never touches: fully open throughout.
// Contact 2: the same operations found (O-C: 52 and 300 ms; O-C-O: 52, 300
// and 600 ms; CLOSE: resistor at 50 ms, main contact at 55 ms).

#include <string>
#include <vector>

#include "testsupport/records/shot_file_builder.h"

namespace testsupport {

inline constexpr int kNotFoundShotSamples = 20000;  // 1000 ms at 0.05 ms a sample

ShotFileBuilder OpenCloseNeverClosesShot(bool deadTimeLimits);
ShotFileBuilder OpenCloseOpenNeverReopensShot();
ShotFileBuilder CloseWithResistorsNeverTouchesShot();

struct NamedShot {
    std::string name;
    ShotFileBuilder shot;
};
// The four shots above, named.
std::vector<NamedShot> TimesNotFoundShots();

// Tickwell shots whose verdicts beside the times are at stake: pole spreads
// (delta limits, equal to a limit, a time missing, the second open's own
// spread), time and wipe overrides (0, on a flat channel, not a number,
// infinite, 1e300), bounce, an O-C-O contact or resistor that does not come
// back, and the shot types without contact times (SLOW-C, SCR). Each is described beside
// its builder in times_not_found_shots.cpp.
std::vector<NamedShot> VerdictShots();

// A Tickwell shot of the type whose first `contacts` contacts, 1 ms apart,
// go through its operations (at 50, 300 and 600 ms), dwelling 5 ms on the
// resistor at each change with resistors; an SCR shot carries its readings.
ShotFileBuilder OperatingShot(std::uint16_t type, bool resistor, const PlanBuilder& plan, int contacts);

// Three contacts 1 ms apart through each shot type's operations, with and
// without resistors (5 ms on the resistor at each change), under a plan
// without limits, with limits, and with limits and overrides. Tickwell's
// files, or Ostaline's with its plan's pass/fail marks switched on.
std::vector<NamedShot> SweepShots(bool ostalineForm = false);

}  // namespace testsupport
