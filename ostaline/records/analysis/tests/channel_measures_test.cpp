// The measures the analysis takes from one channel's samples: the crossing
// search of the contacts, the level search, voltage transitions, currents,
// the current-probe start; and the texts of shot names and analysis points.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

// A record whose byte samples in hand are set directly.
class ChannelMeasures : public ::testing::Test {
protected:
    // Samples [from, to) take value.
    void Fill(int from, int to, std::uint8_t value) {
        for (int i = from; i < to; ++i) record->samples[i] = value;
    }
    void Hold(int count) { record->shot.sampleCount = count; }

    std::unique_ptr<ostaGlobals> record = std::make_unique<ostaGlobals>();
};

struct CrossingCase {
    std::uint8_t rateFlags;
    bool forward;
    int expectedIndex;
    double expectedTime;
};

// 0-999 closed (0), 1000-1999 open (255). Forward: a 100-sample open glitch
// at 200-299 before the edge, searched for 600 samples at or above 150.
// Backward: a 100-sample closed glitch at 1500-1599, searched from the last
// sample for 600 samples at or below 17. The run scales with the rate (600,
// 60 at 1 ms, 120 at 0.5 ms, 60 for 0x41 whose 1 ms bit is tested first),
// so the glitch counts only at 1 ms; the time follows the sample period
// (0x40 wins over 0x01). Both directions read the edge at its first open
// sample.
TEST_F(ChannelMeasures, CrossingSearchScalesItsRunToTheRate) {
    const CrossingCase cases[] = {
        {0x00, true, 1000, 50.05}, {0x01, true, 200, 201.0},   {0x40, true, 1000, 500.5}, {0x41, true, 200, 100.5},
        {0x00, false, 1000, 50.05}, {0x01, false, 1600, 1601.0}, {0x40, false, 1000, 500.5}, {0x41, false, 1600, 800.5},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << int(c.rateFlags) << (c.forward ? " forward" : " backward"));
        Fill(0, 1000, 0);
        Fill(1000, 2000, 255);
        if (c.forward) Fill(200, 300, 255);
        else Fill(1500, 1600, 0);
        Hold(2000);
        record->plan.rateFlags = c.rateFlags;
        int index = -1;
        double time = -1.0;
        const bool found = c.forward ? record->FindCrossing(600, true, 0, 150, true, index, time)
                                     : record->FindCrossing(600, false, 0, 17, false, index, time);
        EXPECT_TRUE(found);
        EXPECT_EQ(index, c.expectedIndex);
        EXPECT_DOUBLE_EQ(time, c.expectedTime);
    }
}

TEST_F(ChannelMeasures, CrossingSearchLimitsAndShortRuns) {
    int index = -1;
    double time = -1.0;

    // The channel's own end bounds the search: an edge a few samples before
    // it is a time.
    Fill(0, 19995, 0);
    Fill(19995, 20000, 255);
    Hold(20000);
    EXPECT_TRUE(record->FindCrossing(1, true, 0, 150, true, index, time));
    EXPECT_EQ(index, 19995);
    EXPECT_DOUBLE_EQ(time, 999.8);
    EXPECT_TRUE(record->FindCrossing(1, false, 0, 17, false, index, time));
    EXPECT_EQ(index, 19995);
    EXPECT_DOUBLE_EQ(time, 999.8);
    // Back from the end of a channel that never left the level: no time.
    Fill(0, 20000, 255);
    EXPECT_TRUE(record->FindCrossing(1, false, 0, 150, true, index, time));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(time, 0.0);

    // Sample 0 (0.05 ms) is at or below 0.125 ms: time 0.
    Fill(0, 20000, 255);
    EXPECT_TRUE(record->FindCrossing(600, true, 0, 150, true, index, time));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(time, 0.0);

    // Nothing qualifies: not found. A forward start at the last sample finds nothing.
    EXPECT_FALSE(record->FindCrossing(600, true, 0, 17, false, index, time));
    EXPECT_FALSE(record->FindCrossing(1, true, 19999, 150, true, index, time));

    // Near the end the run needed becomes 10.
    Fill(0, 19980, 0);
    Fill(19980, 20000, 255);
    record->plan.rateFlags = 0x01;  // 1 ms: bound 19999 ms
    EXPECT_TRUE(record->FindCrossing(600, true, 0, 150, true, index, time));
    EXPECT_EQ(index, 19980);
    EXPECT_DOUBLE_EQ(time, 19981.0);

    // At 1 ms no run is shorter than 10 ms: a state of 9 samples is a
    // glitch, one of 10 holds.
    Fill(0, 20000, 0);
    Fill(500, 509, 255);
    EXPECT_FALSE(record->FindCrossing(1, true, 10, 150, true, index, time));
    Fill(500, 510, 255);
    EXPECT_TRUE(record->FindCrossing(1, true, 10, 150, true, index, time));
    EXPECT_EQ(index, 500);
}

