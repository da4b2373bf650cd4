// The travel analysis: stroke, overtravel and bounce-back of a trace with an
// overshoot, the analysis points of every kind, the velocity modes, the
// manual stroke, and what dual and slow-close tests keep.

#include <cmath>

#include "ostaline/records/analysis/ostaAnalysisCommon.h"
#include "ostaline/records/analysis/tests/analysis_fixture.h"
#include "testsupport/records/travel_ramp_shots.h"

namespace {

using analysis_test::AnalysisTest;
using analysis_test::kShotSamples;
using analysis_test::Steps;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

constexpr double kTolerance = 1e-9;
constexpr int kZero = 32768;  // zero travel

// Rises 800 counts, overshoots by 40, dips 10 below the final position,
// settles; or the same falling (a transducer mounted the other way).
std::vector<std::uint16_t> OvershootTrace(int sign = 1) {
    return Steps(kShotSamples, {{0, kZero},
                                {2000, kZero + sign * 400},
                                {2100, kZero + sign * 840},
                                {2200, kZero + sign * 790},
                                {2300, kZero + sign * 800}});
}

struct OvershootCase {
    const char* name;
    std::uint16_t unitSystem;
    double manualStroke;  // 0: measured
    double stroke, overtravel, bounceBack;
    int sign = 1;  // -1: the trace falls
};

TEST_F(AnalysisTest, StrokeOvertravelAndBounceBackInThePlansUnits) {
    const OvershootCase cases[] = {
        {"English", 0, 0.0, 4.0, 0.2, 0.05},
        {"Metric", 1, 0.0, 800 / 78.74015748, 40 / 78.74015748, 10 / 78.74015748},
        {"Degrees", 2, 0.0, 800 / 2.7777777777777777, 40 / 2.7777777777777777, 10 / 2.7777777777777777},
        // A manual stroke of twice the measured one doubles all but the stroke.
        {"English, manual stroke", 0, 8.0, 4.0, 0.4, 0.1},
        // A falling trace overshoots below its final position: the peak is
        // the sample farthest from the first either way.
        {"English, falling", 0, 0.0, 4.0, 0.2, 0.05, -1},
        {"English, falling, manual stroke", 0, 8.0, 4.0, 0.4, 0.1, -1},
    };
    for (const OvershootCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlanBuilder plan;
        plan.Units(c.unitSystem);
        if (c.manualStroke != 0.0) plan.ManualStroke(c.manualStroke);
        const ShotResults& r = Analyze(ShotFileBuilder().Type(1).Plan(plan).Channel(28, OvershootTrace(c.sign)));
        ASSERT_EQ(r.travelCount, 1);
        EXPECT_NEAR(r.travels[0].stroke, c.stroke, kTolerance);
        EXPECT_NEAR(r.travels[0].overtravel, c.overtravel, kTolerance);
        EXPECT_NEAR(r.travels[0].bounceBack, c.bounceBack, kTolerance);
        EXPECT_EQ(r.manualStrokeOn, c.manualStroke != 0.0 ? 1 : 0);
    }
}

// The close operation's limits apply to a shot that starts open.
TEST_F(AnalysisTest, TravelLimitsPassAndFail) {
    PlanBuilder plan;
    plan.TravelLimits(0, 0, 100, 0, 100, 0, 100, 0, 100);  // open: anything passes
    plan.TravelLimits(1, 1, 2, 3.9, 4.1, 0.05, 0.05, 0.3, 0.5);
    const ShotResults& r = Analyze(ShotFileBuilder().Type(1).Plan(plan).Channel(28, OvershootTrace()));
    EXPECT_EQ(r.travels[0].strokePass, 1);
    EXPECT_EQ(r.travels[0].bounceBackPass, 1);  // 0.05 exactly at both limits
    EXPECT_EQ(r.travels[0].overtravelPass, 0);  // 0.2 below 0.3
    EXPECT_EQ(r.travels[0].velocityPass, 0);    // no contact for CT: velocity 0, below 1

    // A real stroke outside its limits fails.
    plan.TravelLimits(1, 0, 0, 4.5, 5.0, 0, 0.1, 0, 0.3);
    EXPECT_EQ(Analyze(ShotFileBuilder().Type(1).Plan(plan).Channel(28, OvershootTrace())).travels[0].strokePass, 0);
}

// With a manual stroke the reports show it in place of the measured stroke:
// the mark beside it judges it, the actual stroke's mark the measured one.
TEST_F(AnalysisTest, TheShownStrokeIsJudgedWhetherManualOrMeasured) {
    struct Case {
        const char* name;
        double manualStroke;  // 0: none
        double low, high;
        int shownPass, measuredPass;
    };
    const Case cases[] = {
        {"measured 4.0 within 3.9-4.1", 0.0, 3.9, 4.1, 1, 1},
        {"measured 4.0 outside 4.5-5.0", 0.0, 4.5, 5.0, 0, 0},
        {"manual 4.8 within 4.5-5.0, measured 4.0 outside", 4.8, 4.5, 5.0, 1, 0},
        {"manual 8.0 outside 3.9-4.1, measured 4.0 within", 8.0, 3.9, 4.1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanBuilder plan;
        plan.TravelLimits(1, 0, 100, c.low, c.high, 0, 100, 0, 100);
        if (c.manualStroke != 0.0) plan.ManualStroke(c.manualStroke);
        const TravelResult& t = Analyze(ShotFileBuilder().Type(1).Plan(plan).Channel(28, OvershootTrace())).travels[0];
        EXPECT_EQ(t.shownStrokePass, c.shownPass);
        EXPECT_EQ(t.strokePass, c.measuredPass);
    }

}

// A channel that did not move: each check with limits fails (nothing it
// measures moved), each check without limits passes; only velocity limits
// set fail the velocity alone.
TEST_F(AnalysisTest, AFlatTraceFailsEveryCheckThatHasLimits) {
    struct Case {
        const char* name;
        double velocity[2], stroke[2], bounceBack[2], overtravel[2];
        int strokePass, velocityPass, overtravelPass, bounceBackPass;
    };
    const Case cases[] = {
        {"no limits", {0, 0}, {0, 0}, {0, 0}, {0, 0}, 1, 1, 1, 1},
        {"velocity only", {1, 2}, {0, 0}, {0, 0}, {0, 0}, 1, 0, 1, 1},
        {"stroke only", {0, 0}, {0, 2}, {0, 0}, {0, 0}, 0, 1, 1, 1},
        {"overtravel only", {0, 0}, {0, 0}, {0, 0}, {0, 2}, 1, 1, 0, 1},
        {"bounce-back only", {0, 0}, {0, 0}, {0, 2}, {0, 0}, 1, 1, 1, 0},
        {"all four", {1, 2}, {0, 2}, {0, 2}, {0, 2}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanBuilder plan;
        plan.TravelLimits(1, c.velocity[0], c.velocity[1], c.stroke[0], c.stroke[1], c.bounceBack[0],
                          c.bounceBack[1], c.overtravel[0], c.overtravel[1]);
        const TravelResult& t =
            Analyze(ShotFileBuilder().Type(1).Plan(plan).Channel(28, Steps(kShotSamples, {{0, kZero}}))).travels[0];
        EXPECT_EQ(t.stroke, 0.0);
        EXPECT_EQ(t.strokePass, c.strokePass);
        EXPECT_EQ(t.velocityPass, c.velocityPass);
        EXPECT_EQ(t.overtravelPass, c.overtravelPass);
        EXPECT_EQ(t.bounceBackPass, c.bounceBackPass);
    }
}

// A manual stroke of 0 scales nothing: the velocity stays the measured one.
TEST_F(AnalysisTest, AManualStrokeOfZeroScalesNothing) {
    PlanBuilder plan;
    plan.TravelPoint(1, 1, 1, 25, 0).TravelPoint(1, 2, 1, 75, 0);
    const double measured = Analyze(ShotFileBuilder().Type(1).Plan(plan).Channel(28, OvershootTrace())).travels[0].velocity;
    ASSERT_GT(measured, 0.0);
    plan.ManualStroke(0.0);
    const ShotResults& r = Analyze(ShotFileBuilder().Type(1).Plan(plan).Channel(28, OvershootTrace()));
    EXPECT_EQ(record->strokeScale, 1.0);
    EXPECT_EQ(r.travels[0].velocity, measured);
    EXPECT_NEAR(r.travels[0].overtravel, 0.2, kTolerance);
}

TEST_F(AnalysisTest, DualTestsKeepOnlyTheTravelRange) {
    const ShotResults& r = Analyze(ShotFileBuilder().Type(2).Channel(
        28, Steps(kShotSamples, {{0, kZero}, {2000, kZero - 100}, {3000, kZero + 700}, {6000, kZero}})));
    ASSERT_EQ(r.travelCount, 1);
    EXPECT_DOUBLE_EQ(r.travels[0].travelRange, 4.0);
    EXPECT_EQ(r.travels[0].stroke, 0.0);
    EXPECT_EQ(r.travels[0].overtravel, 0.0);
    EXPECT_EQ(r.travels[0].strokePass, 1);
    EXPECT_EQ(r.travels[0].velocityPass, 1);
}

TEST_F(AnalysisTest, SlowCloseRecordsTheFirstFourSamples) {
    std::vector<std::uint16_t> trace(kShotSamples, kZero);
    trace[0] = 200;
    trace[1] = 400;
    trace[2] = 600;
    trace[3] = 1000;
    const ShotResults& r = Analyze(ShotFileBuilder().Type(5).Plan(PlanBuilder().Units(1)).Channel(28, trace));
    EXPECT_EQ(r.travelCount, 0);
    EXPECT_NEAR(r.slowClose[1], 200 / 78.74015748 * 10, kTolerance);
    EXPECT_NEAR(r.slowClose[2], 400 / 78.74015748 * 10, kTolerance);
    EXPECT_NEAR(r.slowClose[3], 600 / 78.74015748 * 10, kTolerance);
    EXPECT_NEAR(r.slowClose[0], 1000 / 78.74015748 * 10, kTolerance);
}

// A staircase of eight 100-count steps every 100 samples from sample 2000
// (sample i at (i + 1) x 0.05 ms), English units (200 counts an inch).
class TravelPoints : public ::testing::Test {
protected:
    TravelPoints() {
        for (int i = 0; i < kCount; ++i) {
            const int step = i < 2000 ? 0 : std::min((i - 2000) / 100 + 1, 8);
            SetSample16(record->samples.data(), i, static_cast<std::uint16_t>(kZero + 100 * step));
        }
        record->strokeScale = 1.0;
        entry.stroke = 4.0;
    }

    static constexpr int kCount = 4000;
    std::unique_ptr<ostaGlobals> record = std::make_unique<ostaGlobals>();
    TravelResult entry;
};

struct PointCase {
    const char* name;
    bool startsClosed;
    bool firstPoint;
    TravelPoint point;
    double strokeScale;
    double time, distance;
};

// CT is 112.55 ms (sample 2250, on the step of 300 counts).
TEST_F(TravelPoints, EveryKindOfPoint) {
    const PointCase cases[] = {
        {"CT", true, true, {0, 0, 0}, 1, 112.55, 1.5},
        {"CT + 1 in.", true, false, {0, 0, 1.0}, 1, 120.05, 2.5},
        {"25 % of stroke", true, true, {1, 25, 0}, 1, 105.05, 1.0},
        {"2 in. from close", true, true, {2, 0, 2.0}, 1, 115.05, 2.0},
        {"2 in. from close, starts open", false, true, {2, 0, 2.0}, 1, 120.0, 2.0},
        {"2 in. from close, manual stroke x2", true, true, {2, 0, 2.0}, 2, 105.05, 1.0},
        {"never reached", true, true, {2, 0, 5.0}, 1, 0, 0},
        {"CT + 10 ms", true, true, {3, 0, 10}, 1, 122.55, 2.5},
        {"CT - 10 ms", true, true, {4, 0, 10}, 1, 102.55, 0.5},
        {"CT + 1200 ms: held at the trace's end (4000 samples, 200 ms)", true, true, {3, 0, 1200}, 1, 200, 4.0},
        {"CT - 200 ms: held at 0", true, true, {4, 0, 200}, 1, 0, 0},
        {"1 in. from close + 12 ms", true, false, {5, 12, 1.0}, 1, 117.05, 2.0},
        {"2 in. from close - 12 ms", true, false, {6, 12, 2.0}, 1, 103.05, 0.5},
        {"unknown kind: percent", true, true, {9, 50, 0}, 1, 115.05, 2.0},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        record->shot.initiallyClosed = c.startsClosed;
        record->strokeScale = c.strokeScale;
        double time = -1;
        double distance = -1;
        record->FindTravelPoint(c.firstPoint, entry, c.point, record->samples.data(), kCount, 112.55, time, distance);
        EXPECT_NEAR(time, c.time, kTolerance);
        EXPECT_NEAR(distance, c.distance, kTolerance);
    }
}

// A point at a negative distance (a plan file may hold one; no editor takes
// it) is not found, as one the travel never reaches: never at once.
TEST_F(TravelPoints, APointAtANegativeDistanceIsNotFound) {
    const PointCase cases[] = {
        {"-0.5 in. from close", true, true, {2, 0, -0.5}, 1, 0, 0},
        {"-0.5 in. from close, starts open", false, true, {2, 0, -0.5}, 1, 0, 0},
        {"CT - 1 in.", true, false, {0, 0, -1.0}, 1, 0, 0},
        {"-1 in. from close + 12 ms", true, false, {5, 12, -1.0}, 1, 0, 0},
        {"-1 in. from close - 12 ms", true, false, {6, 12, -1.0}, 1, 0, 0},
        {"-25 % of stroke", true, true, {1, -25, 0}, 1, 0, 0},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        record->shot.initiallyClosed = c.startsClosed;
        double time = -1;
        double distance = -1;
        record->FindTravelPoint(c.firstPoint, entry, c.point, record->samples.data(), kCount, 112.55, time, distance);
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(distance, c.distance);
    }
}

// A value a point's kind reads that is no plan number (not finite, or past
// 14 integer digits as shown; a plan file may hold any number) makes it no
// point: it is not found, and no velocity is taken from it. A value the kind
// does not read changes nothing.
TEST_F(TravelPoints, APointWhoseValueIsNoPlanNumberIsNoPoint) {
    // Each kind, the value it reads (A or B), and where it lies when that value is ordinary.
    const struct {
        std::uint16_t kind;
        bool firstPoint;
        bool readsA, readsB;
        TravelPoint ordinary;
        double time, distance;
    } kinds[] = {
        {0, false, false, true, {0, 0, 1.0}, 120.05, 2.5},
        {1, true, true, false, {1, 25, 0}, 105.05, 1.0},
        {2, true, false, true, {2, 0, 2.0}, 115.05, 2.0},
        {3, true, false, true, {3, 0, 10}, 122.55, 2.5},
        {4, true, false, true, {4, 0, 10}, 102.55, 0.5},
        {5, false, true, true, {5, 12, 1.0}, 117.05, 2.0},
        {6, false, true, true, {6, 12, 2.0}, 103.05, 0.5},
    };
    const double none[] = {1e15, -1e15, 1e306, HUGE_VAL, -HUGE_VAL, std::nan("")};
    record->shot.initiallyClosed = 1;
    for (const auto& k : kinds) {
        for (const bool inA : {true, false}) {
            for (const double value : none) {
                SCOPED_TRACE("kind " + std::to_string(k.kind) + (inA ? ", value A " : ", value B ") +
                             std::to_string(value));
                TravelPoint point = k.ordinary;
                if (inA) point.valueA = value;
                else point.valueB = value;
                const bool read = inA ? k.readsA : k.readsB;
                double time = -1;
                double distance = -1;
                record->FindTravelPoint(k.firstPoint, entry, point, record->samples.data(), kCount, 112.55, time,
                                        distance);
                EXPECT_NEAR(time, read ? 0.0 : k.time, kTolerance);
                EXPECT_NEAR(distance, read ? 0.0 : k.distance, kTolerance);
            }
        }
    }
    // Shown in millimetres (x10 of the stored centimetres) a distance of 1e13 has 15 integer digits.
    record->plan.unitSystem = kUnitsMetric;
    record->SetUnits();
    double time = -1;
    double distance = -1;
    record->FindTravelPoint(true, entry, TravelPoint{2, 0, 1e13}, record->samples.data(), kCount, 112.55, time,
                            distance);
    EXPECT_EQ(time, 0.0);
}

// Points offset by a time are held within the channel's own 4000 samples:
// 200 ms at 0.05 ms, 400 ms at 0.1 ms (low rate), 2 s at 0.5 ms and 4 s at 1
// ms a sample, where its last sample is read.
TEST_F(TravelPoints, TimedPointsAreHeldWithinTheChannelsLength) {
    const struct {
        std::uint8_t rateFlags;
        bool lowRate;
        double ctPlus, time, distance;
    } cases[] = {
        {0, false, 1200, 200, 4.0},  // past the trace's end: its last sample
        {0, true, 1200, 400, 4.0},
        {kRateFlagHalfMs, false, 1200, 1312.55, 3.5},
        {kRateFlagHalfMs, false, 20000, 2000, 4.0},
        {kRateFlagOneMs, false, 30000, 4000, 4.0},
    };
    record->shot.initiallyClosed = 1;
    for (const auto& c : cases) {
        record->plan.rateFlags = c.rateFlags;
        record->shot.lowRate = c.lowRate;
        double time = -1, distance = -1;
        record->FindTravelPoint(true, entry, TravelPoint{3, 0, c.ctPlus}, record->samples.data(), kCount, 112.55, time,
                                distance);
        EXPECT_NEAR(time, c.time, kTolerance) << "rate flags " << int{c.rateFlags} << ", CT + " << c.ctPlus;
        EXPECT_NEAR(distance, c.distance, kTolerance);
    }
}

struct ModeCase {
    std::uint16_t mode;
    double constant, constant2;
    double velocity;
};

// Points 1 in. (105.05 ms) and 3 in. (125.05 ms) from close: 2 in. in 20 ms.
TEST_F(TravelPoints, VelocityModes) {
    const ModeCase cases[] = {
        {0, 0, 0, 2.0 / 12 / 0.020},  // ft/s
        {1, 50, 0, 2.5},              // constant / ms between the points
        {2, 10, 0, 5.0},              // constant x distance / stroke
        {3, 6, 3, 2.0},               // constant / constant 2
        {3, 6, 0, 0.0},
    };
    TravelAnalysis travel{};
    travel.point1 = TravelPoint{2, 0, 1.0};
    travel.point2 = TravelPoint{2, 0, 3.0};
    ShotResults results;
    record->shot.initiallyClosed = 1;
    for (const ModeCase& c : cases) {
        record->plan.velocityMode = c.mode;
        record->plan.velocityConstant = c.constant;
        record->plan.velocityConstant2 = c.constant2;
        record->ComputeVelocity(results, entry, travel, record->samples.data(), kCount);
        EXPECT_NEAR(entry.velocity, c.velocity, kTolerance) << "mode " << c.mode;
    }
    // Either point none: no velocity is measured between the points; mode 3
    // takes no point.
    for (const bool firstIsNone : {true, false}) {
        TravelAnalysis lacking = travel;
        (firstIsNone ? lacking.point1 : lacking.point2).kind = kNoTravelPoint;
        for (const ModeCase& c : cases) {
            record->plan.velocityMode = c.mode;
            record->plan.velocityConstant = c.constant;
            record->plan.velocityConstant2 = c.constant2;
            record->ComputeVelocity(results, entry, lacking, record->samples.data(), kCount);
            EXPECT_NEAR(entry.velocity, c.mode == 3 ? c.velocity : 0.0, kTolerance) << "mode " << c.mode;
        }
    }
    // Two points at one time: 0 in the normal mode and in mode 1.
    travel.point2 = travel.point1;
    for (std::uint16_t mode : {0, 1}) {
        record->plan.velocityMode = mode;
        record->ComputeVelocity(results, entry, travel, record->samples.data(), kCount);
        EXPECT_EQ(entry.velocity, 0.0) << "mode " << mode;
    }
}

// End to end: the reference contact opens at sample 2250 (CT 112.55 ms,
// 1.5 in.), the second point is 3 in. from close (125.05 ms): 1.5 in. in
// 12.5 ms is 10 ft/s. The reference contact is the graph page's first
// contact slot present in the shot, looked up by its channel code.
TEST_F(AnalysisTest, VelocityFromTheReferenceContact) {
    PlanBuilder plan;
    plan.TravelPoint(0, 1, 0, 0, 0).TravelPoint(0, 2, 2, 0, 3.0);
    plan.TravelLimits(0, 9.99, 10.01, 0, 10, 0, 10, 0, 10);
    plan.U16(1200 + 2 * 0, 9).U16(1200 + 2 * 1, 7);  // page 1: contact 9 (absent), then 7
    ShotFileBuilder shotFile;
    shotFile.Type(0).Plan(plan);
    shotFile.Channel(3, Steps(kShotSamples, {{0, 0}, {1000, 255}}));
    shotFile.Channel(7, Steps(kShotSamples, {{0, 0}, {2250, 255}}));
    std::vector<std::uint16_t> travel(kShotSamples);
    for (int i = 0; i < kShotSamples; ++i) {
        travel[i] = static_cast<std::uint16_t>(kZero + 100 * (i < 2000 ? 0 : std::min((i - 2000) / 100 + 1, 8)));
    }
    shotFile.Channel(28, travel);
    const ShotResults& r = Analyze(shotFile);
    EXPECT_NEAR(r.travels[0].velocity, 10.0, 1e-6);
    EXPECT_EQ(r.travels[0].velocityPass, 1);

    // With a manual stroke of twice the measured one the distance points are
    // halved before the search and the velocity is doubled.
    plan.ManualStroke(8.0).TravelPoint(0, 2, 2, 0, 6.0);
    const ShotResults& scaled = Analyze(shotFile.Plan(plan));
    EXPECT_NEAR(scaled.travels[0].velocity, 20.0, 1e-6);
    EXPECT_NEAR(scaled.travels[0].stroke, 4.0, kTolerance);
}

// A travel moving at one speed over the whole record: the velocity between
// CT and CT + a time is the ramp's, whether that time lies inside the
// record, on its end or past it (held to the channel's last sample), at
// every length and rate, with the contact before or after 1000 ms.
TEST_F(AnalysisTest, TimedPointsReadTheRampsSpeedUpToAndPastTheRecordsEnd) {
    for (const testsupport::TravelRampShot& shot : testsupport::TravelRampShots(0.0)) {
        SCOPED_TRACE(shot.name);
        const ShotResults& r = Analyze(shot.File(testsupport::ShotFileBuilder::Form::Ostaline));
        ASSERT_EQ(r.travelCount, 1);
        EXPECT_NEAR(r.travels[0].velocity, shot.Speed(), 0.005);
    }
}

}  // namespace
