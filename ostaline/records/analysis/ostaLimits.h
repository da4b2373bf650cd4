#pragma once
// The limit check every analysis and report of both programs applies.

// A value passes a limit pair within one single-precision step either side.
inline constexpr double kLimitTolerance = 1.1920928955078125e-07;
inline bool PassesLimits(double value, double low, double high) {
    return value >= low - kLimitTolerance && value <= high + kLimitTolerance;
}
