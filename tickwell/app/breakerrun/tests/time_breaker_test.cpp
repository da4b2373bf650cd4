// The operation block, the delay checks, the countdown, and operations with
// the timer simulator from the options to the opened scratch shot.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/clock/clock.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/breakerrun/TimeBreakerCommand.h"
#include "tickwell/app/retrieval/ShotRetrieval.h"
#include "tickwell/app/shotfiles/tests/record_fakes.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/protocol/twTimerDirectories.h"
#include "tickwell/records/tests/timer_fixture.h"

namespace {

using platform::MsgAnswer;
using O = BreakerOptions;

struct BlockCase {
    BreakerOptions options;
    const char* block;
};

TEST(OperationBlock, OptionsMakeTheFlagsTypeAndDelays) {
    const BlockCase cases[] = {
        {{O::kOpen, O::kNone, false, O::k1Second, O::kInternal}, "20000001F401F4"},
        {{O::kStaticResistance, O::kNone, false, O::k1Second, O::kExternal}, "00000601F401F4"},
        {{O::kClose, O::kAbove2000, true, O::k10Second, O::kExternal}, "C4010101F401F4"},
        {{O::kOpenClose, O::kBelow1000, false, O::k20Second, O::kInternal}, "B3000201F401F4"},
        {{O::kOpenCloseOpen, O::k1000To2000, false, O::k1Second, O::kExternal}, "90000401F401F4"},
    };
    for (const BlockCase& c : cases) {
        EXPECT_EQ(OperationBlockText(BuildOperationBlock(OperationOfOptions(c.options))), c.block)
            << c.block;
    }
    // The hidden fifth resistor is sent as "< 1000 ohms" and forces the next header's rate flags.
    BreakerOptions hidden{O::kOpen, O::k20To200};
    AcceptBreakerOptions(hidden);
    EXPECT_EQ(hidden.resistor, O::kBelow1000);
    EXPECT_EQ(g_forceRateFlags, 1u);
    BreakerOptions plain;
    AcceptBreakerOptions(plain);
    EXPECT_EQ(g_forceRateFlags, 0u);
}

TEST(OperationBlock, WaitLimitsAndDelayRanges) {
    EXPECT_EQ(OperationWaitLimitMs(kFlag20SecondWindow | kFlag10SecondWindow), 30000);
    EXPECT_EQ(OperationWaitLimitMs(kFlag10SecondWindow), 15000);
    EXPECT_EQ(OperationWaitLimitMs(kFlagInternalTrigger), 33000);
    EXPECT_EQ(MaxBreakerDelayMs(O::k1Second, false), 500);
    EXPECT_EQ(MaxBreakerDelayMs(O::k10Second, false), 999);
    EXPECT_EQ(MaxBreakerDelayMs(O::k1Second, true), 350);
    EXPECT_EQ(MaxBreakerDelayMs(O::k20Second, true), 999);

    platform::ScopedScriptedUi ui;
    EXPECT_FALSE(AcceptDelay(501, kMinBreakerDelayMs, MaxBreakerDelayMs(O::k1Second, false)));
    EXPECT_TRUE(AcceptDelay(999, kMinBreakerDelayMs, MaxBreakerDelayMs(O::k10Second, false)));
    EXPECT_FALSE(AcceptCloseOpenChoice({CloseOpenChoice::kUserDelay, 9}));
    EXPECT_TRUE(AcceptCloseOpenChoice({CloseOpenChoice::kUserDelay, 999}));
    EXPECT_TRUE(AcceptCloseOpenChoice({CloseOpenChoice::kNoDelay, 0}));
    EXPECT_EQ(testsupport::ShownTexts(*ui),
              (std::vector<std::string>{"Enter a value between 10 and 500", "Enter a number between 10 and 999"}));

    BreakerOperation closeOpen;
    ApplyCloseOpenChoice({CloseOpenChoice::kNoDelay, 0}, closeOpen);
    EXPECT_EQ(+closeOpen.delay1, 100);
    EXPECT_EQ(closeOpen.flags, kFlagCloseOpenNoDelay);
}

TEST(ArmCountdown, CountsFourSecondsThenOperatesAtTheFifthTick) {
    ArmCountdown countdown;
    std::vector<std::string> shown;
    std::string text;
    int ticks = 0;
    while (!countdown.Tick(text)) {
        shown.push_back(text);
        ++ticks;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4 sec", "3 sec", "2 sec", "1 sec"}));
    EXPECT_EQ(ticks + 1, 5);
}

class ArmMessages : public ArmView {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowCountdown(const std::string& text) override { countdowns.push_back(text); }
    std::vector<std::string> messages;
    std::vector<std::string> countdowns;
};

// The dialogs answer for the user; the arm dialog operates at once.
class ScriptedBreakerDialogs : public BreakerDialogs {
public:
    BreakerOptions options;
    bool resend = false;
    std::vector<int> delays;
    std::vector<std::string> asked;
    ArmMessages arm;

    bool RunShotDialog(BreakerOptions& chosen, bool& resendChosen) override {
        chosen = options;
        AcceptBreakerOptions(chosen);
        resendChosen = resend;
        return true;
    }
    bool RunCloseOpenDialog(CloseOpenChoice&) override { return false; }
    bool RunDelayDialog(const std::string& caption, const std::string& label, const std::string& range, int, int,
                        int& value) override {
        asked.push_back(caption + "|" + label + "|" + range + "|" + std::to_string(value));
        if (delays.empty()) return false;
        value = delays.front();
        delays.erase(delays.begin());
        return true;
    }
    bool RunArmDialog(const BreakerOperation& operation) override { return OperateBreaker(operation, arm) == 1; }
};

class TimeBreakerTest : public TimerFixture {
protected:
    TimeBreakerTest() {
        std::strcpy(g_shotFolder, folder.path().c_str());
        std::strcpy(g_systemConfig.shotFolder, folder.path().c_str());
        g_shotDirectory = DeviceShotDirectory{};
        recordDialogs.onTransfer = [this](ShotTransfer& transfer) { return transfer.Run(view); };
        Attach(TimerLink::Usb);
        // The shot the timer records, stored with a header unlike every
        // operation of these tests: the timer records what the block asks.
        testsupport::SimShot stored = testsupport::MakeSampleShot(1, testsupport::kCloseOpen);
        stored.header.delay1 = 700;
        stored.header.delay2 = 900;
        stored.header.rateFlags = 0x04;
        timer.instrument.operateShot = stored;
    }
    ~TimeBreakerTest() override { g_shotFolder[0] = '\0'; }

    class TransferView : public ShotLoadView {
    public:
        void SetStatusText(const std::string&) override {}
        void ShowCounters(int, int, long, int, int) override {}
        void ShowFileName(const std::string&) override {}
    } view;

    testsupport::TempDir folder;
    platform::FakeClock clock;
    platform::ScopedClock useClock{clock};
    FakeRecordDialogs recordDialogs;
    FakeShotDocuments documents;
    ScriptedBreakerDialogs dialogs;
};

TEST_F(TimeBreakerTest, AnOperationDownloadsAndOpensTheScratchShot) {
    dialogs.options = {O::kOpenCloseOpen, O::kNone, false, O::k1Second, O::kInternal};
    dialogs.delays = {40, 300};
    TimeBreaker(dialogs);
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"Open-Close-Open|Delay between Open-Close in mS|(10-350) mS|50",
                                                       "Open-Close-Open|Delay between Close-Open in mS|(10-350) mS|50"}));
    ASSERT_EQ(timer.instrument.operateBlocks.size(), 1u);
    EXPECT_EQ(timer.instrument.operateBlocks[0], (std::vector<std::uint8_t>{0x30, 0, 4, 0, 40, 0x01, 0x2C}));
    EXPECT_EQ(+g_testPlan.delay2, 300);
    EXPECT_TRUE(dialogs.arm.messages.empty()) << "the shot's first frame ended the wait at once";
    const std::string scratch = folder / "A1234--TEMP001.DAT";
    EXPECT_EQ(documents.events, (std::vector<std::string>{"open " + scratch}));
    g_testPlan = TestPlanRecord{};
    ASSERT_EQ(LoadShotHeader(scratch), 1);
    // The shot is the operation the block asked for: O-C-O, 40 and 300 ms, flags 0x30.
    EXPECT_EQ(+g_shotState.shotType, 4);
    EXPECT_EQ(+g_testPlan.delay1, 40);
    EXPECT_EQ(+g_testPlan.delay2, 300);
    EXPECT_EQ(+g_testPlan.rateFlags, 0x30);
}

