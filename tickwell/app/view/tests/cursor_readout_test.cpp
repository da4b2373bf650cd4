// The read-out table at the cursor, without a display: the gate at the
// shot's end, the index guard, the resistance cap, the stroke and velocity
// forms by travel count, overlays, and the measuring texts of a held reference.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tickwell/app/view/CursorReadout.h"

namespace {

using namespace tickwell;

// 0.05 ms a sample, 1000 ms long; one count is 0.01 of a shown unit.
struct FakeSource : ReadoutSource {
    int CurrentCount() const override { return 1; }
    int VoltageCount() const override { return voltages; }
    int TravelCount() const override { return travels; }
    bool ResistancePage() const override { return resistancePage; }
    double ShotLengthMs() const override { return 1000.0; }
    int TimeToIndex(int, double ms) const override { return static_cast<int>(ms / 0.05) - 1; }
    double DistancePerCount(int, int) const override { return distancePerCount; }
    double DisplayFactor() const override { return 1.0; }
    double VelocityScale() const override { return 1.0; }
    std::string DistanceUnit() const override { return "in."; }
    std::string VelocityUnit() const override { return "ft/s"; }
    double AveragedVelocity(int, int trace, int) const override { return outOfRange ? *outOfRange : 1.5 + trace; }
    // Shot k's method adds 1000 x k: each row converts by its own shot's.
    double ConvertVelocity(int shot, double, double, double velocity, int) const override {
        return outOfRange ? *outOfRange : velocity + 1000.0 * shot;
    }
    std::optional<double> outOfRange;  // what every velocity comes out as, when set
    double distancePerCount = 0.01;
    int travels = 1;
    int voltages = 1;
    bool resistancePage = false;
};

std::vector<std::uint8_t> Words(std::vector<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return bytes;
}

// 20001 samples; sample i of travel 1 is 1000 + i, current 128 + i % 100.
class CursorReadoutTest : public ::testing::Test {
protected:
    CursorReadoutTest() {
        std::vector<int> travelValues(kCount), resistanceValues(kCount, 1234);
        for (int i = 0; i < kCount; ++i) {
            travelValues[i] = 1000 + i;
            current.push_back(static_cast<std::uint8_t>(128 + i % 100));
            voltage.push_back(static_cast<std::uint8_t>(i % 256));
        }
        resistanceValues[0] = 25000;
        travel = Words(travelValues);
        resistance = Words(resistanceValues);
        shot.name = "SHOT.01.DAT";
        shot.current = current;
        shot.voltage = voltage;
        shot.travel = {travel, travel, travel};
        shot.resistance = resistance;
        shot.sampleCount = kCount;
        shot.startsClosed = true;
    }

    std::string Cell(int row, int column) const { return table.Cell(row, column).text; }
    void At(double t, bool held = false, bool measure = false) {
        FillCursorReadout(t, held, measure, shots.empty() ? std::vector<ReadoutShot>{shot} : shots, source, state,
                          table);
    }