struct LevelCase {
    const char* name;
    std::vector<std::pair<int, std::uint8_t>> counts;  // how many samples of each value (the rest 0)
    int thresholdClosed;
    int thresholdOpen;
    int contactClosed;
    int contactOpen;
};

// The level search on known distributions of 4000 samples.
TEST_F(ChannelMeasures, LevelSearchFindsTheHighestLevelEnoughSamplesReach) {
    const LevelCase cases[] = {
        // Nothing above 0: 4095 at every target.
        {"flat", {}, 4095, 4095, 4095, 4095},
        // 200 samples at 200 (3200 on the 12-bit scale) meet the first target of 128.
        {"wide signal", {{200, 200}}, 1600, 800, 640, 640},
        // 20 samples at 255: the target halves to 16 before they count.
        {"short signal", {{20, 255}}, 2040, 1020, 816, 816},
        // 200 samples at 2 (32): level 64 fails, then 32 is still tried before
        // the target is given up.
        {"weak signal", {{200, 2}}, 16, 32, 6, 32},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> data(4000, 0);
        int at = 0;
        for (const auto& [count, value] : c.counts) {
            for (int i = 0; i < count; ++i) data[at++] = value;
        }
        const int n = static_cast<int>(data.size());
        EXPECT_EQ(ostaGlobals::FindThreshold(data.data(), n, true), c.thresholdClosed);
        EXPECT_EQ(ostaGlobals::FindThreshold(data.data(), n, false), c.thresholdOpen);
        EXPECT_EQ(ostaGlobals::FindContactThreshold(data.data(), n, true), c.contactClosed);
        EXPECT_EQ(ostaGlobals::FindContactThreshold(data.data(), n, false), c.contactOpen);
    }
}

TEST_F(ChannelMeasures, VoltageTransitionsNeedFortyEqualSamples) {
    Fill(0, 3000, 0);
    Fill(300, 311, 50);     // not stable: ignored
    Fill(500, 1500, 200);   // up at 500, down at 1500
    Hold(3000);
    double times[3] = {-1, -1, -1};
    record->FindTransitions(record->samples.data(), 3000, times);
    EXPECT_DOUBLE_EQ(times[0], 25.0);  // sample 499 at 0.05 ms
    EXPECT_DOUBLE_EQ(times[1], 75.0);
    EXPECT_EQ(times[2], 0.0);

    // A change in the last 40 samples cannot hold; a constant channel has none.
    Fill(2970, 3000, 9);
    Fill(500, 1500, 0);
    record->FindTransitions(record->samples.data(), 3000, times);
    EXPECT_EQ(times[0], 0.0);
}

TEST_F(ChannelMeasures, InitiatorCurrentPeakLeavesOutTheLastFiveSamples) {
    std::vector<std::uint8_t> data(100, 128);
    data[10] = 138;  // +10
    data[20] = 98;   // -30
    data[97] = 0;    // -128, among the last five
    EXPECT_DOUBLE_EQ(ostaGlobals::PeakAmplitude(data.data(), 100), 30 * 0.164);
    EXPECT_EQ(ostaGlobals::SumCurrent(data.data(), 100), 10u + 30u + 128u);
    EXPECT_EQ(ostaGlobals::PeakAmplitude(data.data(), 5), 0.0);
}

TEST_F(ChannelMeasures, ProbeStartIsTheFirstLongRunAboveTheLevel) {
    ShotResults results;
    Fill(0, 2000, 0);
    Fill(300, 315, 200);  // 15 samples: too short at the fine rate (more than 21 needed)
    Fill(500, 1000, 200);
    Hold(2000);

    results.startsClosed = 0;  // forward: the run's first sample
    record->FindProbeStart(record->samples.data(), 2000, results);
    EXPECT_EQ(results.probeIndex, 500);
    EXPECT_DOUBLE_EQ(results.probeTime, 25.05);

    results.startsClosed = 1;  // backward: the sample after the run
    record->FindProbeStart(record->samples.data(), 2000, results);
    EXPECT_EQ(results.probeIndex, 1000);
    // A signal that never stops before the record's end has no start there
    // (never the index past the last sample).
    Fill(1500, 2000, 200);
    record->FindProbeStart(record->samples.data(), 2000, results);
    EXPECT_EQ(results.probeIndex, 0);
    EXPECT_EQ(results.probeTime, 0.0);
    Fill(1500, 2000, 0);

    record->plan.rateFlags = 0x01;  // at 1 ms a run of more than 5 will do
    results.startsClosed = 0;
    record->FindProbeStart(record->samples.data(), 2000, results);
    EXPECT_EQ(results.probeIndex, 300);

    // Nothing found, or too few samples: index and time 0.
    Fill(0, 2000, 0);
    record->FindProbeStart(record->samples.data(), 2000, results);
    EXPECT_EQ(results.probeIndex, 0);
    EXPECT_EQ(results.probeTime, 0.0);
    Fill(0, 9, 200);
    record->FindProbeStart(record->samples.data(), 9, results);
    EXPECT_EQ(results.probeTime, 0.0);
}

