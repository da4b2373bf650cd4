#pragma once
// The limit checks every analysis and report of both programs applies.

#include <cmath>

#include "ostaline/records/record/TestPlanRecord.h"

// A value passes a limit pair within one single-precision step either side.
// A limit that is no plan number (TestPlanRecord::PlanNumber) is none: every
// check against it fails.
inline constexpr double kLimitTolerance = 1.1920928955078125e-07;
inline bool PassesLimits(double value, double low, double high) {
    return value >= TestPlanRecord::PlanNumber(low) - kLimitTolerance &&
           value <= TestPlanRecord::PlanNumber(high) + kLimitTolerance;
}

// A spread or its limit as printed, to 0.001 ms. A spread is a difference of
// sample times (multiples of at least 0.05 ms): the rounding removes only the
// floating-point noise of the subtraction, so that a spread printed equal to
// its limit is judged equal.
inline double SpreadAsPrinted(double ms) { return std::isfinite(ms) ? std::round(ms * 1000.0) / 1000.0 : ms; }

// A pole spread against its limit, by each program's rule, as both are
// printed. Tickwell's passes below the limit only: equal or above fails, and
// a limit of 0 fails, as it fails a found time against unset limits.
// Ostaline's leaves a limit of 0 unjudged and passes a spread up to its limit.
// A limit that is no plan number fails every spread.
inline bool TickwellSpreadPasses(double spread, double limit) {
    const double printed = SpreadAsPrinted(TestPlanRecord::PlanNumber(limit));
    return printed != 0.0 && SpreadAsPrinted(spread) < printed;
}
inline bool OstalineSpreadPasses(double spread, double limit) {
    const double printed = SpreadAsPrinted(TestPlanRecord::PlanNumber(limit));
    return printed == 0.0 || SpreadAsPrinted(spread) <= printed;
}
