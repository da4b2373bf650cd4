// The breaker timing run without its dialogs: the operate block of each
// choice, the controls a shot type enables, the shot file's name, and the
// operate and resend exchanges against the instrument simulator over both
// transports, down to a shot file that loads.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ostaline/app/breakerrun/OstaTimeBreakerRun.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/clock/clock.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/link/simulated_link.h"

namespace {

using testsupport::InstrumentSimulator;
using testsupport::LinkTransport;
using testsupport::OperateAnswer;
using testsupport::ShownTexts;
using testsupport::SimulatedLink;

TimeBreakerChoices Choices(int shotType) {
    TimeBreakerChoices choices;
    choices.shotType = shotType;
    choices.openCloseDelay = 40;
    choices.closeOpenDelay = 70;
    return choices;
}

// Each case is compared as the hex text of the whole block. That way a wrong byte shows its
// position in the failure message.
TEST(OperateBlock, EachChoiceSetsItsBytes) {
    struct Case {
        const char* what;
        TimeBreakerChoices choices;
        const char* text;
    };
    std::vector<Case> cases;
    {
        TimeBreakerChoices c = Choices(kShotOpenClose);
        c.timingWindow = kWindow10s;
        c.insertionResistor = kResistorBelow1000;
        cases.push_back({"O-C, 10 s, internal, < 1000 ohms", c, "F20002002801F4"});
    }
    cases.push_back({"Open, internal", Choices(kShotOpen), "20000001F401F4"});
    {
        TimeBreakerChoices c = Choices(kShotClose);
        c.trigger = kTriggerExternal;
        c.timingWindow = kWindow20s;
        c.insertionResistor = kResistorAbove2000;
        c.dynamicResistance = true;
        c.liveContact = true;
        cases.push_back({"Close, external, 20 s, > 2000 ohms, both options", c, "85030101F401F4"});
    }
    {
        TimeBreakerChoices c = Choices(kShotClose);
        c.insertionResistor = kResistor1000To2000;
        cases.push_back({"1000 - 2000 ohms sets only the resistor flag", c, "A0000101F401F4"});
    }
    cases.push_back({"C-O, contact #1 closed", Choices(kShotCloseOpen), "20000301F401F4"});
    {
        TimeBreakerChoices c = Choices(kShotCloseOpen);
        c.closeOpenMode = kNoDelay;
        cases.push_back({"C-O, no delay", c, "280003006401F4"});
    }
    {
        TimeBreakerChoices c = Choices(kShotCloseOpen);
        c.closeOpenMode = kDelayCloseToOpen;
        cases.push_back({"C-O, delay from the dialog", c, "300003004601F4"});
    }
    // Here both dialog delays appear in turn: 40 as 0028, then 70 as 0046.
    cases.push_back({"O-C-O, both delays", Choices(kShotOpenCloseOpen), "30000400280046"});
    {
        TimeBreakerChoices c = Choices(kShotOpenClose);
        // 1500 is 0x05DC, which appears as is in the expected text. The block is not clamped to
        // the control's maximum.
        c.openCloseDelay = 1500;  // beyond the spin's range: sent as typed
        cases.push_back({"a typed delay past the range", c, "30000205DC01F4"});
    }
    cases.push_back({"Static Resistance is test type 6", Choices(kShotStaticResistance), "20000601F401F4"});

    // SCOPED_TRACE puts the case's description on any failure inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OperateBlockText(BuildOperateBlock(c.choices)), c.text);
    }
}

