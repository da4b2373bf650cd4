#pragma once
// Whole sample periods in a time: how both programs turn a time into a sample.

#include <cmath>

// The whole periods in ms, truncated toward zero. A quotient within a
// millionth of a whole number is that number: a sample's own time, worked out
// in floating point, may land a hair below it (550.05 ms / 0.05 ms gives
// 10999.999...) and still reads that sample. Times a person types or reads
// (0.001 ms apart at most, periods of 0.05 ms at least) stay apart.
inline double WholePeriods(double ms, double period) {
    const double quotient = ms / period;
    const double nearest = std::round(quotient);
    return std::fabs(quotient - nearest) < 1e-6 ? nearest : std::trunc(quotient);
}
