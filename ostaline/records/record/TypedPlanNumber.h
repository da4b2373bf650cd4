#pragma once
// What the plan editors of both programs take where a number is typed. A
// number no form prints (past 14 integer digits) or that is not finite is
// used as none, so it is refused where it is typed; a manual stroke is refused past the bound within which
// the forms take it for the measured stroke.

#include <cmath>

#include "ostaline/records/record/TestPlanRecord.h"

// The largest magnitude taken: a plan number (TestPlanRecord::IsPlanNumber)
// that every form, also one printing 15 significant digits, prints back as a
// number taken again (one from 99999999999999.45 on prints as .5, past it).
inline constexpr double kLargestTypedPlanNumber = 99999999999999.4;
static_assert(kLargestTypedPlanNumber < TestPlanRecord::kPlanNumberBound);
inline constexpr const char* kTypedPlanNumberMessage =
    "Please enter a number between -99999999999999.4 and 99999999999999.4.";

inline bool IsTypedPlanNumber(double value) {
    return std::isfinite(value) && std::fabs(value) <= kLargestTypedPlanNumber;
}

// The largest manual stroke the editors take, in the unit shown, to
// hundredths: within TestPlanRecord::ManualStrokeOn's bound in every unit
// system (a shown value within it is also within it once stored, the display
// factor being at least 1). The lowest is 0: a negative stroke is no override.
inline double TypedManualStrokeHighest() { return std::floor(TestPlanRecord::kMaxManualStroke * 100.0) / 100.0; }