// UpdateShotTypeControls writes back into the choices it is given, as well as returning the
// enabled states and ranges. The live-contact case checks both effects.
TEST(ShotTypeControls, LiveContactLimitsTheRunAndTheRangesFollowTheShotType) {
    TimeBreakerChoices live = Choices(kShotOpenClose);
    live.liveContact = true;
    live.timingWindow = kWindow20s;
    // Live contact forces the shot type to Open and the trigger to External. It also turns off
    // every delay control.
    ShotTypeControls controls = UpdateShotTypeControls(live);
    EXPECT_TRUE(controls.liveContactLocks);
    EXPECT_EQ(live.shotType, kShotOpen);
    EXPECT_EQ(live.trigger, kTriggerExternal);
    EXPECT_EQ(live.timingWindow, kWindow20s);  // the window itself stays
    EXPECT_FALSE(controls.openCloseDelayEnabled || controls.closeOpenDelayEnabled || controls.closeOpenModeEnabled);

    struct Case {
        int shotType;
        int window;
        bool openClose, closeOpen, mode;
        int openCloseMax, closeOpenMax;
    };
    // Each row gives the enabled states of the open-close delay, the close-open delay and the
    // close-open mode, then the two delay maxima. A disabled delay keeps 999, and the shorter 1 s
    // window lowers the enabled maxima to 500 or 350.
    const Case cases[] = {
        {kShotOpenClose, kWindow1s, true, false, false, 500, 999},
        {kShotOpenClose, kWindow10s, true, false, false, 999, 999},
        {kShotCloseOpen, kWindow1s, false, true, true, 999, 500},
        {kShotOpenCloseOpen, kWindow1s, true, true, false, 350, 350},
        {kShotOpenCloseOpen, kWindow20s, true, true, false, 999, 999},
        {kShotStaticResistance, kWindow1s, false, false, false, 999, 999},
    };
    for (const Case& c : cases) {
        // The shot type and window are folded into one number so that a failing row can be told
        // from the others.
        SCOPED_TRACE(c.shotType * 10 + c.window);
        TimeBreakerChoices choices = Choices(c.shotType);
        choices.timingWindow = c.window;
        // The same ShotTypeControls object is reused. Each call must fully replace the
        // live-contact result from above.
        controls = UpdateShotTypeControls(choices);
        EXPECT_FALSE(controls.liveContactLocks);
        EXPECT_EQ(choices.shotType, c.shotType);
        EXPECT_EQ(controls.openCloseDelayEnabled, c.openClose);
        EXPECT_EQ(controls.closeOpenDelayEnabled, c.closeOpen);
        EXPECT_EQ(controls.closeOpenModeEnabled, c.mode);
        EXPECT_EQ(controls.openCloseDelayMax, c.openCloseMax);
        EXPECT_EQ(controls.closeOpenDelayMax, c.closeOpenMax);
    }
    // A disabled delay gets an empty label. An enabled one shows a lower bound of 10 ms and the
    // given maximum.
    EXPECT_EQ(DelayRangeLabel(true, 350), "(10 - 350) ms");
    EXPECT_EQ(DelayRangeLabel(false, 350), "");
}

// The name is built as prefix, " - ", the shot type's name, then the date as month-day-year
// without leading zeros.
TEST(ShotFilePath, NameOfPrefixShotTypeAndDateNumberedWhenTaken) {
    testsupport::TempDir dir;
    const CalendarDate march5{2024, 3, 5};
    TimeBreakerChoices choices = Choices(kShotStaticResistance);
    // With an empty prefix the name still starts with "Shot". With makeUnique off, no existing
    // file is checked.
    choices.filePrefix = "";
    choices.makeUnique = false;
    EXPECT_EQ(ShotFilePath(dir.path(), choices, kTestTypeStaticResistance, march5),
              dir / "Shot - STATIC RESISTANCE 3-5-2024.dat");

    choices.filePrefix = "Bay 7";
    choices.addDate = false;
    EXPECT_EQ(ShotFilePath(dir.path(), choices, kShotOpenClose, march5), dir / "Bay 7 - OPEN-CLOSE.dat");
    // A shot type of -1 drops the type part, leaving only the prefix (and the date when addDate is
    // set).
    EXPECT_EQ(ShotFilePath(dir.path(), choices, -1, march5), dir / "Bay 7.dat");  // the resend's name

    dir.WriteFile("Bay 7 - OPEN.dat", "an earlier shot");
    choices.makeUnique = true;
    // Because "Bay 7 - OPEN.dat" already exists, makeUnique appends " #001" before the extension.
    EXPECT_EQ(ShotFilePath(dir.path(), choices, kShotOpen, march5), dir / "Bay 7 - OPEN #001.dat");
}

