// The crossing search and the measures of the coil, current and voltage
// channels, over samples put straight into g_samples.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/records/analysis/twShotAnalysis.h"

using namespace tickwell;

namespace {

// count byte samples of value `before`, then `after` from sample `from` on.
std::vector<std::uint8_t> Step(int count, int from, std::uint8_t before, std::uint8_t after) {
    std::vector<std::uint8_t> samples(count, before);
    for (int i = from; i < count; ++i) samples[i] = after;
    return samples;
}

class ChannelMeasuresTest : public TickwellGlobalsTest {
protected:
    static void InHand(const std::vector<std::uint8_t>& samples) {
        std::memcpy(g_samples, samples.data(), samples.size());
        g_shotState.sampleCount = static_cast<std::int32_t>(samples.size());
    }
};

struct CrossingCase {
    const char* name;
    std::uint8_t rateFlags;
    std::vector<std::uint8_t> samples;
    int window;
    bool forward;
    int level;
    bool atOrAbove;
    int found;
    int index;
    double time;
};

// A contact closed (0) up to sample 1000 that opens (255) with two bounces
// back to closed of `length` samples each, and settles open at 1000 + 4 x length.
std::vector<std::uint8_t> BouncingOpen(int n, int length) {
    std::vector<std::uint8_t> samples = Step(n, 1000, 0, 255);
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < length; ++i) samples[1000 + (2 * b + 1) * length + i] = 0;
    return samples;
}

// Sample i lies at i x 0.05 ms at the fine rate, i x 0.5 ms with flags 0x41
// and i x 1 ms with 0x01.
TEST_F(ChannelMeasuresTest, FindCrossingGivesTheFirstSampleOfTheSettledState) {
    std::vector<std::uint8_t> shortPulse = Step(400, 100, 0, 200);
    for (int i = 140; i < 400; ++i) shortPulse[i] = 0;
    std::vector<std::uint8_t> glitch(3000, 0);
    glitch[1500] = 255;
    const CrossingCase cases[] = {
        {"forward", 0, Step(3000, 1000, 0, 200), 112, true, 150, true, 1, 1000, 50.0},
        {"backward from the end", 0, Step(3000, 1000, 0, 255), 600, false, 17, false, 1, 1000, 50.0},
        {"no run", 0, Step(3000, 2950, 0, 255), 600, false, 255, true, 0, 0, 0.0},
        // With fewer samples left than the window, a run of 10 will do.
        {"window shrinks near the end", 0, Step(1000, 950, 0, 200), 112, true, 150, true, 1, 950, 47.5},
        {"backward run into sample 0", 0, Step(500, 450, 0, 255), 600, false, 17, false, 1, 450, 22.5},
        // Found, but at the first sample, out of a state held from the
        // record's start for less than the window, or at the channel's end
        // without a change: no time.
        {"already open at sample 2", 0, Step(3000, 2, 0, 200), 112, true, 150, true, 1, 0, 0.0},
        {"already open back from the end", 0, Step(3000, 1, 0, 200), 600, false, 17, false, 1, 0, 0.0},
        {"unchanged from the first sample", 0, Step(3000, 0, 0, 200), 112, true, 150, true, 1, 0, 0.0},
        {"unchanged back from the end", 0, std::vector<std::uint8_t>(500, 0), 600, false, 17, false, 1, 0, 0.0},
        // A glitch is no state; after bounces both directions read the
        // first sample of the state that then holds.
        {"a glitch forward", 0, glitch, 112, true, 150, true, 0, 0, 0.0},
        {"a glitch back from the end", 0, glitch, 600, false, 17, false, 1, 0, 0.0},
        {"bounces forward", 0, BouncingOpen(3000, 20), 112, true, 150, true, 1, 1080, 54.0},
        {"bounces back from the end", 0, BouncingOpen(3000, 20), 600, false, 17, false, 1, 1080, 54.0},
        // At 1 ms the window of 112 is 5 samples, held to 10 ms: a bounce of
        // 5 samples is no state.
        {"5-sample bounces at 1 ms", 0x01, BouncingOpen(3000, 5), 112, true, 150, true, 1, 1020, 1020.0},
        {"5-sample bounces back at 1 ms", 0x01, BouncingOpen(3000, 5), 112, false, 17, false, 1, 1020, 1020.0},
        // The channel's own end bounds the search, not a fixed time.
        {"near the channel's end", 0, Step(25000, 20000, 0, 200), 112, true, 150, true, 1, 20000, 1000.0},
        {"a change at the last sample", 0, Step(3000, 2999, 0, 255), 600, false, 17, false, 1, 2999, 149.95},
        // 0x41: windows divided by 20 (the 1 ms rule) and 0.5 ms a sample;
        // a 40-sample pulse is a run of 30.
        {"rate flags 0x41", 0x41, shortPulse, 600, true, 150, true, 1, 100, 50.0},
        {"0x40 alone divides by 10", 0x40, shortPulse, 600, true, 150, true, 0, 0, 0.0},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_testPlan.rateFlags = c.rateFlags;
        InHand(c.samples);
        int index = -1;
        double time = -1.0;
        EXPECT_EQ(FindCrossing(c.window, c.forward, 0, c.level, c.atOrAbove, index, time), c.found);
        EXPECT_EQ(index, c.index);
        EXPECT_NEAR(time, c.time, 1e-9);
    }
}

