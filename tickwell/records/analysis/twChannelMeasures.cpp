// Searches and measures on byte channels: the crossing searches of the
// contact analysis, the start of the coil current, the peak and sum of current 1, and
// the range of a voltage.

#include <algorithm>
#include <cstdlib>

#include "ostaline/records/analysis/ostaSampleSearch.h"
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

// Windows are given for the 0.05 ms rate; the 1 ms flag is tested first.
SearchWindows WindowsAtPlanRate(int window) {
    if (g_testPlan.rateFlags & kRateOneMs) return WindowsAtRate(window, 20, 1.0);
    if (g_testPlan.rateFlags & kRateHalfMs) return WindowsAtRate(window, 10, 0.5);
    return WindowsAtRate(window, 1, 0.05);
}

// A search's crossing as index and time (0 and 0 when it is no time);
// whether the search met its run.
int CrossingTime(const CrossingScan& scan, int& outIndex, double& outTime) {
    outIndex = 0;
    outTime = 0.0;
    const double time = IndexToTime(scan.index);
    if (scan.timed && time > kLowestTime) {
        outIndex = scan.index;
        outTime = time;
    }
    return scan.found ? 1 : 0;
}

}  // namespace

int FindCrossing(int window, bool forward, int start, int level, bool atOrAbove, int& outIndex, double& outTime) {
    return CrossingTime(ScanCrossing(g_samples, BytesInHand(), WindowsAtPlanRate(window), forward, start, level,
                                     atOrAbove),
                        outIndex, outTime);
}

int FindOperationFromEnd(int window, int from, int level, bool atOrAbove, int& outIndex, double& outTime) {
    return CrossingTime(
        ScanOperationFromEnd(g_samples, BytesInHand(), WindowsAtPlanRate(window), from, level, atOrAbove),
        outIndex, outTime);
}

int FindOperationForward(int window, int from, int level, bool atOrAbove, int& outIndex, double& outTime) {
    return CrossingTime(
        ScanOperationForward(g_samples, BytesInHand(), WindowsAtPlanRate(window), from, level, atOrAbove),
        outIndex, outTime);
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