// A shot goes only into the folder chosen: no folder, a missing one or a file
// is refused with the message; a folder named by bytes that are not UTF-8 is
// taken as it stands.
TEST(ShotFolder, OnlyAnExistingFolderIsTaken) {
    testsupport::TempDir dir;
    // This folder name holds a byte that is not valid UTF-8. It must be passed through without
    // conversion for create_directory and AcceptShotFolder to name the same folder.
    const std::string latin1 = dir / "Pr\xFC" "fung";
    std::filesystem::create_directory(latin1);
    const std::string file = dir.WriteFile("a file.dat", "x");
    const struct {
        std::string folder;
        bool taken;
    } cases[] = {{dir.path(), true}, {latin1, true}, {"", false}, {dir / "missing", false}, {file, false}};
    // The link is built only for its ui, which records every message the application shows.
    SimulatedLink link(LinkTransport::Usb);  // the application and its messages
    for (const auto& c : cases) {
        // The shown messages are cleared for each case, so a refusal must add exactly one message
        // and an accepted folder none.
        link.ui->shown.clear();
        EXPECT_EQ(AcceptShotFolder(c.folder), c.taken) << c.folder;
        const std::vector<std::string> shown = ShownTexts(*link.ui);
        if (c.taken) {
            EXPECT_TRUE(shown.empty()) << c.folder;
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.folder;
            EXPECT_NE(shown[0].find(kShotFolderMissing), std::string::npos) << shown[0];
        }
    }
}

TEST(TimeBreakerProfile, ChoicesKeptInTheSettings) {
    platform::MemorySettingsStore store;
    // ScopedSettings makes the in-memory store the one that load and save use, for as long as
    // `use` lives.
    platform::ScopedSettings use(store);
    TimeBreakerChoices loaded;
    loaded.filePrefix = "x";
    // Loading from an empty store overwrites the caller's "x" with the defaults. It does not leave
    // fields untouched.
    LoadTimeBreakerProfile(loaded);
    EXPECT_EQ(loaded.filePrefix, "Shot");  // nothing stored yet
    EXPECT_TRUE(loaded.addDate);
    EXPECT_TRUE(loaded.makeUnique);

    TimeBreakerChoices kept;
    kept.filePrefix = "Feeder 12";
    kept.addDate = false;
    kept.makeUnique = false;
    SaveTimeBreakerProfile(kept);
    LoadTimeBreakerProfile(loaded);
    EXPECT_EQ(loaded.filePrefix, "Feeder 12");
    EXPECT_FALSE(loaded.addDate);
    EXPECT_FALSE(loaded.makeUnique);
    // addDate is stored as an int under section "Settings", key "TimeBreakerAddDate", and false is
    // written as 0.
    EXPECT_EQ(store.GetInt("Settings", "TimeBreakerAddDate", 1), 0);
}

TEST(OperateAnswerTimeout, ByTheRateFlags) {
    // 0x41 gets the same time-out as 0x01, so the 0x01 bit decides over 0x40 when both are set.
    EXPECT_EQ(OperateAnswerTimeoutMs(0x01), 30000);
    EXPECT_EQ(OperateAnswerTimeoutMs(0x41), 30000);
    EXPECT_EQ(OperateAnswerTimeoutMs(0x40), 15000);
    EXPECT_EQ(OperateAnswerTimeoutMs(0x20), 33000);
}

// The run's record is prepared from the choices, then operated and downloaded.
class TimingRun : public testing::TestWithParam<LinkTransport> {
protected:
    // The shot the instrument records, stored with a header unlike the run's
    // block (C-O, 700 and 900 ms, flags 0x04): the instrument records what
    // the block asks.
    static testsupport::SimShot StoredShot() {
        // The stored header differs from the run's block on purpose. ExpectLoadableShot can then
        // tell whether the file took its type, delays and flags from the run or from the
        // instrument.
        testsupport::SimShot shot = testsupport::MakeSampleShot(4, testsupport::kCloseOpen);
        shot.header.delay1 = 700;
        shot.header.delay2 = 900;
        shot.header.rateFlags = 0x04;
        return shot;
    }

    static InstrumentSimulator Simulator() {
        InstrumentSimulator sim;
        sim.operateShot = StoredShot();
        return sim;
    }