TEST_F(ChannelMeasuresTest, FindCrossingStaysInsideTheSamplesInHand) {
    InHand(Step(100, 50, 0, 200));
    g_shotState.sampleCount = 1000000;  // more than the buffer holds
    int index = 0;
    double time = 0.0;
    FindCrossing(600, false, 0, 17, false, index, time);
    FindCrossing(112, true, 5000000, 150, true, index, time);
    g_shotState.sampleCount = 0;
    EXPECT_EQ(FindCrossing(600, false, 0, 17, false, index, time), 0);
    EXPECT_EQ(FindCrossing(600, true, 0, 17, false, index, time), 0);
}

struct CoilCase {
    const char* name;
    std::uint8_t rateFlags;
    bool startsClosed;
    std::vector<std::uint8_t> samples;
    std::uint32_t index;
};

TEST_F(ChannelMeasuresTest, CoilStartIsTheStartOfTheFirstLongRunAboveTheThreshold) {
    std::vector<std::uint8_t> pulse(2000, 0);
    for (int i = 700; i < 710; ++i) pulse[i] = 200;
    const CoilCase cases[] = {
        {"starts open", 0, false, Step(2000, 500, 0, 200), 500},
        // Scanning back from the end: the sample after the run.
        {"starts closed", 0, true, Step(2000, 1500, 200, 0), 1500},
        // A current that never stops before the record's end has no start
        // (never the index past the last sample).
        {"starts closed, never stops", 0, true, Step(2000, 500, 0, 200), 0},
        {"never reaches the levels", 0, false, std::vector<std::uint8_t>(2000, 0), 0},
        {"fewer than 10 samples", 0, false, Step(9, 2, 0, 200), 0},
        // Ten samples are a run at the 1 ms and 0.5 ms rates, not at 0.05 ms.
        {"short pulse at 0.05 ms", 0, false, pulse, 0},
        {"short pulse at 1 ms", 0x01, false, pulse, 700},
        {"short pulse at 0.5 ms", 0x40, false, pulse, 700},
    };
    for (const CoilCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_testPlan.rateFlags = c.rateFlags;
        AnalysisResults results{};
        results.startsClosed = c.startsClosed;
        results.coilStartIndex = 99;
        results.coilStartTime = 99.0;
        FindCoilStart(c.samples.data(), static_cast<int>(c.samples.size()), results);
        EXPECT_EQ(results.coilStartIndex, c.index);
        EXPECT_DOUBLE_EQ(results.coilStartTime, IndexToTime(static_cast<int>(c.index)));
    }
}

TEST_F(ChannelMeasuresTest, CoilThresholdHalvesTheTargetUntilEightSamplesReachALevel) {
    // Twelve samples of 255 among zeros: 128, 64 and 32 samples never reach
    // even the lowest level, 16 do not either, 8 do.
    std::vector<std::uint8_t> samples(2000, 0);
    for (int i = 100; i < 112; ++i) samples[i] = 255;
    const int open = FindThreshold(samples.data(), 2000, false);
    const int closed = FindThreshold(samples.data(), 2000, true);
    EXPECT_LT(open, 4095);
    EXPECT_EQ(closed, 2 * open);
    // Seven such samples are too few for any target.
    for (int i = 107; i < 112; ++i) samples[i] = 0;
    EXPECT_EQ(FindThreshold(samples.data(), 2000, false), 4095);
}

TEST_F(ChannelMeasuresTest, CurrentPeakLeavesOutTheLastFiveSamplesAndTheSumCoversAll) {
    std::vector<std::uint8_t> samples(100, 128);
    samples[10] = 28;   // 100 below zero
    samples[97] = 255;  // among the last five
    EXPECT_DOUBLE_EQ(PeakAmplitude(samples.data(), 100), 0.164 * 100);
    EXPECT_EQ(SumAbsDeviation(samples.data(), 0, 100), 100u + 127u);
    EXPECT_EQ(SumAbsDeviation(samples.data(), 100, 11), 127u);
    EXPECT_EQ(PeakAmplitude(samples.data(), 3), 0.0);
}

TEST_F(ChannelMeasuresTest, ByteRangeOfAVoltage) {
    const std::uint8_t samples[] = {128, 40, 250, 129};
    int low = 0;
    int high = 0;
    ByteChannelRange(samples, 4, low, high);
    EXPECT_EQ(low, 40);
    EXPECT_EQ(high, 250);
    ByteChannelRange(samples, 0, low, high);
    EXPECT_EQ(low, 256);
    EXPECT_EQ(high, 0);
}

}  // namespace
