#pragma once
// What the plan editors of both programs take where a number is typed. Every
// form prints a plan number with two decimals, and none prints one past 14
// integer digits, so such a number, or one that is not finite, is refused
// where it is typed; a manual stroke is refused past the bound within which
// the forms take it for the measured stroke.

#include <cmath>

#include "ostaline/records/record/TestPlanRecord.h"

// The largest magnitude taken: 14 integer digits, and one that every form
// prints back as a number taken again (two decimals, or 15 significant
// digits, round up to 15 integer digits from 99999999999999.95 on).
inline constexpr double kLargestTypedPlanNumber = 99999999999999.9;
inline constexpr const char* kTypedPlanNumberMessage =
    "Please enter a number between -99999999999999.9 and 99999999999999.9.";

inline bool IsTypedPlanNumber(double value) {
    return std::isfinite(value) && std::fabs(value) <= kLargestTypedPlanNumber;
}

// The largest manual stroke the editors take, in the unit shown, to
// hundredths: within TestPlanRecord::ManualStrokeOn's bound in every unit
// system (a shown value within it is also within it once stored, the display
// factor being at least 1). The lowest is 0: a negative stroke is no override.
inline double TypedManualStrokeHighest() { return std::floor(TestPlanRecord::kMaxManualStroke * 100.0) / 100.0; }
