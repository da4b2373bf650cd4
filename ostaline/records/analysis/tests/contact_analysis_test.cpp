// The contact analysis over synthetic shots: the edge searches of every test
// type on plain and resistor contacts, overrides, contact levels, header-flag
// mode, wipe, spreads, and the other channels of the directory walk.

#include <cmath>
#include <limits>

#include "ostaline/records/analysis/tests/analysis_fixture.h"

namespace {

using analysis_test::AnalysisTest;
using analysis_test::kShotSamples;
using analysis_test::Steps;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

constexpr double kTimeTolerance = 1e-9;

// Contact limits of the type table: open 100-101 ms, open resistor 101-103,
// close 100-101, close resistor 100-101.
PlanBuilder LimitPlan() {
    PlanBuilder plan;
    plan.ContactLimit(0, 100).ContactLimit(1, 101).ContactLimit(3, 101).ContactLimit(4, 103);
    plan.ContactLimit(6, 100).ContactLimit(7, 101).ContactLimit(9, 100).ContactLimit(10, 101);
    return plan;
}

// Operations of a contact trace. Each transition lasts 40 samples at an
// intermediate level: 100 while opening and 50 while closing on a plain
// contact, the resistor level 200 on a resistor contact.
std::vector<std::uint16_t> ContactOperations(bool resistor, bool startsClosed, const std::vector<int>& edges) {
    const int opening = resistor ? 200 : 100;
    const int closing = resistor ? 200 : 50;
    std::vector<std::uint16_t> samples(kShotSamples, startsClosed ? 0 : 255);
    bool closed = startsClosed;
    for (int edge : edges) {
        for (int i = edge; i < kShotSamples; ++i) samples[i] = static_cast<std::uint16_t>(closed ? opening : closing);
        for (int i = edge + 40; i < kShotSamples; ++i) samples[i] = closed ? 255 : 0;
        closed = !closed;
    }
    return samples;
}

struct TypeCase {
    const char* name;
    std::uint16_t type;
    bool resistor;
    double times[6];
    double bounce[3];
    double interval;
    int openPass, closePass, openResPass, closeResPass;
};

// Edges at samples 2000, 6000 and 10000 (sample i lies at (i + 1) x 0.05 ms):
// an opening gives the main contact's first sample out of the closed band
// 100.05 ms and the first fully open sample 102.05 ms; a closing gives the
// make 100.05 ms and the first settled closed sample 102.05 ms (300.05 /
// 302.05 and 500.05 / 502.05 later on).
TEST_F(AnalysisTest, EveryTestTypeGivesItsTimesBounceIntervalAndPassFlags) {
    const TypeCase cases[] = {
        {"OPEN", 0, false, {100.05, 102.05, 0, 0, 0, 0}, {2.05, 0, 0}, 100.05, 1, 1, 1, 0},
        {"OPEN resistor", 0, true, {100.05, 102.05, 0, 0, 0, 0}, {2.05, 0, 0}, 100.05, 1, 1, 1, 0},
        {"CLOSE", 1, false, {0, 0, 100.05, 0, 0, 0}, {0, 2.05, 0}, 100.05, 1, 1, 0, 0},
        {"CLOSE resistor", 1, true, {0, 0, 102.05, 100.05, 0, 0}, {0, 0, 0}, 102.05, 1, 0, 0, 1},
        {"O-C", 2, false, {100.05, 0, 300.05, 0, 0, 0}, {2.05, 2.05, 0}, 200.0, 1, 0, 0, 0},
        {"O-C resistor", 2, true, {100.05, 102.05, 302.05, 300.05, 0, 0}, {2.05, 2.05, 0}, 202.0, 1, 0, 1, 0},
        {"C-O", 3, false, {300.05, 0, 100.05, 0, 0, 0}, {2.05, 2.05, 0}, 200.0, 0, 1, 0, 0},
        {"C-O resistor", 3, true, {300.05, 302.05, 102.05, 100.05, 0, 0}, {2.05, 2.05, 0}, 198.0, 0, 0, 0, 1},
        {"O-C-O", 4, false, {100.05, 0, 300.05, 0, 500.05, 0}, {2.05, 2.05, 2.05}, 200.0, 1, 0, 0, 0},
        {"O-C-O resistor", 4, true, {100.05, 102.05, 302.05, 300.05, 500.05, 502.05}, {2.05, 2.05, 2.05}, 202.0, 1, 0, 1, 0},
        // SLOW-C stores no times; its interval is still the make found.
        {"SLOW-C", 5, false, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, 100.05, 1, 1, 0, 0},
        {"SLOW-C resistor", 5, true, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, 102.05, 1, 1, 0, 0},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool startsClosed = c.type == 0 || c.type == 2 || c.type == 4;
        const int operations = c.type == 4 ? 3 : (c.type == 2 || c.type == 3) ? 2 : 1;
        const std::vector<int> edges = {2000, 6000, 10000};
        const std::vector<std::uint16_t> trace = ContactOperations(
            c.resistor, startsClosed, std::vector<int>(edges.begin(), edges.begin() + operations));

        const ShotResults& r = Analyze(
            ShotFileBuilder().Type(c.type).Resistor(c.resistor).Plan(LimitPlan()).Channel(5, trace));
        ASSERT_EQ(r.contactCount, 1);
        const ContactResult& contact = r.contacts[0];
        EXPECT_EQ(contact.channel, 5);
        EXPECT_EQ(contact.threshold, c.resistor ? 244 : 150);
        for (int slot = 0; slot < 6; ++slot) {
            EXPECT_NEAR(contact.times[slot], c.times[slot], kTimeTolerance) << "slot " << slot;
            EXPECT_EQ(contact.measured[slot], contact.times[slot]) << "slot " << slot;
        }
        for (int slot = 0; slot < 3; ++slot) EXPECT_NEAR(contact.bounce[slot], c.bounce[slot], kTimeTolerance);
        EXPECT_NEAR(contact.interval, c.interval, kTimeTolerance);
        EXPECT_EQ(contact.openPass, c.openPass);
        EXPECT_EQ(contact.closePass, c.closePass);
        EXPECT_EQ(contact.openResPass, c.openResPass);
        EXPECT_EQ(contact.closeResPass, c.closeResPass);
        EXPECT_EQ(r.isDual, operations > 1 ? 1 : 0);
        EXPECT_EQ(r.startsClosed, startsClosed ? 1 : 0);
    }
}

// A contact that never moved: each operation its test type performs fails
// when its limits are set and passes when they are unset; an operation the
// type does not perform passes.
TEST_F(AnalysisTest, AnOperationNotFoundFailsWhereItsLimitsAreSet) {
    const struct {
        const char* name;
        std::uint16_t type;
        int openPass, closePass;  // with limits set
    } cases[] = {
        {"OPEN", 0, 0, 1}, {"CLOSE", 1, 1, 0}, {"O-C", 2, 0, 0}, {"C-O", 3, 0, 0},
        {"O-C-O", 4, 0, 0}, {"SLOW-C", 5, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool startsClosed = c.type == 0 || c.type == 2 || c.type == 4;
        const std::vector<std::uint16_t> still(kShotSamples, startsClosed ? 255 : 0);
        // The searches of a two-operation type may take the trace's end for
        // one of its operations: only the operations not found count here.
        const ContactResult set = Analyze(ShotFileBuilder().Type(c.type).Plan(LimitPlan()).Channel(5, still)).contacts[0];
        const bool openMissing = set.times[kOpenTime] == 0.0;
        const bool closeMissing = set.times[kCloseTime] == 0.0;
        EXPECT_TRUE(openMissing || closeMissing);
        if (openMissing) {
            EXPECT_EQ(set.openPass, c.openPass);
        }
        if (closeMissing) {
            EXPECT_EQ(set.closePass, c.closePass);
        }
        const ContactResult& unset = Analyze(ShotFileBuilder().Type(c.type).Channel(5, still)).contacts[0];
        if (openMissing) {
            EXPECT_EQ(unset.openPass, 1);
        }
        if (closeMissing) {
            EXPECT_EQ(unset.closePass, 1);
        }
    }
}

// Overrides go by operation order: in C-O the close is the first operation.
TEST_F(AnalysisTest, OverridesReplaceTimesByOperationAndKeepWhatWasMeasured) {
    PlanBuilder plan = LimitPlan();
    const int contact = 3;
    plan.U16(2036 + 2 * (contact - 1), 1).F64(2036 + 96 + 8 * (contact - 1), 100.5);        // 1st: close main
    plan.U16(2835 + 48 + 2 * (contact - 1), 1).F64(2835 + 288 + 8 * (contact - 1), 7.5);  // 2nd: open resistor
    plan.U16(2036 + 2 * (contact - 2), 1).F64(2036 + 96 + 8 * (contact - 2), 50.0);       // another contact's

    const ShotResults& r = Analyze(ShotFileBuilder().Type(3).Plan(plan).Channel(
        contact, ContactOperations(false, false, {2000, 6000})));
    const ContactResult& c = r.contacts[0];
    EXPECT_DOUBLE_EQ(c.times[kCloseTime], 100.5);
    EXPECT_NEAR(c.measured[kCloseTime], 100.05, kTimeTolerance);
    EXPECT_DOUBLE_EQ(c.times[kOpenResTime], 7.5);
    EXPECT_EQ(c.measured[kOpenResTime], 0.0);
    EXPECT_NEAR(c.times[kOpenTime], 300.05, kTimeTolerance);
    EXPECT_EQ(c.closePass, 1);  // 100.5 lies within 100-101
    EXPECT_NEAR(c.interval, 200.0, kTimeTolerance);  // from the measured times
    EXPECT_NEAR(r.timesByContact[0][contact - 1], 100.05, kTimeTolerance);  // first operation, main
    EXPECT_NEAR(r.timesByContact[2][contact - 1], 300.05, kTimeTolerance);  // second operation, main
}

struct LevelCase {
    std::uint8_t rateFlags;
    int openLevel;
    double openEdge;   // times[1]: the first sample at the open level
    double mainTime;   // times[0]: the first sample out of the closed band
};

// With insertion resistors in use (0x80) the resistor range picks the open
// level; both range bits narrow the closed band to 10. The contact rests
// closed at 12, steps to 200 at sample 2000 and opens fully at 2040.
TEST_F(AnalysisTest, ContactLevelsFollowTheResistorRange) {
    const LevelCase cases[] = {
        {0x80, 217, 102.05, 100.05},
        {0x82, 190, 100.05, 100.05},
        {0x84, 244, 102.05, 100.05},
        {0x86, 190, 100.05, 0.0},  // 12 is outside the closed band of 10
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int(c.rateFlags));
        const ShotResults& r = Analyze(ShotFileBuilder().Type(0).Plan(PlanBuilder().RateFlags(c.rateFlags)).Channel(
            1, Steps(kShotSamples, {{0, 12}, {2000, 200}, {2040, 255}})));
        EXPECT_EQ(r.contacts[0].threshold, c.openLevel);
        EXPECT_NEAR(r.contacts[0].times[kOpenResTime], c.openEdge, kTimeTolerance);
        EXPECT_NEAR(r.contacts[0].times[kOpenTime], c.mainTime, kTimeTolerance);
    }
}

// Coded contacts (header flag 0x02) show a pulse; its edge is the first
// operation's main time and the contact always counts as analysed.
TEST_F(AnalysisTest, HeaderFlagModeTakesTheEdgeOfThePulse) {
    const std::vector<std::uint16_t> pulse = Steps(kShotSamples, {{0, 0}, {2000, 255}, {2100, 0}});
    const ShotResults& open = Analyze(
        ShotFileBuilder().Type(0).Plan(PlanBuilder().HeaderFlags(0x02)).Channel(1, pulse).Channel(2,
            Steps(kShotSamples, {{0, 0}})));
    EXPECT_NEAR(open.contacts[0].times[kOpenTime], 105.05, kTimeTolerance);  // scanned back: after the pulse
    EXPECT_EQ(open.contacts[0].times[kOpenResTime], 0.0);
    EXPECT_EQ(open.contacts[0].bounce[kOpenBounce], 0.0);
    EXPECT_EQ(open.contacts[1].times[kOpenTime], 0.0);  // no pulse
    EXPECT_EQ(open.contacts[1].openResPass, 1);         // analysed: 0 lies within the zero limits

    // A coded contact that never opens: no time, never the one past the record's end.
    const ShotResults& never = Analyze(ShotFileBuilder().Type(0).Plan(PlanBuilder().HeaderFlags(0x02)).Channel(
        1, Steps(kShotSamples, {{0, 255}})));
    EXPECT_EQ(never.contacts[0].times[kOpenTime], 0.0);

    const ShotResults& close =
        Analyze(ShotFileBuilder().Type(3).Plan(PlanBuilder().HeaderFlags(0x02)).Channel(1, pulse));
    EXPECT_NEAR(close.contacts[0].times[kCloseTime], 100.05, kTimeTolerance);  // scanned forward: its start
    EXPECT_EQ(close.contacts[0].times[kOpenTime], 0.0);
    EXPECT_NEAR(close.contacts[0].interval, 100.05, kTimeTolerance);

    // A coded contact made from the first sample on was made before the
    // record: no close, at the fine rate and at 0.5 ms alike.
    for (const std::uint8_t rateFlags : {0x00, 0x40}) {
        const ShotResults& made = Analyze(ShotFileBuilder().Type(1).Plan(PlanBuilder().HeaderFlags(0x02).RateFlags(rateFlags))
                                              .Channel(1, Steps(kShotSamples, {{0, 255}, {5000, 0}})));
        EXPECT_EQ(made.contacts[0].times[kCloseTime], 0.0) << "rate flags " << int{rateFlags};
        EXPECT_EQ(made.contacts[0].measured[kCloseTime], 0.0);
    }
}

// The spreads are seeded from the first contact that has a time: contact 1
// never opens, 2 and 4 open at 100.05 ms, 3 at 105.05 ms.
TEST_F(AnalysisTest, SpreadsOverContactsThatOperated) {
    PlanBuilder plan;
    plan.ContactLimit(2, 4.0);    // open spread limit: 5 ms fails
    plan.ContactLimit(11, -1.0);  // a negative limit fails even a spread of 0
    ShotFileBuilder shotFile;
    shotFile.Type(0).Plan(plan);
    shotFile.Channel(1, Steps(kShotSamples, {{0, 255}}));
    shotFile.Channel(2, Steps(kShotSamples, {{0, 0}, {2000, 255}}));
    shotFile.Channel(3, Steps(kShotSamples, {{0, 0}, {2100, 255}}));
    shotFile.Channel(4, Steps(kShotSamples, {{0, 0}, {2000, 255}}));
    const ShotResults& r = Analyze(shotFile);

    ASSERT_EQ(r.contactCount, 4);
    EXPECT_EQ(r.contacts[0].times[kOpenTime], 0.0);
    const SpreadResult& open = r.spreads[0];
    EXPECT_EQ(open.earliest, 1);  // the first of two equal times
    EXPECT_EQ(open.latest, 2);
    EXPECT_NEAR(open.spread, 5.0, kTimeTolerance);
    EXPECT_EQ(open.pass, 0);
    const SpreadResult& openResistor = r.spreads[1];  // the fully open edges, limit 0
    EXPECT_EQ(openResistor.earliest, 1);
    EXPECT_NEAR(openResistor.spread, 5.0, kTimeTolerance);
    EXPECT_EQ(openResistor.pass, 1);
    EXPECT_EQ(r.spreads[2].spread, 0.0);  // nobody closed
    EXPECT_EQ(r.spreads[2].pass, 1);
    EXPECT_EQ(r.spreads[3].pass, 0);
}

// The wipe is the travel at the contact's time, from the closed position.
TEST_F(AnalysisTest, WipeReadsTheTravelAtTheContactTime) {
    PlanBuilder plan;
    plan.WipeOverride(2, 5.0).WipeTravelChannel(3, 2);
    ShotFileBuilder shotFile;
    shotFile.Type(0).Plan(plan);
    // T1 and T2: closed at 32768, +300 counts around the contacts' times.
    shotFile.Channel(28, Steps(kShotSamples, {{0, 32768}, {1500, 33068}, {2500, 33568}}));
    shotFile.Channel(29, Steps(kShotSamples, {{0, 32768}, {1500, 32968}, {2500, 33568}}));
    shotFile.Channel(1, Steps(kShotSamples, {{0, 0}, {2000, 255}}));
    shotFile.Channel(2, Steps(kShotSamples, {{0, 0}, {2000, 255}}));
    shotFile.Channel(3, Steps(kShotSamples, {{0, 0}, {2000, 255}}));
    // A contact longer than the travel channel: its time lies past the
    // trace's end, which reads the trace's last sample.
    shotFile.Channel(4, Steps(20000, {{0, 0}, {15000, 255}}));
    const ShotResults& r = Analyze(shotFile);

    ASSERT_EQ(r.contactCount, 4);
    EXPECT_DOUBLE_EQ(r.contacts[0].wipe, 1.5);  // 300 counts at 200 a inch
    EXPECT_DOUBLE_EQ(r.contacts[1].wipe, 5.0);  // the override
    EXPECT_DOUBLE_EQ(r.wipeByContact[1], 1.5);  // as measured
    EXPECT_DOUBLE_EQ(r.contacts[2].wipe, 1.0);  // from T2
    EXPECT_DOUBLE_EQ(r.contacts[3].wipe, 4.0);
}

TEST_F(AnalysisTest, VoltageCurrentAndProbeChannels) {
    std::vector<std::uint16_t> current(kShotSamples, 128);
    current[100] = 178;  // +50
    current[200] = 118;  // -10
    ShotFileBuilder shotFile;
    shotFile.Type(1);
    shotFile.Channel(25, Steps(kShotSamples, {{0, 40}, {3000, 210}, {6000, 90}}));
    shotFile.Channel(26, Steps(kShotSamples, {{0, 0}, {1000, 200}, {5000, 0}}));
    shotFile.Channel(99, Steps(kShotSamples, {{0, 7}}));  // not analysed
    shotFile.Channel(96, current);
    shotFile.Channel(98, Steps(kShotSamples, {{0, 0}, {4000, 220}}));
    shotFile.Channel(27, Steps(kShotSamples, {{0, 9}}));
    const ShotResults& r = Analyze(shotFile);

    EXPECT_EQ(r.contactCount, 0);
    EXPECT_EQ(r.voltageCount, 3);
    EXPECT_EQ(r.voltageCode[0], 25);
    EXPECT_EQ(r.voltageLevel[0], 250);
    EXPECT_EQ(r.voltageCode[1], 26);
    EXPECT_EQ(r.voltageLevel[1], 0);
    EXPECT_EQ(r.voltageCode[2], 27);
    EXPECT_EQ(r.v1Min, 40.0);
    EXPECT_EQ(r.v1Max, 210.0);
    EXPECT_NEAR(r.v2Transitions[0], 50.0, kTimeTolerance);
    EXPECT_NEAR(r.v2Transitions[1], 250.0, kTimeTolerance);
    EXPECT_EQ(r.v3Transitions[0], 0.0);  // V3 constant
    EXPECT_EQ(r.hasTransitions, 1);
    EXPECT_DOUBLE_EQ(r.initiatorCurrent, 50 * 0.164);
    EXPECT_EQ(r.initiatorCurrentSum, 60u);
    EXPECT_EQ(r.probeIndex, 4000);
    EXPECT_NEAR(r.probeTime, 200.05, kTimeTolerance);
}

TEST_F(AnalysisTest, ScrShotReadsOnlyItsRawBlock) {
    ShotFileBuilder shotFile;
    shotFile.Type(6).DateTime("03/04/26", "11:12:13");
    shotFile.Channel(1, Steps(kShotSamples, {{0, 0}, {2000, 255}}));
    shotFile.Channel(250, {0x34, 0x12, 0x78, 0x56, 0x00});
    const ShotResults& r = Analyze(shotFile);
    EXPECT_EQ(r.scrWords[0], 0x1234);
    EXPECT_EQ(r.scrWords[1], 0x5678);
    EXPECT_EQ(r.contactCount, 0);
    EXPECT_EQ(r.shotType, 6);
    EXPECT_STREQ(r.shotDate, "03/04/26");
    EXPECT_STREQ(r.shotTime, "11:12:13");
}

// A channel that cannot be read ends the run: the entries so far stay, no
// spreads, no travel.
TEST_F(AnalysisTest, AnUnreadableChannelEndsTheRun) {
    ShotFileBuilder shotFile;
    shotFile.Type(0);
    shotFile.Channel(1, Steps(kShotSamples, {{0, 0}, {2000, 255}}));
    shotFile.Channel(2, Steps(kShotSamples, {{0, 0}, {2000, 255}}));
    const std::string path = shotFile.Write(dir / "SHOT1.DAT");
    ASSERT_EQ(record->LoadShotHeader(path), 1);
    record->shot.channels[1].offset = 0x7FFFFFFF;  // past the file's end
    record->AnalyzeShot(*results);
    EXPECT_EQ(results->contactCount, 1);
    EXPECT_EQ(results->spreads[0].pass, 0);  // never computed
}


// An override is the user's value, judged against its limits whatever it is
// and counted in the spread, also on a channel that recorded nothing; one
// that is not a number or infinite is no override. A CLOSE shot with limits
// 45-60: contacts 1 and 2 close at 50.05 and 55.05 ms, contact 3 never does.
TEST_F(AnalysisTest, OverridesAreJudgedAndSpreadLikeFoundTimes) {
    const struct {
        const char* name;
        int contact;
        double value;
        double time[3];  // close times of contacts 1-3 after the override
        int pass[3];
        double spread;
        int spreadPass;  // close spread limit 10
    } cases[] = {
        {"C1 overridden to 0", 1, 0.0, {0.0, 55.05, 0.0}, {0, 1, 0}, 55.05, 0},
        {"flat C3 overridden to 58", 3, 58.0, {50.05, 55.05, 58.0}, {1, 1, 1}, 7.95, 1},
        {"C1 overridden with NaN", 1, std::nan(""), {50.05, 55.05, 0.0}, {1, 1, 0}, 5.0, 0},
        {"C1 overridden with infinity", 1, std::numeric_limits<double>::infinity(), {50.05, 55.05, 0.0}, {1, 1, 0}, 5.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanBuilder plan;
        plan.ContactLimit(6, 45.0).ContactLimit(7, 60.0).ContactLimit(8, 10.0);
        plan.ContactOverride(0, c.contact, c.value);
        const ShotResults& r = Analyze(ShotFileBuilder()
                                           .Type(1)
                                           .Plan(plan)
                                           .Channel(1, ContactOperations(false, false, {1000}))
                                           .Channel(2, ContactOperations(false, false, {1100}))
                                           .Channel(3, Steps(kShotSamples, {{0, 255}})));
        ASSERT_EQ(r.contactCount, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(r.contacts[i].times[kCloseTime], c.time[i], kTimeTolerance) << "C" << i + 1;
            EXPECT_EQ(r.contacts[i].closePass, c.pass[i]) << "C" << i + 1;
        }
        EXPECT_NEAR(r.spreads[2].spread, c.spread, kTimeTolerance);
        EXPECT_EQ(r.spreads[2].pass, c.spreadPass);  // a contact without its close fails the spread
    }
}

// An O-C-O contact that never closes has no second opening: the searches
// from the end would only meet its first opening again. The second contact
// re-opens at 500.05 ms.
TEST_F(AnalysisTest, ASecondOpeningFollowsOnlyAFoundClose) {
    const ShotResults& r = Analyze(ShotFileBuilder()
                                       .Type(4)
                                       .Channel(1, ContactOperations(false, true, {2000}))
                                       .Channel(2, ContactOperations(false, true, {2000, 6000, 10000})));
    ASSERT_EQ(r.contactCount, 2);
    EXPECT_EQ(r.contacts[0].times[kCloseTime], 0.0);
    EXPECT_EQ(r.contacts[0].times[kSecondOpenTime], 0.0);
    EXPECT_NEAR(r.contacts[1].times[kSecondOpenTime], 500.05, kTimeTolerance);
}

}  // namespace
