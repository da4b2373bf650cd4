// The whole analysis over synthetic Tickwell shot files: the crossing
// searches of every test type on plain and resistor contacts, overrides,
// thresholds, wipe, spreads, the other channels, and the travel results.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "testsupport/records/times_not_found_shots.h"
#include "testsupport/records/travel_ramp_shots.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"

using namespace tickwell;

namespace {

using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

// Channels of 12000 samples make a full-rate shot: sample i at i x 0.05 ms.
constexpr int kShotSamples = 12000;
constexpr double kTolerance = 1e-9;

// A contact going through its operations: each edge starts a transition of
// 40 samples at an intermediate level (100 opening and 50 closing on a plain
// contact, the resistor level 200 on a resistor contact).
std::vector<std::uint16_t> ContactOperations(bool resistor, bool startsClosed, std::vector<int> edges,
                                             int count = kShotSamples) {
    const int opening = resistor ? 200 : 100;
    const int closing = resistor ? 200 : 50;
    std::vector<std::uint16_t> samples(count, startsClosed ? 0 : 255);
    bool closed = startsClosed;
    for (int edge : edges) {
        for (int i = edge; i < count; ++i) samples[i] = static_cast<std::uint16_t>(closed ? opening : closing);
        for (int i = edge + 40; i < count; ++i) samples[i] = closed ? 255 : 0;
        closed = !closed;
    }
    return samples;
}

bool StartsClosed(std::uint16_t type) { return type == 0 || type == 2 || type == 4; }

// A travel: at rest at 1000 counts until sample 2000, up to its farthest
// excursion 1500 at 2500, back to 1300 at 2700, and at rest at 1400 from 2800.
// With 200 counts an inch: stroke 2.0, overtravel 0.5, bounce-back 0.5.
std::vector<std::uint16_t> TravelWithBounce() {
    std::vector<std::uint16_t> s(kShotSamples, 1000);
    for (int i = 2000; i < kShotSamples; ++i) {
        if (i <= 2500) s[i] = static_cast<std::uint16_t>(1000 + (i - 2000));
        else if (i <= 2700) s[i] = static_cast<std::uint16_t>(1500 - (i - 2500));
        else if (i <= 2800) s[i] = static_cast<std::uint16_t>(1300 + (i - 2700));
        else s[i] = 1400;
    }
    return s;
}

class ShotAnalysisTest : public TickwellGlobalsTest {
protected:

    // Writes the shot, loads it and analyses it; the analysis' return.
    int Analyze(const ShotFileBuilder& shot) {
        const std::string path = shot.Write(dir / "SHOT1.DAT");
        EXPECT_EQ(LoadShotHeader(path), 1);
        return AnalyzeShot(*results);
    }
    static ShotFileBuilder Shot(std::uint16_t type, bool resistor, const PlanBuilder& plan = PlanBuilder()) {
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(type).Resistor(resistor ? 1 : 0).Plan(plan);
        return shot;
    }