    // The order matters. The device is attached to the simulated link first, and the record is
    // prepared with the block, the current plan and the target path before the device connects.
    void SetUp() override {
        link_.Attach(device_);
        TimeBreakerChoices choices = Choices(kShotOpenClose);
        choices.timingWindow = kWindow10s;
        choices.insertionResistor = kResistorBelow1000;
        currentPlan_ = std::make_unique<ostaGlobals>();
        // A distinct company text lets ExpectLoadableShot confirm that the saved file carries the
        // current plan's texts.
        std::snprintf(currentPlan_->plan.company, sizeof currentPlan_->plan.company, "Current plan");
        path_ = ShotFilePath(dir_.path(), choices, kShotOpenClose, {2024, 3, 5});
        PrepareRunRecord(*record_, currentPlan_->plan, BuildOperateBlock(choices), path_);
        ASSERT_EQ(device_.EnsureConnected(1), 1);
    }

    OperateOutcome Operate() {
        // The callback collects every status text in order. The tests compare the whole sequence,
        // including the leading "\r" and trailing "\r\n".
        return OperateAndDownload(*record_, device_, [this](const std::string& text) { status_.push_back(text); });
    }

    void SetAnswer(OperateAnswer answer) {
        // With runs the lambda against the link's simulator and returns its result. Here the
        // assignment's value is returned only to satisfy that.
        link_.With([answer](InstrumentSimulator& s) { return s.operateAnswer = answer; });
    }

    // The file loads as a shot with the simulator's channels and the run's plan.
    void ExpectLoadableShot() {
        auto loaded = std::make_unique<ostaGlobals>();
        ASSERT_EQ(loaded->LoadShotHeader(path_), 1);
        const testsupport::SimShot shot = StoredShot();
        // The unary plus promotes narrow integer fields, so they compare and print as numbers.
        ASSERT_EQ(+loaded->shot.channelCount, static_cast<int>(shot.channels.size()));
        // The run's block: O-C, 40 and 500 ms, flags 0xF2.
        EXPECT_EQ(+loaded->shot.shotType, testsupport::kOpenClose);
        EXPECT_EQ(+loaded->plan.delay1, 40);
        EXPECT_EQ(+loaded->plan.delay2, 500);
        EXPECT_EQ(+loaded->plan.rateFlags, 0xF2);
        EXPECT_STREQ(loaded->plan.company, "Current plan");  // a live shot keeps the current plan's texts
        for (int row = 0; row < loaded->shot.channelCount; ++row) {
            EXPECT_EQ(loaded->LoadChannel(row, loaded->samples.data()), 1) << row;
        }
    }

    // Members are built in declaration order. The link, made from the transport parameter and the
    // simulator, exists before device_ and outlives it.
    SimulatedLink link_{GetParam(), Simulator()};
    ostaDevice device_;
    testsupport::TempDir dir_;
    std::unique_ptr<ostaGlobals> currentPlan_;
    std::unique_ptr<ostaGlobals> record_ = std::make_unique<ostaGlobals>();
    std::string path_;
    std::vector<std::string> status_;
};

TEST_P(TimingRun, RecordCarriesTheBlockAndTheCurrentPlan) {
    EXPECT_STREQ(record_->operateText, "F20002002801F4");
    EXPECT_EQ(+record_->plan.rateFlags, 0xF2);
    EXPECT_EQ(+record_->plan.testType, 2);
    EXPECT_EQ(+record_->plan.delay1, 40);
    EXPECT_EQ(+record_->plan.delay2, 500);
    // The path is the one SetUp built with ShotFilePath for an O-C shot dated 2024-3-5.
    EXPECT_EQ(record_->path, dir_ / "Shot - OPEN-CLOSE 3-5-2024.dat");
}

TEST_P(TimingRun, ShotAtOnceIsDownloadedLive) {
    ASSERT_EQ(Operate(), OperateOutcome::Downloaded);
    // A shot sent back at once shows no message. The only status is the download line.
    EXPECT_TRUE(link_.ui->shown.empty());
    EXPECT_EQ(status_, std::vector<std::string>{"\rDownloading Shot Data"});
    auto blocks = link_.With([](InstrumentSimulator& s) { return s.operateBlocks; });
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], (std::vector<std::uint8_t>{0xF2, 0x00, 0x02, 0x00, 0x28, 0x01, 0xF4}));
    ExpectLoadableShot();
}

