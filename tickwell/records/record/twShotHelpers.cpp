/*
 * Works out the sample period of a shot from the plan's rate flags and the shot's low-rate and
 * old-format flags, and uses it to convert between sample index and time in milliseconds. It also
 * rounds a value to two decimals by printing it and reading it back, and finds a channel code in a
 * shot's channel directory. The functions without a plan or shot argument read g_testPlan and
 * g_shotState.
 */
#include "tickwell/records/record/twShotHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ostaline/records/record/ostaSamplePeriods.h"
#include "tickwell/records/record/twGlobals.h"

double SamplePeriodMsOf(const TestPlanRecord& plan, const ShotHeaderState& shot) {
    // This check comes before the rate flags, so a low-rate old-format shot has a fixed period
    // whatever flags its plan carries.
    if (shot.lowRate && shot.oldFormat) return 0.125;
    const double lowRateFactor = shot.lowRate ? 2.0 : 1.0;
    if (plan.rateFlags & kRateHalfMs) return 0.5 * lowRateFactor;
    if (plan.rateFlags & kRateOneMs) return 1.0 * lowRateFactor;
    return 0.05 * lowRateFactor;
}

double SamplePeriodMs() { return SamplePeriodMsOf(g_testPlan, g_shotState); }

double IndexToTime(std::int32_t index) { return index * SamplePeriodMs(); }

std::int32_t TimeToIndex(double ms) {
    // Without this early return, a time of 0.0 would give 0 whole periods and so the index -1.
    if (g_shotState.lowRate && g_shotState.oldFormat && ms == 0.0) return 0;
    double quotient = WholePeriods(ms, SamplePeriodMs());
    if (!std::isfinite(quotient)) quotient = 0.0;
    // Negative quotients wrap into range. A quotient of -3 gives 65533, and so index 65532. A
    // non-finite quotient has already become 0 and gives -1. At 0.05 ms, a time of 1.0 ms gives
    // 20, and so index 19.
    quotient = std::fmod(quotient, 65536.0);
    if (quotient < 0.0) quotient += 65536.0;
    return static_cast<std::int32_t>(quotient) - 1;
}

double RoundTo2Decimals(double x) {
    if (!std::isfinite(x)) return x;
    char text[400];  // the longest double in fixed notation, with two decimals
    // Fixed notation with precision 2 rounds the exact binary value, as printf does. Reading the
    // text back gives the double nearest to that rounded decimal.
    const auto printed = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 2);
    double rounded = x;
    std::from_chars(text, printed.ptr, rounded);
    return rounded;
}

int FindChannelInState(int code, int* outIndex, const ShotHeaderState& shot) {
    // The clamp keeps a negative or oversized channelCount from reading past the channel array.
    const int count = std::clamp<std::int32_t>(shot.channelCount, 0, kMaxShotChannels);
    for (int i = 0; i < count; ++i) {
        if (shot.channels[i].code == code) {
            if (outIndex) *outIndex = i;
            return 1;
        }
    }
    return 0;
}

int FindChannel(int code, int* outIndex) { return FindChannelInState(code, outIndex, g_shotState); }
