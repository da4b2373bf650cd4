/*
 * Computes travel velocities from 16-bit transducer counts. SamplesOf chooses the read-out's
 * samples when the state carries them, else the travel's global buffer with factor 1. VelocityAt
 * averages the speed against the samples two before and two after, AveragedVelocity smooths five
 * of those, and ConvertVelocity turns a measured velocity into the plan's chosen method.
 */
#include "tickwell/graph/twGraphVelocity.h"

#include <algorithm>
#include <cmath>

#include "tickwell/records/analysis/twTravelAnalysis.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace {

struct TravelSamples {
    const std::uint8_t* data;
    int count;
    double factor;  // manual-stroke factor
};

TravelSamples SamplesOf(const GraphState& state, int travel) {
    // Read-out samples take precedence whatever the travel number.
    if (state.velocitySamples) return {state.velocitySamples, state.velocitySampleCount, state.velocityFactor};
    const std::uint8_t* data = travel == 1 ? g_samples : travel == 2 ? g_travel2Samples : g_travel3Samples;
    return {data, g_shotState.sampleCount, 1.0};
}

int Word(const std::uint8_t* samples, int i) { return samples[2 * i] | samples[2 * i + 1] << 8; }

}  // namespace

double VelocityAt(const GraphState& state, int index, int travel) {
    const TravelSamples s = SamplesOf(state, travel);
    // A buffer holds at most this many 16-bit samples.
    const int count = std::min<int>(s.count, static_cast<int>(kSampleBufferSize / 2));
    // An index outside the trace, or an empty trace, gives 0; so does a zero time step, count
    // scale or velocity scale.
    if (count <= 0 || index < 0 || index >= count) return 0.0;
    const double t2 = std::fabs(IndexToTime(2));
    if (t2 == 0.0 || g_countsPerUnit == 0.0 || g_velocityScale == 0.0) return 0.0;
    const int neighbours[2] = {std::max(index - 2, 0), std::min(index + 2, count - 1)};
    double sum = 0.0;
    for (int other : neighbours) {
        // t2 is in ms, so dividing by t2 / 1000 gives units per second. At an end the clipped
        // neighbour is the sample itself, which adds 0 and halves the mean.
        const double d = std::abs(Word(s.data, index) - Word(s.data, other)) / g_countsPerUnit * s.factor;
        sum += (std::fabs(d) / g_velocityScale) / (t2 / 1000.0);
    }
    return sum / 2.0;
}

double AveragedVelocity(const GraphState& state, int index, int travel) {
    const int count = SamplesOf(state, travel).count;
    double sum = VelocityAt(state, index, travel);
    double before = sum, after = sum;
    for (int j = 0; j < 2; ++j) {
        // Past an end, before and after keep their last value, so the edge value is counted again.
        if (index - j > 0) before = VelocityAt(state, index - j - 1, travel);
        if (index + j + 1 < count) after = VelocityAt(state, index + j + 1, travel);
        sum += before + after;
    }
    return sum / 5.0;
}

double ConvertVelocity(double ms, double distance, double v, int k, const TestPlanRecord& plan,
                       const tickwell::AnalysisResults& results, double shownPerStored) {
    switch (static_cast<std::int16_t>(plan.VelocityModeApplied())) {
        case 1: return ms != 0.0 ? plan.velocityConstant / ms : 0.0;
        case 2: {
            const double stroke =
                (k >= 0 && k < tickwell::kMaxTravelResults ? results.travel[k].stroke : 0.0) * shownPerStored;
            return stroke != 0.0 ? distance / stroke * plan.velocityConstant : 0.0;
        }
        case 3: return plan.velocityConstant2 != 0.0 ? plan.velocityConstant / plan.velocityConstant2 : 0.0;
        default: return v;
    }
}
