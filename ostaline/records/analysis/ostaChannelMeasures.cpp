// Measures of the byte channels other than contacts: voltage level changes,
// the initiator current, and the signal start of the current probe (and of
// coded contacts) found from the distribution of the samples.

#include <array>
#include <cstdlib>

#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/analysis/ostaAnalysisCommon.h"
#include "ostaline/records/analysis/ostaSampleSearch.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

constexpr int kLevelScale = 16;    // byte samples compared on a 12-bit scale
constexpr int kNoLevel = 4095;     // the level search found nothing
constexpr int kFirstTarget = 128;  // samples that must reach the level, halved down to 8
constexpr int kLastTarget = 8;
constexpr int kLowestLevel = 64;   // below it a target is given up
constexpr int kStableSamples = 40; // a voltage level change holds this long
constexpr int kTransitionSkip = 120;
constexpr int kCurrentZero = 128;
constexpr double kAmperesPerStep = 0.164;

// Bisection over the levels of the 12-bit scale: the highest level that at
// least `target` samples reach, with the target halved while nothing reaches
// even the lowest level.
int SearchLevel(const std::uint8_t* data, int count) {
    std::array<int, 257> atLeast{};  // atLeast[v]: samples with value >= v
    for (int i = 0; i < count; ++i) ++atLeast[data[i]];
    for (int v = 254; v >= 0; --v) atLeast[v] += atLeast[v + 1];
    const auto reaching = [&](int level) {
        const int value = (level + kLevelScale - 1) / kLevelScale;  // smallest byte with value x 16 >= level
        return value > 255 ? 0 : atLeast[std::max(value, 0)];
    };

    for (int target = kFirstTarget;; target /= 2) {
        int best = kNoLevel;
        int level = 2048;
        int step = 1024;
        bool gaveUp = false;
        for (;;) {
            if (reaching(level) >= target) {
                best = level;
                level += step;
                if (level >= kNoLevel) break;
            } else if (level < kLowestLevel) {
                gaveUp = true;
                break;
            } else {
                level -= step;
            }
            step /= 2;
            if (step < 4) break;
        }
        if (!gaveUp || target <= kLastTarget) return best;
    }
}

bool FastSampling(const ostaGlobals& record) {
    return (record.plan.rateFlags & (kRateFlagOneMs | kRateFlagHalfMs)) != 0;
}

}  // namespace

void ostaGlobals::FindTransitions(const std::uint8_t* data, int count, double times[3]) const {
    times[0] = times[1] = times[2] = 0.0;
    if (count <= 0) return;
    int found = 0;
    std::uint8_t reference = data[0];
    int i = 0;
    while (i < count && found < 3) {
        bool stable = data[i] != reference && i + kStableSamples <= count;
        for (int k = 1; stable && k < kStableSamples; ++k) stable = data[i + k] == data[i];
        if (!stable) {
            ++i;
            continue;
        }
        times[found++] = IndexToTime(i - 1);
        // The level a little after the change is the reference for the next
        // one; past the channel's end no further change can hold.
        if (i + kTransitionSkip - 1 >= count) break;
        reference = data[i + kTransitionSkip - 1];
        i += kTransitionSkip;
    }
}

double ostaGlobals::PeakAmplitude(const std::uint8_t* data, int count) {
    int peak = 0;
    for (int i = 0; i < count - 5; ++i) peak = std::max(peak, std::abs(data[i] - kCurrentZero));
    return peak * kAmperesPerStep;
}

std::uint32_t ostaGlobals::SumCurrent(const std::uint8_t* data, int count) {
    std::uint32_t sum = 0;
    for (int i = 0; i < count; ++i) sum += static_cast<std::uint32_t>(std::abs(data[i] - kCurrentZero));
    return sum;
}

int ostaGlobals::FindThreshold(const std::uint8_t* data, int count, bool startsClosed) {
    const int best = SearchLevel(data, count);
    if (best == kNoLevel) return kNoLevel;
    return startsClosed ? best / 2 : std::max(best / 4, 32);
}

int ostaGlobals::FindContactThreshold(const std::uint8_t* data, int count, bool startsClosed) {
    const int best = SearchLevel(data, count);
    if (best == kNoLevel) return kNoLevel;
    return startsClosed ? best / 5 : std::max(best / 5, 32);
}

void ostaGlobals::FindProbeStart(const std::uint8_t* data, int count, ShotResults& results) const {
    results.probeIndex = 0;
    results.probeTime = 0.0;
    if (count < 10) return;
    const int level = FindThreshold(data, count, results.startsClosed != 0);
    const int index = FindRunAbove(data, count, level, FastSampling(*this) ? 5 : 21, results.startsClosed != 0);
    if (index < 0) return;  // not found: time 0, not the time of sample 0
    results.probeIndex = index;
    results.probeTime = IndexToTime(index);
}

void ostaGlobals::FindContactEdge(const std::uint8_t* data, int count, const ShotResults& results, int& index,
                                  double& time) const {
    index = 0;
    time = 0.0;
    if (count < 10) return;
    const int level = FindContactThreshold(data, count, results.startsClosed != 0);
    const int minRun = FastSampling(*this) ? 1 : 3;
    const int found = FindRunAbove(data, count, level, minRun, results.startsClosed != 0);
    // A contact present from the first samples, before its former state held
    // for a run, was already made: no operation.
    if (found <= minRun) return;
    index = found;
    time = IndexToTime(found);
}