TEST_P(TimingRun, StatusLinesAreShownBeforeTheShot) {
    SetAnswer(OperateAnswer::StatusThenShot);
    ASSERT_EQ(Operate(), OperateOutcome::Downloaded);
    EXPECT_EQ(status_, (std::vector<std::string>{"\rWaiting for breaker\r\n", "\rBreaker operated\r\n",
                                                 "\rDownloading Shot Data"}));
    ExpectLoadableShot();
}

TEST_P(TimingRun, TriggerErrorEndsTheRunWithTheInstrumentsLine) {
    SetAnswer(OperateAnswer::TriggerError);
    EXPECT_EQ(Operate(), OperateOutcome::TriggerError);
    EXPECT_EQ(status_, std::vector<std::string>{"\rTrigger Error\r\n"});
    EXPECT_TRUE(link_.ui->shown.empty());
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_P(TimingRun, ARefusedFrameIsSentAgain) {
    // The simulator refuses the first two frames on their check. The run must resend them, and the
    // count of retries lands in downloadCounters[2].
    link_.With([](InstrumentSimulator& s) { return s.faults.badCheckFrames = 2; });
    ASSERT_EQ(Operate(), OperateOutcome::Downloaded);
    EXPECT_EQ(+record_->shot.downloadCounters[2], 2u);
    ExpectLoadableShot();
}

TEST_P(TimingRun, SilenceAfterTheBlockFailsWithoutAFile) {
    link_.With([](InstrumentSimulator& s) { return s.faults.silent = true; });
    // FakeClock, installed by ScopedClock for this scope, lets the answer time-out expire without
    // a real wait.
    platform::FakeClock clock;  // the answer time-out passes at once
    platform::ScopedClock useClock(clock);
    EXPECT_EQ(Operate(), OperateOutcome::Failed);
    EXPECT_TRUE(status_.empty());
    // A failure before any answer produces no status line and leaves no partial file behind.
    EXPECT_FALSE(std::filesystem::exists(path_));
}

// The link cut while the shot streams in: after the download's message the
// status says the download failed, not that it goes on.
TEST_P(TimingRun, ALiveDownloadThatFailsLeavesTheStatusSayingSo) {
    // The cut comes 300 bytes past what the simulator had sent when this lambda ran, before
    // Operate. It therefore falls inside the run's exchange.
    link_.With([](InstrumentSimulator& s) { return s.faults.cutAfterBytes = s.BytesSent() + 300; });
    EXPECT_EQ(Operate(), OperateOutcome::Failed);
    EXPECT_EQ(status_, (std::vector<std::string>{"\rDownloading Shot Data", "\rShot Download Failed"}));
    // The failed download shows exactly one message, and the status ends on the failure line.
    EXPECT_EQ(link_.ui->shown.size(), 1u);
}

TEST_P(TimingRun, ResendTakesTheLastShotOrShowsTheInstrumentsAnswer) {
    std::string resent;
    TimeBreakerChoices choices;
    choices.addDate = false;
    // Nothing operated yet: the instrument says so.
    EXPECT_EQ(ResendShot(device_, currentPlan_->plan, dir_.path(), choices, {}, resent), 0);
    ASSERT_EQ(link_.ui->shown.size(), 1u);
    EXPECT_FALSE(link_.ui->shown[0].text.empty());

    ASSERT_EQ(Operate(), OperateOutcome::Downloaded);
    ASSERT_EQ(ResendShot(device_, currentPlan_->plan, dir_.path(), choices, {}, resent), 1);
    // The resend name has no shot type part, and addDate is off, so it is only the prefix:
    // "Shot.dat".
    EXPECT_EQ(resent, dir_ / "Shot.dat");
    path_ = resent;
    ExpectLoadableShot();

    // No folder: refused before the instrument is asked, nothing written.
    link_.ui->shown.clear();
    // The command count is taken before the refused resend, to prove the empty folder is rejected
    // without sending anything.
    const std::size_t commands = link_.With([](InstrumentSimulator& s) { return s.commands.size(); });
    EXPECT_EQ(ResendShot(device_, currentPlan_->plan, "", choices, {}, resent), 0);
    ASSERT_EQ(link_.ui->shown.size(), 1u);
    EXPECT_EQ(link_.ui->shown[0].text, kShotFolderMissing);
    EXPECT_EQ(link_.With([](InstrumentSimulator& s) { return s.commands.size(); }), commands);
}

// A live encoder shot gives the travel the encoder turned through, with the
// encoder's distance per degree entered in an English plan (0.125 in. a
// degree: a 9-degree step moves 1.125 in., 225 counts at 200 counts an inch)
// and the plan then switched through the unit systems and back. Within one
// count: the metric factors are the programs' own inexact ones, and the
// download truncates.
TEST_P(TimingRun, ALiveEncoderShotGivesTheTravelTurnedInEveryUnitSystem) {
    constexpr double kInchesPerDegree = 0.125;
    // With the simulator's step of 9 degrees, this gives 9 × 0.125 × 200 = 225 counts a step.
    const double countsPerStep = testsupport::kEncoderDegreesPerStep * kInchesPerDegree * 200.0;
    const std::vector<std::vector<std::uint16_t>> switches = {
        {}, {kUnitsMetric}, {kUnitsDegrees}, {kUnitsMetric, kUnitsEnglish}, {kUnitsDegrees, kUnitsEnglish},
        {kUnitsMetric, kUnitsDegrees}, {kUnitsDegrees, kUnitsMetric, kUnitsEnglish}};
    for (const int turns : {12, -12}) {
        for (const std::vector<std::uint16_t>& units : switches) {
            std::string trace = "turns " + std::to_string(turns) + ", English";
            ostaGlobals& current = *currentPlan_;
            // The plan is reset to English with the encoder scale before every combination. The
            // unit switches of one iteration then never carry into the next.
            current.plan.unitSystem = kUnitsEnglish;
            current.SetUnits();
            current.plan.encoderMode = 128;
            current.plan.encoderScale = kInchesPerDegree;
            for (const std::uint16_t unit : units) {
                const int previous = current.plan.unitSystem;
                // Each switch sets the new unit system and calls SetUnits before ConvertUnits. The
                // conversion is told the previous system so the scale is converted from there.
                current.plan.unitSystem = unit;
                current.SetUnits();
                current.ConvertUnits(previous);
                trace += " then " + std::to_string(unit);
            }
            SCOPED_TRACE(trace);
            // The record is prepared from the switched plan. The downloaded travel must still come
            // out in the counts the English scale implies.
            PrepareRunRecord(*record_, current.plan, BuildOperateBlock(Choices(kShotOpenClose)), path_);
            link_.With([turns](InstrumentSimulator& sim) {
                sim.operateShot = testsupport::MakeEncoderShot(4, turns, testsupport::kOpenClose);
                return 0;
            });
            ASSERT_EQ(Operate(), OperateOutcome::Downloaded);

            auto loaded = std::make_unique<ostaGlobals>();
            ASSERT_EQ(loaded->LoadShotHeader(path_), 1);
            int travel = -1;
            for (int row = 0; row < loaded->shot.channelCount; ++row) {
                // The row whose channel code is 28 is taken as travel. If several match, the last
                // one wins.
                if (loaded->shot.channels[row].code == 28) travel = row;
            }
            ASSERT_GE(travel, 0);
            ASSERT_EQ(loaded->LoadChannel(travel, loaded->samples.data()), 1);
            ASSERT_EQ(loaded->shot.sampleCount, 400);
            for (int i = 0; i < loaded->shot.sampleCount; ++i) {
                // The expected sample is 32768 plus the counts for the step reached, so -12 turns
                // reads below 32768. The one-count tolerance absorbs the inexact metric factors
                // and the download's truncation.
                const double placed = 32768.0 + countsPerStep * testsupport::EncoderStepAt(i, turns);
                ASSERT_NEAR(GetSample16(loaded->samples.data(), i), placed, 1.0) << "sample " << i;
            }
        }
    }
}

// The name function gives each transport's instances a readable suffix, "Usb" or "Serial".
INSTANTIATE_TEST_SUITE_P(Link, TimingRun, testing::Values(LinkTransport::Serial, LinkTransport::Usb),
                         [](const auto& info) { return info.param == LinkTransport::Usb ? "Usb" : "Serial"; });

}  // namespace
