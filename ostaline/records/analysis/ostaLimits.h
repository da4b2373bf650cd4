#pragma once
// The limit check every analysis and report of both programs applies.

// A value passes a limit pair within one single-precision step either side.
inline constexpr double kLimitTolerance = 1.1920928955078125e-07;
inline bool PassesLimits(double value, double low, double high) {
    return value >= low - kLimitTolerance && value <= high + kLimitTolerance;
}

// A pole spread against its limit, by each program's rule. Tickwell's passes
// below the limit only: equal or above fails, and a limit of 0 fails, as it
// fails a found time against unset limits. Ostaline's leaves a limit of 0
// unjudged and passes a spread up to its limit.
inline bool TickwellSpreadPasses(double spread, double limit) { return limit != 0.0 && spread < limit; }
inline bool OstalineSpreadPasses(double spread, double limit) { return limit == 0.0 || spread <= limit; }
