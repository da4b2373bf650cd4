#pragma once
// The limit checks every analysis and report of both programs applies.

#include <cmath>

// A value passes a limit pair within one single-precision step either side.
inline constexpr double kLimitTolerance = 1.1920928955078125e-07;
inline bool PassesLimits(double value, double low, double high) {
    return value >= low - kLimitTolerance && value <= high + kLimitTolerance;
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
inline bool TickwellSpreadPasses(double spread, double limit) {
    return SpreadAsPrinted(limit) != 0.0 && SpreadAsPrinted(spread) < SpreadAsPrinted(limit);
}
inline bool OstalineSpreadPasses(double spread, double limit) {
    return SpreadAsPrinted(limit) == 0.0 || SpreadAsPrinted(spread) <= SpreadAsPrinted(limit);
}
