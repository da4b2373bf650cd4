// Searches and measures on byte channels: the crossing search of the contact
// analysis, the start of the coil current, the peak and sum of current 1, and
// the range of a voltage.

#include <algorithm>
#include <cstdlib>

#include "tickwell/records/analysis/twAnalysisCommon.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace tickwell {

namespace {

constexpr int kLevelScale = 16;   // byte samples are compared on a 12-bit scale
constexpr int kNoLevel = 4095;    // the level search found nothing
constexpr int kFirstTarget = 128; // samples that must reach a level; halved while none is found
constexpr int kLastTarget = 8;
constexpr int kLowestLevel = 64;  // below it a target is given up
constexpr int kCurrentZero = 128;
constexpr double kAmperesPerStep = 0.164;
constexpr double kLowestTime = 0.125;  // a crossing at or before this is taken as no time

int CountAtOrAbove(const std::uint8_t* samples, int n, int level) {
    return static_cast<int>(std::count_if(samples, samples + n, [&](std::uint8_t s) { return s * kLevelScale >= level; }));
}

// Bisection over the 12-bit levels: the highest level that at least `target`
// samples reach, the target halved (down to 8) while not even the lowest
// level is reached by that many. kNoLevel when none is found.
int HighestCommonLevel(const std::uint8_t* samples, int n) {
    for (int target = kFirstTarget;; target /= 2) {
        int high = kNoLevel;
        int level = 2048;
        int step = 1024;
        for (;;) {
            if (CountAtOrAbove(samples, n, level) >= target) {
                high = level;
                level += step;
                if (level >= kNoLevel) return high;
            } else if (level < kLowestLevel) {
                break;  // give this target up
            } else {
                level -= step;
            }
            step /= 2;
            if (step < 4) return high;
        }
        if (target <= kLastTarget) return kNoLevel;
    }
}

// The start of the first run of more than minRun samples above the level
// (12-bit scale), in the scan direction. Forward: the run's first sample.
// Backward from the last sample: the sample after the run's highest one.
// -1 when there is none.
int FindRunAbove(const std::uint8_t* samples, int n, int level, int minRun, bool backward) {
    int run = 0;
    for (int k = 0; k < n; ++k) {
        const int i = backward ? n - 1 - k : k;
        run = samples[i] * kLevelScale > level ? run + 1 : 0;
        if (run > minRun) return backward ? i + minRun + 1 : i - minRun;
    }
    return -1;
}

}  // namespace

int FindCrossing(int window, bool forward, int start, int level, bool atOrAbove, int& outIndex, double& outTime) {
    // Windows are given for the 0.05 ms rate; the 1 ms flag is tested first.
    double limit = 999.7;
    if (g_testPlan.rateFlags & kRateOneMs) {
        limit = 19999.0;
        window /= 20;
    } else if (g_testPlan.rateFlags & kRateHalfMs) {
        limit = 9999.0;
        window /= 10;
    }
    outIndex = 0;
    outTime = 0.0;
    const int n = BytesInHand();
    const std::uint8_t* s = g_samples;
    const auto meets = [&](int i) { return atOrAbove ? s[i] >= level : s[i] <= level; };

    bool found = false;
    int last = 0;
    if (forward) {
        const int end = n - 1;
        if (start < 0) start = 0;
        last = start;
        for (int i = start; i < end && !found; ++i) {
            if (end - i < window) window = 10;  // near the end a shorter run will do
            if (!meets(i)) {
                last = i;
            } else if (i - last >= window) {
                found = true;
            }
        }
    } else {
        if (n == 0) return 0;
        if (start <= 0 || start > n - 1) start = n - 1;
        last = start;
        for (int i = start; i >= 0 && !found; --i) {
            if (!meets(i)) {
                last = i;
            } else if (last - i >= window || i == 0) {
                found = true;
            }
        }
    }
    if (!found) return 0;
    const double time = IndexToTime(last);
    if (time < limit && time > kLowestTime) {
        outIndex = last;
        outTime = time;
    }
    return 1;
}

int FindThreshold(const std::uint8_t* samples, int n, bool startsClosed) {
    const int high = HighestCommonLevel(samples, n);
    if (high == kNoLevel) return kNoLevel;
    return startsClosed ? high / 2 : std::max(high / 4, 32);
}

void FindCoilStart(const std::uint8_t* samples, int n, AnalysisResults& results) {
    results.coilStartIndex = 0;
    results.coilStartTime = 0.0;
    if (n < 10) return;
    const bool startsClosed = results.startsClosed != 0;
    const int level = FindThreshold(samples, n, startsClosed);
    const int minRun = (g_testPlan.rateFlags & (kRateOneMs | kRateHalfMs)) ? 5 : 21;
    const int index = FindRunAbove(samples, n, level, minRun, startsClosed);
    if (index >= 0) results.coilStartIndex = static_cast<std::uint32_t>(index);
    results.coilStartTime = IndexToTime(static_cast<int>(results.coilStartIndex));
}

double PeakAmplitude(const std::uint8_t* samples, int n) {
    int peak = 0;
    for (int i = 0; i < n - 5; ++i) peak = std::max(peak, std::abs(samples[i] - kCurrentZero));
    return kAmperesPerStep * peak;
}

std::uint32_t SumAbsDeviation(const std::uint8_t* samples, int a, int b) {
    std::uint32_t sum = 0;
    for (int i = std::min(a, b); i < std::max(a, b); ++i)
        sum += static_cast<std::uint32_t>(std::abs(samples[i] - kCurrentZero));
    return sum;
}

void ByteChannelRange(const std::uint8_t* samples, int n, int& outMin, int& outMax) {
    outMin = 256;
    outMax = 0;
    for (int i = 0; i < n; ++i) {
        outMin = std::min<int>(outMin, samples[i]);
        outMax = std::max<int>(outMax, samples[i]);
    }
}

}  // namespace tickwell