TEST_F(TimeBreakerTest, StatusLinesAreShownAndSilenceEndsTheOperation) {
    timer.instrument.operateAnswer = testsupport::OperateAnswer::StatusThenShot;
    BreakerOperation operation;
    ASSERT_EQ(CommInit(), 1);
    EXPECT_EQ(OperateBreaker(operation, dialogs.arm), 1);
    EXPECT_EQ(dialogs.arm.messages,
              (std::vector<std::string>{"Waiting for breaker\r\n", "Breaker operated\r\n"}));
    EXPECT_EQ(dialogs.arm.countdowns, (std::vector<std::string>{"", ""}));

    CommPurge();
    timer.instrument.faults.silent = true;
    EXPECT_EQ(OperateBreaker(operation, dialogs.arm), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Timer did not answer the breaker operation"}));

    CommClose();  // over USB a write does not open the link: the block cannot go
    EXPECT_EQ(OperateBreaker(operation, dialogs.arm), 0);
    EXPECT_EQ(Shown().back(), "Cannot send the breaker operation to the timer");
}

// The link closed to reset a timer that did not answer the ground-fault
// query is opened again once the user goes on: the operation is sent.
TEST_F(TimeBreakerTest, AfterASilentGroundFaultQueryYesStillOperatesTheBreaker) {
    timer.silentGroundFault = true;
    ui->answers = {MsgAnswer::Yes};
    dialogs.options = {O::kOpen};
    TimeBreaker(dialogs);
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"The timer did not answer the ground fault check.\rDo you want to continue anyways ?"}));
    ASSERT_EQ(timer.instrument.operateBlocks.size(), 1u);
    EXPECT_EQ(documents.events, (std::vector<std::string>{"open " + folder / "A1234--TEMP001.DAT"}));
}