TEST(ShotDisplayName, DropsDatAndClosesUpOtherExtensions) {
    const std::pair<const char*, const char*> cases[] = {
        {"SHOT1.DAT", "SHOT1"}, {"SHOT1.BAK", "SHOT1BAK"}, {"shot1.dat", "shot1dat"},
        {"SHOT1", "SHOT1"},     {"A.B.DAT", "AB.DAT"},     {"SHOT1.DATA", "SHOT1"},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(ostaGlobals::ShotDisplayName(name), shown) << name;
    EXPECT_EQ(ostaGlobals::ShotDisplayName(std::string(400, 'x').c_str()).size(), 259u);
}

struct ReferenceCase {
    std::uint16_t unitSystem;
    std::uint16_t kind;
    bool firstPoint;
    const char* text;
};

TEST(TravelReference, TextsOfEachKind) {
    const ReferenceCase cases[] = {
        {0, 0, true, "CT"},
        {0, 0, false, "CT+0.50 in."},
        {1, 0, false, "CT+5.00 mm"},  // centimetres shown as millimetres
        {0, 1, true, "25.00 Percent"},
        {1, 2, true, "5.00 mm"},
        {0, 3, true, "CT+0.500 ms"},
        {0, 4, false, "CT-0.500 ms"},
        {0, 5, false, "0.50 in. + 25.000 ms"},
        {2, 6, false, "0.50 deg - 25.000 ms"},
        {0, 9, false, "CT-0.500 ms"},  // unknown kinds read as kind 4
        {0, kNoTravelPoint, true, ""},  // no point
        {0, kNoTravelPoint, false, ""},
    };
    auto record = std::make_unique<ostaGlobals>();
    for (const ReferenceCase& c : cases) {
        record->plan.unitSystem = c.unitSystem;
        record->SetUnits();
        std::string text;
        record->FormatTravelReference(TravelPoint{c.kind, 25.0, 0.5}, c.firstPoint, text);
        EXPECT_EQ(text, c.text) << "kind " << c.kind;
    }
}

// A point whose value its kind reads is no plan number (not finite, or past
// 14 integer digits as shown) is no point: its text is blank. A value its
// kind does not read leaves its text as it is.
TEST(TravelReference, APointWhoseValueIsNoPlanNumberHasNoText) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        int unitSystem;
        std::uint16_t kind;
        double valueA, valueB;
        const char* text;
    } cases[] = {
        {0, 1, nan, 0.5, ""},
        {0, 1, 1e15, 0.5, ""},
        {0, 1, 25.0, nan, "25.00 Percent"},
        {0, 3, 25.0, -inf, ""},
        {0, 3, nan, 2.0, "CT+2.000 ms"},
        {0, 4, 25.0, -1e15, ""},
        {0, 5, nan, 0.5, ""},
        {0, 5, 2.0, inf, ""},
        {0, 6, 2.0, 1e306, ""},
        {1, 2, 25.0, 1e308, ""},
        {1, 2, 25.0, 1e13, ""},  // 1e14 mm once shown
        {1, 2, 25.0, 9e12, "90000000000000.00 mm"},
        {0, 2, 25.0, -99999999999999.0, "-99999999999999.00 in."},
        {0, 0, 25.0, nan, ""},
        {0, 9, 25.0, 1e15, ""},
    };
    auto record = std::make_unique<ostaGlobals>();
    for (const auto& c : cases) {
        record->plan.unitSystem = c.unitSystem;
        record->SetUnits();
        std::string text;
        record->FormatTravelReference(TravelPoint{c.kind, c.valueA, c.valueB}, false, text);
        EXPECT_EQ(text, c.text) << "kind " << c.kind << " " << c.valueA << " " << c.valueB;
    }
    std::string first;
    record->FormatTravelReference(TravelPoint{0, nan, nan}, true, first);
    EXPECT_EQ(first, "CT") << "the first point at CT reads no value";
}

}  // namespace