    testsupport::TempDir dir;
    std::unique_ptr<AnalysisResults> results = std::make_unique<AnalysisResults>();
    platform::ScopedScriptedUi ui;
};

struct TypeCase {
    const char* name;
    std::uint16_t type;
    bool resistor;
    double times[6];  // open main, open resistor, close main, close resistor, reopen main, reopen resistor
    double durations[3];
    double interval;
};

// Edges at samples 2000, 6000 and 10000: an opening gives the first sample
// out of the closed band 100.0 ms and the first fully open sample 102.0 ms; a
// closing the first sample below the open level 100.0 ms and the first
// settled closed sample 102.0 ms (300 and 500 ms later on).
TEST_F(ShotAnalysisTest, EveryTestTypeGivesItsTimesDurationsAndInterval) {
    const TypeCase cases[] = {
        {"OPEN", 0, false, {100.0, 102.0, 0, 0, 0, 0}, {2.05, 0, 0}, 100.0},
        {"OPEN resistor", 0, true, {100.0, 102.0, 0, 0, 0, 0}, {2.05, 0, 0}, 100.0},
        {"CLOSE", 1, false, {0, 0, 100.0, 0, 0, 0}, {0, 2.05, 0}, 100.0},
        {"CLOSE resistor", 1, true, {0, 0, 102.0, 100.0, 0, 0}, {0, 0, 0}, 102.0},
        {"O-C", 2, false, {100.0, 0, 300.0, 0, 0, 0}, {2.05, 2.05, 0}, 200.0},
        {"O-C resistor", 2, true, {100.0, 102.0, 302.0, 300.0, 0, 0}, {2.05, 2.05, 0}, 202.0},
        {"C-O", 3, false, {300.0, 0, 100.0, 0, 0, 0}, {2.05, 2.05, 0}, 200.0},
        {"C-O resistor", 3, true, {300.0, 302.0, 102.0, 100.0, 0, 0}, {2.05, 2.05, 0}, 198.0},
        {"O-C-O", 4, false, {100.0, 0, 300.0, 0, 500.0, 0}, {2.05, 2.05, 2.05}, 200.0},
        {"O-C-O resistor", 4, true, {100.0, 102.0, 302.0, 300.0, 500.0, 502.0}, {2.05, 2.05, 2.05}, 202.0},
        // SLOW-C stores no times; its interval is the close found.
        {"SLOW-C", 5, false, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, 100.0},
        {"SLOW-C resistor", 5, true, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, 102.0},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int operations = c.type == 4 ? 3 : (c.type == 2 || c.type == 3) ? 2 : 1;
        std::vector<int> edges = {2000, 6000, 10000};
        edges.resize(operations);
        ASSERT_EQ(Analyze(Shot(c.type, c.resistor).Channel(3, ContactOperations(c.resistor, StartsClosed(c.type), edges))),
                  1);
        ASSERT_EQ(+results->contactCount, 1u);
        const ContactResult& r = results->contacts[0];
        EXPECT_EQ(+r.code, 3u);
        const double times[6] = {r.openMain, r.openResistor, r.closeMain, r.closeResistor, r.reopenMain, r.reopenResistor};
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(times[k], c.times[k], kTolerance) << "time " << k;
        // The first operation's duration lies in its own fields (open or close).
        const double durations[3] = {r.openDuration, r.closeDuration, r.reopenDuration};
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(durations[k], c.durations[k], kTolerance) << "duration " << k;
        EXPECT_NEAR(r.interval, c.interval, kTolerance);
        EXPECT_EQ(results->multiOperation, operations > 1 ? 1u : 0u);
    }
}

// The shots whose first contact leaves a time unfound that their operations
// call for: what the analysis finds of both contacts (a crossing at the
// shot's last sample, 999.95 ms, lies past the time limit and reads 0), and
// the verdicts: a time called for but not found fails, one the shot's type
// does not call for (the open of a CLOSE shot) is not judged and passes, and
// the found times keep the verdicts of their limits.
TEST_F(ShotAnalysisTest, TimesNotFoundInTheFixtureShots) {
    struct Contact {
        double times[6];  // open main, open resistor, close main, close resistor, reopen main, reopen resistor
        double durations[3];
        // open main, close main, open resistor, close resistor; the resistor
        // times of a shot without resistors are not judged (their limits are unset)
        std::uint32_t passes[4];
    };
    const struct {
        testsupport::ShotFileBuilder shot;
        Contact first, second;
    } cases[] = {
        {testsupport::OpenCloseNeverClosesShot(false),
         {{50.0, 0, 0, 0, 0, 0}, {0.05, 0.05, 0}, {1, 0, 1, 1}},
         {{52.0, 0, 300.0, 0, 0, 0}, {0.05, 0.05, 0}, {1, 1, 1, 1}}},
        {testsupport::OpenCloseOpenNeverReopensShot(),
         // No second opening: no time and no duration of it.
         {{50.0, 0, 300.0, 0, 0, 0}, {0.05, 0.05, 0}, {1, 1, 1, 1}},
         {{52.0, 0, 300.0, 0, 600.0, 0}, {0.05, 0.05, 0.05}, {1, 1, 1, 1}}},
        {testsupport::CloseWithResistorsNeverTouchesShot(),
         {{0, 0, 0, 0, 0, 0}, {0, 0, 0}, {1, 0, 1, 0}},
         {{0, 0, 55.0, 50.0, 0, 0}, {0, 0, 0}, {1, 1, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        ASSERT_EQ(Analyze(c.shot), 1);
        ASSERT_EQ(+results->contactCount, 2u);
        for (int i = 0; i < 2; ++i) {
            const ContactResult& r = results->contacts[i];
            const Contact& expected = i == 0 ? c.first : c.second;
            const double times[6] = {r.openMain,      r.openResistor, r.closeMain,
                                     r.closeResistor, r.reopenMain,   r.reopenResistor};
            for (int k = 0; k < 6; ++k) EXPECT_NEAR(times[k], expected.times[k], kTolerance) << i << " time " << k;
            const double durations[3] = {r.openDuration, r.closeDuration, r.reopenDuration};
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(durations[k], expected.durations[k], kTolerance) << i << " duration " << k;
            const std::uint32_t passes[4] = {r.openMainPass, r.closeMainPass, r.openResistorPass, r.closeResistorPass};
            for (int k = 0; k < 4; ++k) EXPECT_EQ(passes[k], expected.passes[k]) << i << " pass " << k;
        }
    }
}

// Without limits a found time fails them; a time called for that was not
// found fails too, never better.
TEST_F(ShotAnalysisTest, ATimeNotFoundFailsWithoutLimitsToo) {
    ASSERT_EQ(Analyze(Shot(1, false).Channel(1, std::vector<std::uint16_t>(kShotSamples, 255))), 1);
    EXPECT_EQ(+results->contacts[0].closeMainPass, 0u);
    EXPECT_EQ(+results->contacts[0].openMainPass, 1u);  // not called for by a CLOSE shot
}

TEST_F(ShotAnalysisTest, OverridesReplaceTimesAndRawTimesKeepTheFound) {
    PlanBuilder plan;
    plan.U16(3363 + 2 * 2, 1).F64(3603 + 8 * 2, 777.0);  // third operation resistor, contact 3
    plan.U16(2036 + 2 * 2, 1).F64(2132 + 8 * 2, 99.5);   // first operation main, contact 3
    plan.U16(3363, 1).F64(3603, 1.0);                    // contact 1 only: not this one
    ASSERT_EQ(Analyze(Shot(4, true, plan).Channel(3, ContactOperations(true, true, {2000, 6000, 10000}))), 1);
    const ContactResult& r = results->contacts[0];
    EXPECT_EQ(+r.reopenResistor, 777.0);
    EXPECT_EQ(+r.openMain, 99.5);
    EXPECT_NEAR(+r.interval, 202.0, kTolerance);  // from the times found
    const double raw[6] = {100.0, 102.0, 302.0, 300.0, 500.0, 502.0};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(results->rawTimes[k][2], raw[k], kTolerance) << "row " << k;
}

struct LevelCase {
    std::uint8_t flags;
    bool resistor;
    std::uint32_t threshold;
};

TEST_F(ShotAnalysisTest, MainThresholdFollowsTheResistorRange) {
    const LevelCase cases[] = {
        {0x00, false, 150}, {0x00, true, 244}, {0x80, true, 217},
        {0x84, true, 244},  {0x82, true, 190}, {0x86, true, 190},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int(c.flags) << " resistor " << c.resistor);
        ASSERT_EQ(Analyze(Shot(0, c.resistor, PlanBuilder().RateFlags(c.flags))
                              .Channel(1, ContactOperations(c.resistor, true, {2000}))),
                  1);
        EXPECT_EQ(results->contacts[0].threshold, c.threshold);
    }
}

TEST_F(ShotAnalysisTest, PassFlagsAgainstTheLimitsAndAnAbsentEventPasses) {
    PlanBuilder plan;
    plan.ContactLimit(0, 99.0).ContactLimit(1, 100.0);   // open main 99-100: 100.0 passes
    plan.ContactLimit(3, 90.0).ContactLimit(4, 101.0);   // open resistor 90-101: 101.95 fails
    plan.ContactLimit(6, 50.0).ContactLimit(7, 60.0);    // close main: no close in an OPEN shot
    plan.ContactLimit(9, 50.0).ContactLimit(10, 60.0);   // close resistor: 0.0 fails
    ASSERT_EQ(Analyze(Shot(0, true, plan).Channel(1, ContactOperations(true, true, {2000}))), 1);
    const ContactResult& r = results->contacts[0];
    EXPECT_EQ(+r.openMainPass, 1u);
    EXPECT_EQ(+r.openResistorPass, 0u);
    EXPECT_EQ(+r.closeMainPass, 1u);
    EXPECT_EQ(+r.closeResistorPass, 0u);
}

// Contacts 2 and 3 open at 100.0 and 105.0 ms: a spread of 5.0 passes only
// below its limit (a limit of 0 fails). Contact 1, when present, never leaves
// the open level: detected, but without a time, so the spread fails whatever
// its limit.
TEST_F(ShotAnalysisTest, SpreadsPassBelowTheirLimitAndFailWithATimeMissing) {
    for (const bool stuckContact : {false, true}) {
        for (const double limit : {0.0, 4.0, 5.0, 6.0}) {
            SCOPED_TRACE(testing::Message() << "limit " << limit << (stuckContact ? ", contact 1 stuck" : ""));
            ShotFileBuilder shot = Shot(0, false, PlanBuilder().ContactLimit(2, limit));
            if (stuckContact) shot.Channel(1, std::vector<std::uint16_t>(kShotSamples, 255));
            shot.Channel(2, ContactOperations(false, true, {2000}));
            shot.Channel(3, ContactOperations(false, true, {2100}));
            ASSERT_EQ(Analyze(shot), 1);
            const std::uint32_t first = stuckContact ? 1 : 0;
            ASSERT_EQ(+results->contactCount, first + 2);
            if (stuckContact) {
                EXPECT_EQ(+results->contacts[0].openMain, 0.0);
            }
            const ContactSpread& open = results->spreads[0];
            EXPECT_EQ(+open.earliest, first);
            EXPECT_EQ(+open.latest, first + 1);
            EXPECT_NEAR(+open.spread, 5.0, kTolerance);
            EXPECT_EQ(open.spreadPass, !stuckContact && limit == 6.0 ? 1u : 0u);
            EXPECT_EQ(+results->spreads[2].spread, 0.0);  // no closes
        }
    }
}

// An O-C-O contact that never closes has neither a close nor a second
// opening: the searches from the shot's end would only meet its first
// opening again. Contact 2 re-opens at 500.0 ms.
TEST_F(ShotAnalysisTest, ASecondOpeningFollowsOnlyAFoundClose) {
    ASSERT_EQ(Analyze(Shot(4, false)
                          .Channel(1, ContactOperations(false, true, {2000}))
                          .Channel(2, ContactOperations(false, true, {2000, 6000, 10000}))),
              1);
    ASSERT_EQ(+results->contactCount, 2u);
    EXPECT_EQ(+results->contacts[0].closeMain, 0.0);
    EXPECT_EQ(+results->contacts[0].reopenMain, 0.0);
    EXPECT_EQ(+results->contacts[0].reopenDuration, 0.0);
    EXPECT_GT(+results->contacts[1].reopenMain, 499.0);
}

TEST_F(ShotAnalysisTest, WipeIsTheTravelAtTheContactTime) {
    const std::vector<std::uint16_t> contact = ContactOperations(false, true, {2000});
    const std::vector<std::uint16_t> travel1 = testsupport::TravelRamp(kShotSamples, 1000, 3000, 1000, 3000);
    const std::vector<std::uint16_t> travel2 = testsupport::TravelRamp(kShotSamples, 0, 4000, 5000, 1000);
    const int at = TimeToIndex(100.0);  // sample of the open time 100.0 ms
    {
        SCOPED_TRACE("the first travel channel, from its first sample");
        ASSERT_EQ(Analyze(Shot(0, false).Channel(1, contact).Channel(28, travel1).Channel(29, travel2)), 1);
        EXPECT_NEAR(results->contacts[0].wipe, (travel1[at] - 1000) / 200.0, kTolerance);
        EXPECT_EQ(results->rawWipe[0], results->contacts[0].wipe);
    }
    {
        SCOPED_TRACE("the travel the plan names for the contact");
        ASSERT_EQ(Analyze(Shot(0, false, PlanBuilder().WipeTravelChannel(1, 2))
                              .Channel(1, contact).Channel(28, travel1).Channel(29, travel2)),
                  1);
        EXPECT_NEAR(results->contacts[0].wipe, (5000 - travel2[at]) / 200.0, kTolerance);
    }
    {
        SCOPED_TRACE("override, in the display unit");
        ASSERT_EQ(Analyze(Shot(0, false, PlanBuilder().Units(1).WipeOverride(1, 5.0))
                              .Channel(1, contact).Channel(28, travel1)),
                  1);
        EXPECT_NEAR(+results->contacts[0].wipe, 0.5, kTolerance);  // 5 mm
        EXPECT_NEAR(results->rawWipe[0], (travel1[at] - 1000) / 78.74015748, 1e-6);
    }
    {
        SCOPED_TRACE("multi-operation shots have no wipe");
        ASSERT_EQ(Analyze(Shot(2, false).Channel(1, ContactOperations(false, true, {2000, 6000})).Channel(28, travel1)),
                  1);
        EXPECT_EQ(+results->contacts[0].wipe, 0.0);
    }
}

// A travel channel shorter than the contact's time: the wipe reads its last sample.
TEST_F(ShotAnalysisTest, WipeOfAContactLaterThanTheTravelReadsItsLastSample) {
    const std::vector<std::uint16_t> travel = testsupport::TravelRamp(4000, 0, 3999, 1000, 1800);
    ASSERT_EQ(Analyze(Shot(0, false).Channel(1, ContactOperations(false, true, {8000}, 12000)).Channel(28, travel)), 1);
    EXPECT_GT(+results->contacts[0].openMain, 0.0);
    EXPECT_NEAR(results->contacts[0].wipe, 800 / 200.0, kTolerance);
}

TEST_F(ShotAnalysisTest, VoltageCurrentAndCoilChannels) {
    std::vector<std::uint16_t> coil(kShotSamples, 0);
    for (int i = 3000; i < kShotSamples; ++i) coil[i] = 200;
    std::vector<std::uint16_t> current(kShotSamples, 128);
    current[500] = 178;
    ShotFileBuilder shot = Shot(1, false);
    shot.Channel(25, testsupport::AnalogWave(kShotSamples, 128, 60, 400));
    shot.Channel(26, std::vector<std::uint16_t>(kShotSamples, 128));
    shot.Channel(96, current);
    shot.Channel(98, coil);
    ASSERT_EQ(Analyze(shot), 1);
    EXPECT_EQ(+results->analogCount, 2u);
    EXPECT_EQ(results->analogCodes[0], 25u);
    EXPECT_EQ(results->analogCodes[1], 26u);
    EXPECT_EQ(results->analogLevels[1], 250u);
    EXPECT_EQ(+results->v1Min, 68.0);
    EXPECT_EQ(+results->v1Max, 188.0);
    EXPECT_DOUBLE_EQ(results->i1Peak, 0.164 * 50);
    EXPECT_EQ(+results->i1Sum, 50u);
    EXPECT_EQ(+results->coilStartIndex, 3000u);
    EXPECT_DOUBLE_EQ(+results->coilStartTime, 150.0);
    EXPECT_EQ(+results->contactCount, 0u);
}

TEST_F(ShotAnalysisTest, ScrShotsGiveTheirTwoWordsOnly) {
    ShotFileBuilder shot = Shot(6, false);
    shot.Channel(250, {0x34, 0x12, 0x78, 0x56, 0x00});
    shot.Channel(1, ContactOperations(false, false, {2000}));
    ASSERT_EQ(Analyze(shot), 1);
    EXPECT_EQ(results->scrWords[0], 0x1234);
    EXPECT_EQ(results->scrWords[1], 0x5678);
    EXPECT_EQ(+results->contactCount, 0u);
    // Without channel 250 the analysis still succeeds.
    ASSERT_EQ(Analyze(Shot(6, false).Channel(1, ContactOperations(false, false, {2000}))), 1);
    EXPECT_EQ(results->scrWords[0], 0);
}

TEST_F(ShotAnalysisTest, AChannelThatCannotBeReadEndsTheAnalysisWithZero) {
    const std::string path =
        Shot(0, false).Channel(1, ContactOperations(false, true, {2000})).Write(dir / "SHOT1.DAT");
    ASSERT_EQ(LoadShotHeader(path), 1);
    std::remove(path.c_str());
    ui->shown.clear();
    EXPECT_EQ(AnalyzeShot(*results), 0);
    EXPECT_FALSE(ui->shown.empty());
}

TEST_F(ShotAnalysisTest, HeaderFieldsComeFromTheShotAndThePlan) {
    PlanBuilder plan;
    plan.Manufacturer("ACME").TravelPoint(1, 2, 5, 1.0, 2.0).U16(1928, 0xFFFF);
    ASSERT_EQ(Analyze(Shot(3, true, plan).DateTime("03/04/26", "11:12:13")), 1);
    EXPECT_EQ(+results->shotType, 3u);
    EXPECT_EQ(+results->resistorFlag, 1u);
    EXPECT_EQ(+results->startsClosed, 0u);
    EXPECT_EQ(+results->multiOperation, 1u);
    EXPECT_EQ(results->manualStroke, 0xFFFFFFFFu);  // sign-extended
    EXPECT_STREQ(results->date, "03/04/26");
    EXPECT_STREQ(results->time, "11:12:13");
    EXPECT_EQ(std::string(results->planTexts + 90, 4), "ACME");
    const std::uint16_t kind = results->travelRecords[1].point2.kind;  // packed: copied out
    const double valueB = results->travelRecords[1].point2.valueB;
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(valueB, 2.0);
}

// The header's name is the document's name without its extension, whichever
// it is: a plan document shows "METSET" less ".SET".
TEST_F(ShotAnalysisTest, TheHeaderNameLosesAnyExtension) {
    for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>>{
             {"SHOT01.DAT", "SHOT01"}, {"/home/u/setup/MET.SET", "/home/u/setup/MET"}, {"plan.set", "plan"}}) {
        SetFieldText(g_shotState.displayName, name, sizeof g_shotState.displayName - 1);
        InitResults(*results);
        EXPECT_STREQ(results->shotName, shown.c_str()) << name;
    }
}

// ---- Travel channels

TEST_F(ShotAnalysisTest, TravelStrokeOvertravelBounceBackAndVelocity) {
    PlanBuilder plan;
    plan.TravelPoint(0, 1, 1, 25.0, 0).TravelPoint(0, 2, 1, 50.0, 0);
    plan.TravelLimits(0, 8.0, 9.0, 1.9, 2.1, 0.0, 0.4, 0.0, 1.0);
    ASSERT_EQ(Analyze(Shot(0, false, plan).Channel(28, TravelWithBounce())), 1);
    ASSERT_EQ(+results->travelCount, 1u);
    const TravelResult& t = results->travel[0];
    EXPECT_NEAR(+t.stroke, 2.0, kTolerance);
    EXPECT_NEAR(+t.overtravel, 0.5, kTolerance);
    EXPECT_NEAR(+t.bounceBack, 0.5, kTolerance);
    // 0.5 in. between 105 and 110 ms.
    EXPECT_NEAR(t.velocity, (0.5 / 12.0) / 0.005, 1e-6);
    EXPECT_EQ(+t.strokePass, 1u);
    EXPECT_EQ(+t.velocityPass, 1u);
    EXPECT_EQ(+t.overtravelPass, 1u);
    EXPECT_EQ(+t.bounceBackPass, 0u);
    EXPECT_EQ(+t.totalTravel, 0.0);
}

// The analysis runs at every redraw: a contact point without a contact
// channel is told once for each shot loaded.
TEST_F(ShotAnalysisTest, AMissingContactForTheVelocityIsToldOnceAShot) {
    PlanBuilder plan;
    plan.TravelPoint(0, 1, 0, 0, 0).TravelPoint(0, 2, 1, 50.0, 0);  // contact point #1, 50 % of stroke
    for (int redraws = 0; redraws < 3; ++redraws) {
        ASSERT_EQ(Analyze(Shot(0, false, plan).Channel(28, TravelWithBounce())), 1);
        EXPECT_EQ(AnalyzeShot(*results), 1);
        EXPECT_EQ(AnalyzeShot(*results), 1);
        EXPECT_EQ(+results->travel[0].velocity, 0.0);
    }
    ASSERT_EQ(ui->shown.size(), 3u);  // one for each of the three loads
    for (const auto& shown : ui->shown) EXPECT_EQ(shown.text, "Contact not found, Cannot calculate Velocity");
}

// A measured stroke of 2.0 in. against a manual stroke of 3.0 in.
TEST_F(ShotAnalysisTest, ManualStrokeScalesOvertravelBounceBackAndVelocity) {
    PlanBuilder plan;
    plan.TravelPoint(0, 1, 1, 25.0, 0).TravelPoint(0, 2, 1, 50.0, 0).ManualStroke(3.0);
    ASSERT_EQ(Analyze(Shot(0, false, plan).Channel(28, TravelWithBounce())), 1);
    const TravelResult& t = results->travel[0];
    EXPECT_NEAR(+t.stroke, 2.0, kTolerance);
    EXPECT_NEAR(+t.overtravel, 0.75, kTolerance);
    EXPECT_NEAR(+t.bounceBack, 0.75, kTolerance);
    EXPECT_NEAR(t.velocity, 1.5 * (0.5 / 12.0) / 0.005, 1e-6);
}

TEST_F(ShotAnalysisTest, TravelOfOtherShotKinds) {
    PlanBuilder limits;
    limits.TravelLimits(0, 1, 2, 1, 2, 1, 2, 1, 2).TravelLimits(1, 1, 2, 1, 2, 1, 2, 1, 2);
    limits.TravelPoint(0, 1, 1, 25.0, 0).TravelPoint(0, 2, 1, 50.0, 0);
    {
        SCOPED_TRACE("multi-operation: the total travel only");
        ASSERT_EQ(Analyze(Shot(2, false, limits).Channel(28, TravelWithBounce())), 1);
        const TravelResult& t = results->travel[0];
        EXPECT_NEAR(+t.totalTravel, 2.5, kTolerance);
        EXPECT_EQ(+t.stroke, 0.0);
        EXPECT_EQ(+t.velocityPass, 1u);
        EXPECT_EQ(+t.bounceBackPass, 1u);
    }
    {
        SCOPED_TRACE("a pole that never moved fails every check that has limits, and only those");
        ASSERT_EQ(Analyze(Shot(0, false, limits).Channel(28, std::vector<std::uint16_t>(kShotSamples, 1000))), 1);
        const TravelResult& t = results->travel[0];
        EXPECT_EQ(+t.stroke, 0.0);
        EXPECT_EQ(t.strokePass + t.velocityPass + t.overtravelPass + t.bounceBackPass, 0u);
        PlanBuilder noStroke;
        noStroke.TravelLimits(0, 1, 2, 0, 0, 1, 2, 1, 2).TravelLimits(1, 1, 2, 0, 0, 1, 2, 1, 2);
        ASSERT_EQ(Analyze(Shot(0, false, noStroke).Channel(28, std::vector<std::uint16_t>(kShotSamples, 1000))), 1);
        const TravelResult& u = results->travel[0];
        EXPECT_EQ(+u.strokePass, 1u);
        EXPECT_EQ(u.velocityPass + u.overtravelPass + u.bounceBackPass, 0u);
    }
    {
        SCOPED_TRACE("SLOW-C: the closed position, then the touch of contacts 1-3");
        std::vector<std::uint16_t> words(kShotSamples, 0);
        words[0] = 100;
        words[1] = 200;
        words[2] = 300;
        words[3] = 400;
        ASSERT_EQ(Analyze(Shot(5, false).Channel(28, words)), 1);
        EXPECT_EQ(+results->travelCount, 0u);
        const double expected[4] = {2.0, 0.5, 1.0, 1.5};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(results->slowCloseDistances[k], expected[k], kTolerance);
    }
    {
        SCOPED_TRACE("a channel that only rises has no bounce-back");
        const std::vector<std::uint16_t> rising = testsupport::TravelRamp(kShotSamples, 2000, 2400, 1000, 1400);
        ASSERT_EQ(Analyze(Shot(0, false, limits).Channel(28, rising)), 1);
        EXPECT_EQ(+results->travel[0].bounceBack, 0.0);
        EXPECT_EQ(+results->travel[0].bounceBackPass, 1u);
    }
}

// A manual stroke of 3.0 in. scales each travel by its own factor: travel 1
// (2.0 in. measured) by 1.5, travel 2 (4.0 in.) by 0.75, whatever page or
// command ran before.
TEST_F(ShotAnalysisTest, EachTravelIsScaledByItsOwnManualStrokeFactor) {
    PlanBuilder plan;
    plan.TravelPoint(0, 1, 1, 25.0, 0).TravelPoint(0, 2, 1, 50.0, 0).ManualStroke(3.0);
    ShotFileBuilder shot = Shot(0, false, plan);
    shot.Channel(28, TravelWithBounce());
    shot.Channel(29, testsupport::TravelRamp(kShotSamples, 2000, 2800, 1000, 1800));
    ASSERT_EQ(Analyze(shot), 1);
    ASSERT_EQ(+results->travelCount, 2u);
    EXPECT_NEAR(+results->travel[0].stroke, 2.0, kTolerance);
    EXPECT_NEAR(results->travel[0].overtravel, 0.5 * 1.5, kTolerance);
    EXPECT_NEAR(results->travel[0].velocity, 1.5 * (0.5 / 12.0) / 0.005, 1e-6);
    EXPECT_NEAR(+results->travel[1].stroke, 4.0, kTolerance);
    EXPECT_NEAR(results->travel[1].velocity, 0.75 * (1.0 / 12.0) / 0.010, 1e-6);
}

// A travel channel whose stored bytes are gone is not measured from what
// g_samples held before; the reader says why.
TEST_F(ShotAnalysisTest, ATravelChannelThatCannotBeReadGivesNoEntry) {
    ShotFileBuilder shot = Shot(2, false);
    shot.Channel(1, ContactOperations(false, true, {2000, 6000}));
    shot.Channel(28, TravelWithBounce());
    const std::string path = shot.Write(dir / "SHOT1.DAT");
    ASSERT_EQ(LoadShotHeader(path), 1);
    std::filesystem::resize_file(path, 38 + kShotSamples);  // the header and the contact's bytes
    ui->shown.clear();
    EXPECT_EQ(AnalyzeShot(*results), 1);
    EXPECT_EQ(+results->contactCount, 1u);
    EXPECT_EQ(+results->travelCount, 0u);
    EXPECT_EQ(+results->travel[0].totalTravel, 0.0);
    EXPECT_FALSE(ui->shown.empty());
}

struct FirstChannelCase {
    const char* name;
    std::vector<int> directory;
    int pageContact;  // page 1, slot 3
    int pageTravel;   // page 2, slot 17: travel number
    int contact;
    int travelCode;
    int travelIndex;
};

TEST_F(ShotAnalysisTest, FirstContactAndTravelChannelsPreferThePageTable) {
    const FirstChannelCase cases[] = {
        {"directory order", {25, 2, 30, 1, 29}, 0, 0, 2, 30, 2},
        {"pages first", {25, 2, 30, 1, 29}, 1, 2, 1, 29, 4},
        {"page channels the shot lacks", {25, 2, 30, 1, 29}, 7, 6, 2, 30, 2},
        {"out-of-range slot values", {25, 2, 30, 1, 29}, 25, 9, 2, 30, 2},
        {"no such channels", {25, 96}, 1, 1, 0, 0, 0},
    };
    for (const FirstChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        g_shotState.channelCount = static_cast<std::int32_t>(c.directory.size());
        for (std::size_t i = 0; i < c.directory.size(); ++i)
            g_shotState.channels[i].code = static_cast<std::int16_t>(c.directory[i]);
        g_testPlan.pageChannels[1][3] = static_cast<std::uint16_t>(c.pageContact);
        g_testPlan.pageChannels[2][17] = static_cast<std::uint16_t>(c.pageTravel);
        EXPECT_EQ(FirstContactChannel(), c.contact);
        int code = -1;
        int index = -1;
        EXPECT_EQ(FirstTravelChannel(code, index), c.travelCode != 0 ? 1 : 0);
        EXPECT_EQ(code, c.travelCode);
        EXPECT_EQ(index, c.travelIndex);
    }
}

// A travel moving at one speed over the whole record: the velocity between
// CT and CT + a time is the ramp's, whether that time lies inside the
// record, on its end or past it (held to the channel's last sample, not to
// 1000 ms), at every length and rate, with the contact before or after 1000 ms.
TEST_F(ShotAnalysisTest, TimedPointsReadTheRampsSpeedUpToAndPastTheRecordsEnd) {
    for (const testsupport::TravelRampShot& shot : testsupport::TravelRampShots(0.125)) {
        SCOPED_TRACE(shot.name);
        ASSERT_EQ(Analyze(shot.File(ShotFileBuilder::Form::Tickwell)), 1);
        ASSERT_EQ(results->travelCount, 1u);
        EXPECT_NEAR(results->travel[0].velocity, shot.Speed(), 0.005);
    }
}

}  // namespace