TEST_F(TimeBreakerTest, AResendAsksForTheLastShotAgain) {
    timer.instrument.lastShot = testsupport::MakeSampleShot(1, testsupport::kClose);
    dialogs.resend = true;
    TimeBreaker(dialogs);
    const std::vector<std::string> heard = SharedCommands();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "RTR"), heard.end());
    EXPECT_EQ(documents.events, (std::vector<std::string>{"open " + folder / "A1234--TEMP001.DAT"}));
}

TEST_F(TimeBreakerTest, AnOpenScratchShotMayBeSavedFirst) {
    const std::string old = folder.WriteFile("A1234-010226-TEMP001.DAT", "");
    testsupport::ShotFileBuilder().SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Write(old);
    documents.openTitles = {"A1234-010226-TEMP001.DAT"};
    documents.paths = {old};
    ui->answers = {MsgAnswer::Yes};
    ui->promptAnswers = {std::string("kept")};
    dialogs.options = {O::kOpen};
    TimeBreaker(dialogs);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Save current shot ?"}));
    EXPECT_EQ(documents.events.front(), "current " + old) << "the copy takes the scratch document's own plan";
    EXPECT_TRUE(std::filesystem::exists(folder / "kept.DAT"));
    EXPECT_EQ(timer.instrument.operateBlocks.size(), 1u);
}

}  // namespace