    static constexpr int kCount = 20001;
    std::vector<std::uint8_t> current, voltage, travel, resistance;
    ReadoutShot shot;
    std::vector<ReadoutShot> shots;
    FakeSource source;
    ReadoutState state;
    platform::chart::Table table;
};

TEST_F(CursorReadoutTest, ReadsUpToTheShotsEndAndClearsBeyondIt) {
    At(1000.0);
    EXPECT_EQ(Cell(1, kReadoutName), "SHOT");
    EXPECT_EQ(Cell(1, kReadoutTime), "1000.000 ");
    EXPECT_EQ(Cell(1, kReadoutStroke), "199.99") << "index 19999 from the first sample";
    At(1000.5);
    for (int column = 0; column < kReadoutColumns; ++column) EXPECT_EQ(Cell(1, column), "") << column;
}

TEST_F(CursorReadoutTest, ATimeInsideTheFirstSamplePeriodReadsTheFirstSampleNotTheOneBefore) {
    At(0.01);  // index -1
    EXPECT_EQ(Cell(1, kReadoutCurrent), "0.00");
    EXPECT_EQ(Cell(1, kReadoutVoltage), "0");
    EXPECT_EQ(Cell(1, kReadoutStroke), "0.00");
}

TEST_F(CursorReadoutTest, AnIndexPastAChannelsSamplesShowsNothingForIt) {
    current.resize(100);
    voltage.resize(100);
    shot.current = current;
    shot.voltage = voltage;
    At(500.0);
    EXPECT_EQ(Cell(1, kReadoutCurrent), "");
    EXPECT_EQ(Cell(1, kReadoutVoltage), "");
    EXPECT_EQ(Cell(1, kReadoutTime), "500.000 ");
    EXPECT_EQ(Cell(1, kReadoutStroke), "99.99") << "the travel goes on";

    shot.sampleCount = 100;  // a shot shorter than the time axis (an overlay's shorter shot)
    At(500.0);
    EXPECT_EQ(Cell(1, kReadoutStroke), "");
    EXPECT_EQ(Cell(1, kReadoutVelocity), "");
}

// A shot that starts open rests at each travel's own last sample, as its
// trace is drawn, whatever the length of the shot's other channels.
TEST_F(CursorReadoutTest, EachTravelOfAShotThatStartsOpenRestsAtItsOwnLastSample) {
    shot.startsClosed = false;
    const std::vector<std::uint8_t> shorter(travel.begin(), travel.begin() + 200);  // 100 samples, the last 1099
    shot.travel[1] = shorter;
    source.travels = 2;
    At(2.0);  // index 39: 1039 in both
    EXPECT_EQ(Cell(1, kReadoutStroke), "(199.61, 0.60)");
}

TEST_F(CursorReadoutTest, ResistanceOnlyOnTheResistancePageCappedAtTwentyThousand) {
    At(0.06);
    EXPECT_EQ(Cell(1, kReadoutResistance), "");
    source.resistancePage = true;
    At(0.01);
    EXPECT_EQ(Cell(1, kReadoutResistance), "2000") << "25000 is capped";
    At(0.1);
    EXPECT_EQ(Cell(1, kReadoutResistance), "123");
}

TEST_F(CursorReadoutTest, StrokesAndVelocitiesTakeOneNumberOrAListByTravelCount) {
    At(1.0);  // index 19: stroke 0.19
    EXPECT_EQ(Cell(1, kReadoutStroke), "0.19");
    EXPECT_EQ(Cell(1, kReadoutVelocity), "1.50");
    source.travels = 3;
    At(1.0);
    EXPECT_EQ(Cell(1, kReadoutStroke), "(0.19, 0.19, 0.19)");
    EXPECT_EQ(Cell(1, kReadoutVelocity), "(1.50, 2.50, 3.50)");
}

// Each overlay row shows the velocity of each of its shot's travels.
TEST_F(CursorReadoutTest, AnOverlayShowsARowPerShotWithEachOfItsVelocities) {
    source.travels = 2;
    shots = {shot, shot};
    shots[1].name = "OTHER";
    At(2.0);
    EXPECT_EQ(Cell(2, kReadoutName), "OTHER");
    EXPECT_EQ(Cell(2, kReadoutVelocity), "(1.50, 2.50)");
    EXPECT_EQ(Cell(2, kReadoutTime), "") << "only row 1 carries the time";
}

// Each overlay row reads its own shot: a shot without a voltage channel, and
// a shorter shot past its end, leave their cells blank, never "0", whatever
// the page lists; a single shot's page without a voltage trace reads 0.
TEST_F(CursorReadoutTest, AnOverlayRowIsBlankWhereItsShotHasNoSample) {
    shots = {shot, shot};
    shots[1].voltage = {};
    shots[1].sampleCount = 100;
    for (const int voltages : {1, 0}) {
        SCOPED_TRACE(voltages);
        source.voltages = voltages;
        At(2.0);  // index 39: inside both shots
        EXPECT_EQ(Cell(1, kReadoutVoltage), "39");
        EXPECT_EQ(Cell(2, kReadoutVoltage), "");
        EXPECT_EQ(Cell(2, kReadoutCurrent), "6.40");
        At(500.0);  // past the second shot's end
        EXPECT_EQ(Cell(1, kReadoutVoltage), "15");
        for (const int column : {kReadoutCurrent, kReadoutVoltage, kReadoutStroke, kReadoutVelocity})
            EXPECT_EQ(Cell(2, column), "") << column;
    }
    shots.clear();
    At(2.0);
    EXPECT_EQ(Cell(1, kReadoutVoltage), "0") << "a single shot's page without voltage";
}

// Each overlay row measures its own shot's move from its own reference, in
// either direction of the drag; a travel its shot does not have is blank,
// and a row with none of the page's travels reads nothing there.
TEST_F(CursorReadoutTest, EachOverlayRowMeasuresFromItsOwnReferenceAndLeavesAMissingTravelBlank) {
    const std::vector<std::uint8_t> still = Words(std::vector<int>(kCount, 3000));
    shots = {shot, shot};
    shots[1].travel = {still, {}, {}};
    source.travels = 2;
    for (const auto& [from, to] : {std::pair{100.0, 200.0}, std::pair{200.0, 100.0}}) {
        SCOPED_TRACE(from);
        At(from);
        At(to, true, true);
        EXPECT_EQ(Cell(1, kReadoutStroke), "(\xCE\x94 20.00, \xCE\x94 20.00)");
        EXPECT_EQ(Cell(1, kReadoutVelocity), "(200.00, 200.00)");
        EXPECT_EQ(Cell(2, kReadoutStroke), "(\xCE\x94 0.00, )");
        EXPECT_EQ(Cell(2, kReadoutVelocity), "(1000.00, )") << "by the second shot's method";
    }
    At(100.0);
    EXPECT_EQ(Cell(2, kReadoutStroke), "(0.00, )");
    EXPECT_EQ(Cell(2, kReadoutVelocity), "(1.50, )");
    shots[1].travel = {};
    At(100.0);
    EXPECT_EQ(Cell(1, kReadoutStroke), "(19.99, 19.99)");
    EXPECT_EQ(Cell(2, kReadoutStroke), "");
    EXPECT_EQ(Cell(2, kReadoutVelocity), "");
    // A single shot's page without a travel reads 0.
    shots.clear();
    shot.travel = {};
    source.travels = 0;
    At(100.0);
    EXPECT_EQ(Cell(1, kReadoutStroke), "0.00");
}

TEST_F(CursorReadoutTest, AHeldReferenceInMeasureModeShowsDifferencesAndKeepsTheBoxTexts) {
    At(100.0);  // the reference: index 1999
    At(200.0, true, true);  // index 3999: 20 units in 100 ms
    EXPECT_EQ(Cell(1, kReadoutTime), "200.000 \xCE\x94 100.000");
    EXPECT_EQ(Cell(1, kReadoutStroke), "\xCE\x94 20.00");
    EXPECT_EQ(Cell(1, kReadoutVelocity), "200.00");
    EXPECT_EQ(state.measureText[0], "Time: \xCE\x94 100.00\n");
    EXPECT_EQ(state.measureText[1], "Distance: \xCE\x94 20.00 in.\n");
    EXPECT_EQ(state.measureText[2], "Velocity: 200.00 ft/s\n");
    // Measure mode off: absolute distances and the averaged velocity, the time still a difference.
    At(200.0, true, false);
    EXPECT_EQ(Cell(1, kReadoutStroke), "39.99");
    EXPECT_EQ(Cell(1, kReadoutVelocity), "1.50");
    EXPECT_EQ(Cell(1, kReadoutTime), "200.000 \xCE\x94 100.000");
}

// A plan's values far out of range (a manual stroke, a velocity constant)
// can make a velocity an infinity or a NaN: it reads 0, moved or measured.
TEST_F(CursorReadoutTest, AVelocityPastWhatANumberHoldsReadsZero) {
    for (double velocity : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        SCOPED_TRACE(velocity);
        source.outOfRange = velocity;
        At(100.0);
        EXPECT_EQ(Cell(1, kReadoutVelocity), "0.00");
        At(200.0, true, true);
        EXPECT_EQ(Cell(1, kReadoutVelocity), "0.00");
        EXPECT_EQ(state.measureText[2], "Velocity: 0.00 ft/s\n");
    }
}

}  // namespace
