// The timer link, identification, ground-fault check, contact count and the
// listings against the timer simulator over serial and USB.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "framework/link/hcDevice.h"
#include "framework/link/hcPortAccess.h"
#include "platform/settings/memory_settings_store.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/link/plugged_instrument.h"
#include "tickwell/records/tests/timer_fixture.h"
#include "tickwell/records/protocol/twTimerDirectories.h"
#include "tickwell/records/protocol/twTimerIdentity.h"

namespace {

using platform::MsgAnswer;

TEST_P(TimerOnEachLink, IdentificationFillsTheGlobalsAndTheTitleNamesTheTimerInUse) {
    Attach(GetParam());
    ASSERT_EQ(EnsureTimerAvailable(), 1);
    EXPECT_EQ(g_timerRevText, "Chronatic R 3.10 SN:A1234");
    EXPECT_EQ(g_timerModel, "Chronatic");
    EXPECT_DOUBLE_EQ(g_firmwareRevision, 3.10);
    EXPECT_EQ(GetTimerSerialNumber(), "A1234");
    EXPECT_EQ(app.title, "Ostaline        [Connected Device: Chronatic]");

    With([](testsupport::TimerSimulator& t) { t.revisionLine = "Chronatic G2 R 4.0"; });
    ASSERT_EQ(IdentifyTimer(), 1);
    EXPECT_EQ(g_timerModel, "Chronatic G2");
    EXPECT_EQ(GetTimerSerialNumber(), "");
    EXPECT_EQ(app.title, "Ostaline        [Connected Device: Chronatic G2]");
    // Each of the two identifications sends one "B", so the shared command log holds exactly two,
    // and neither identification raises a message.
    EXPECT_EQ(SharedCommands(), (std::vector<std::string>{"B", "B"}));
    EXPECT_TRUE(Shown().empty());
}

// Each identification marks the title of a fresh run with its model, an
// empty one too.
TEST_F(TimerFixture, IdentificationLinesGiveTheirModelToTheTitleMark) {
    // Each revision line with the model it should give: "TIME V1" keeps the whole line as its
    // model, while the bare "KR5100" gives an empty model, and the title still gets its mark.
    const std::pair<const char*, const char*> cases[] = {
        {"KR5100 R 2.15 SN:A1234", "KR5100"},
        {"Chronatic G2 R 4.0", "Chronatic G2"},
        {"TIME V1", "TIME V1"},
        {"KR5100", ""},
    };
    Attach(TimerLink::Usb);
    ASSERT_EQ(CommInit(), 1);
    for (const auto& [line, model] : cases) {
        SCOPED_TRACE(line);
        timer.revisionLine = line;
        // The title is put back to its plain form before each case, so the expected mark is built
        // from a fresh title and not from the one the previous case left.
        app.title = "Ostaline";
        ASSERT_EQ(IdentifyTimer(), 1);
        EXPECT_EQ(g_timerRevText, line);
        EXPECT_EQ(g_timerModel, model);
        EXPECT_EQ(app.title, std::string("Ostaline        [Connected Device: ") + model + "]");
    }
}

// The silent timer on each link: the first prompt is answered Yes, so the command is tried again;
// the second is answered No, which ends the attempt with 0 after exactly two prompts and leaves
// the firmware revision at 0.0.
TEST_P(TimerOnEachLink, ASilentTimerIsOfferedARetryUntilTheUserStops) {
    timer.instrument.faults.silent = true;
    Attach(GetParam());
    ui->answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_EQ(EnsureTimerAvailable(), 0);
    ASSERT_EQ(ui->shown.size(), 2u);
    EXPECT_EQ(ui->shown[0].text, "Timer not available\ror\rnot under computer control.  Retry command ?");
    EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(ui->shown[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(GetFirmwareRevision(0), 0.0);
}

// A KR5100 passes the check with 1 before any command goes out; only a Chronatic is sent "G". A
// clean reply passes without a message, and a fault line returns the user's choice: No gives 0,
// Yes gives 1.
TEST_P(TimerOnEachLink, GroundFaultQueryAsksOnlyAChronaticAndAsksTheUserAtAFault) {
    Attach(GetParam());
    g_timerModel = "KR5100";
    EXPECT_EQ(CheckGroundFault(), 1);
    EXPECT_TRUE(Commands().empty());

    g_timerModel = "Chronatic";
    ASSERT_EQ(CommInit(), 1);
    EXPECT_EQ(CheckGroundFault(), 1);
    EXPECT_TRUE(Shown().empty());

    With([](testsupport::TimerSimulator& t) { t.groundFaultLine = "GND FAULT ON CHANNEL 1"; });
    ui->answers = {MsgAnswer::No, MsgAnswer::Yes};
    EXPECT_EQ(CheckGroundFault(), 0);
    EXPECT_EQ(CheckGroundFault(), 1);
    ASSERT_EQ(ui->shown.size(), 2u);
    EXPECT_EQ(ui->shown[0].text, "A ground fault was detected!!\rDo you want to continue anyways ?");
    EXPECT_EQ(ui->shown[0].icon, platform::MsgIcon::Error);
    // One "G" for the clean check and one for each of the two checks that found the fault.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"G", "G", "G"}));
}

// A query without answer resets the timer and closes the link; the user is
// asked in words of their own, and going on opens the link again.
TEST_P(TimerOnEachLink, AGroundFaultQueryWithoutAnswerAsksTheUserAndReopensTheLink) {
    // The timer ignores only the ground-fault query. The answers go in order: Cancel ends the
    // first check with the link closed, and Yes lets the second check, on a reopened link, return
    // 1 and keep the link open.
    timer.silentGroundFault = true;
    Attach(GetParam());
    g_timerModel = "Chronatic";
    ui->answers = {MsgAnswer::Cancel, MsgAnswer::Yes};
    ASSERT_EQ(CommInit(), 1);
    EXPECT_EQ(CheckGroundFault(), 0);
    EXPECT_FALSE(UsbLinkSelected() ? g_hidPort.IsOpen() : g_serialPort.IsOpen());
    ASSERT_EQ(CommInit(), 1);
    EXPECT_EQ(CheckGroundFault(), 1);
    EXPECT_TRUE(UsbLinkSelected() ? g_hidPort.IsOpen() : g_serialPort.IsOpen());
    ASSERT_EQ(ui->shown.size(), 2u);
    EXPECT_EQ(ui->shown[1].text, "The timer did not answer the ground fault check.\rDo you want to continue anyways ?");
    EXPECT_EQ(ui->shown[1].buttons, platform::MsgButtons::YesNoCancel);
    // Each unanswered "G" is followed by an "ESC" that resets the timer, once in each of the two
    // checks.
    EXPECT_EQ(CommandsEndingWith("ESC"), (std::vector<std::string>{"G", "ESC", "G", "ESC"}));
}

// The contact-count exchange must leave nothing unread on the link; otherwise the identification
// that follows would read a stale reply instead of the model.
TEST_P(TimerOnEachLink, ContactCountIsReadAndTheNextIdentificationStillReadsTheModel) {
    timer.contactCount = 9;
    Attach(GetParam());
    ASSERT_EQ(CommInit(), 1);
    EXPECT_EQ(ReadContactCount(), 9);
    ASSERT_EQ(IdentifyTimer(), 1);
    EXPECT_EQ(g_timerModel, "Chronatic");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TimerFixture, OverUsbAPurgeDropsEveryReportThatHasArrived) {
    Attach(TimerLink::Usb);
    ASSERT_EQ(CommInit(), 1);
    CommWrite("CON\r", 4);  // its answer is never read
    // The answer to "B" takes the count's place; the purge before "REV\r"
    // drops the answer to "B", which came in a report of its own.
    ASSERT_EQ(IdentifyTimer(), 1);
    EXPECT_EQ(g_timerModel, "Chronatic");
    EXPECT_DOUBLE_EQ(g_firmwareRevision, 3.10);
    // The second "CON\r" answer arrives as 4 queued bytes, and the purge must drop all of them,
    // leaving an empty queue.
    CommWrite("CON\r", 4);
    EXPECT_EQ(CommInQueue(), 4);
    CommPurge();
    EXPECT_EQ(CommInQueue(), 0);
}

// Every folder setting points at one temporary directory so that LoadSettings can load; the vendor
// identifier is stored as hex text, which the link is expected to read as 0x1A2B.
TEST_F(TimerFixture, OverUsbTheLinkLooksForTheVendorIdentifierOfTheSettings) {
    testsupport::TempDir install;
    platform::MemorySettingsStore store;
    platform::ScopedSettings useStore(store);
    for (const char* entry : {"InstallDir", "TestFolder", "TestPlanFolder"}) {
        store.WriteString("Settings", entry, install.path());
    }
    store.WriteString("Settings", "USBVendorId", "1a2b");
    app.LoadSettings();
    g_systemConfig.usbEnabled = 1;
    g_hidPort.SetBackend(&bus);

    testsupport::PlugTimerHid(timer, bus);  // the built-in identifier is not looked for
    EXPECT_EQ(CommInit(), 0);
    // No instrument of that identifier is there: the message says so.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Can't initialize communications port\r\r" +
                                                PortGoneText("The USB instrument")});

    // An instrument with the configured identifier lets the link open and report that identifier,
    // and the timer is then identified as usual.
    testsupport::PlugTimerHid(timer, bus, 0x1A2B);
    ASSERT_EQ(CommInit(), 1);
    EXPECT_EQ(g_hidPort.GetVendorId(), 0x1A2B);
    ASSERT_EQ(IdentifyTimer(), 1);
    EXPECT_EQ(g_timerModel, "Chronatic");
}

// The port argument 4 opens port number 5, and the baud rate is 115200 even though 9600 was set
// beforehand and asked for again.
TEST_F(TimerFixture, TheSerialPortOpensAt115200WhateverTheBaudAsked) {
    Attach(TimerLink::Serial);
    g_serialPort.SetBaudRate(9600);
    ASSERT_EQ(CommOpenPort(4, 9600), 1);
    EXPECT_EQ(g_serialPort.GetBaudRate(), 115200);
    EXPECT_EQ(g_serialPort.GetPortNumber(), 5);
}

// Both calls try to open the link on a bus with no instrument, and each shows the same message
// once, so the failure is reported twice.
TEST_F(TimerFixture, ALinkThatCannotOpenIsReported) {
    g_systemConfig.usbEnabled = 1;
    g_hidPort.SetBackend(&bus);  // an empty bus
    EXPECT_EQ(CommInit(), 0);
    EXPECT_EQ(EnsureTimerAvailable(), 0);
    const std::string noInstrument = "Can't initialize communications port\r\r" + PortGoneText("The USB instrument");
    EXPECT_EQ(Shown(), (std::vector<std::string>{noInstrument, noInstrument}));
}

// The prefix starts as "OLD" so the test can check that a successful listing clears it; the shots
// are listed in the timer's order with their types written as short text.
TEST_P(TimerOnEachLink, ShotDirectoryListsTheTimersShots) {
    timer.instrument.shots = {testsupport::MakeSampleShot(4, testsupport::kOpenClose),
                              testsupport::MakeSampleShot(9, testsupport::kCloseOpen)};
    Attach(GetParam());
    auto directory = std::make_unique<DeviceShotDirectory>();
    std::strcpy(directory->shotFilePrefix, "OLD");
    ASSERT_EQ(ReadShotDirectory(*directory), 1);
    ASSERT_EQ(+directory->count, 2u);
    EXPECT_EQ(directory->shotNumber[0], 4u);
    EXPECT_STREQ(directory->testType[0], "O-C");
    EXPECT_EQ(directory->shotNumber[1], 9u);
    EXPECT_STREQ(directory->testType[1], "C-O");
    EXPECT_STREQ(directory->shotFilePrefix, "");
}

// The count starts at 3 so the test can check that a failed listing resets it to zero instead of
// leaving stale entries.
TEST_F(TimerFixture, AnUnavailableTimerGivesNoShotDirectory) {
    timer.instrument.faults.silent = true;
    timer.instrument.shots = {testsupport::MakeSampleShot(4)};
    Attach(TimerLink::Usb);
    auto directory = std::make_unique<DeviceShotDirectory>();
    directory->count = 3;
    EXPECT_EQ(ReadShotDirectory(*directory), 0);
    EXPECT_EQ(+directory->count, 0u);
}

// Collects every line the plan listing adds, in the order they were added.
class ListedLines : public TimerListBox {
public:
    void AddString(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

TEST_P(TimerOnEachLink, PlanDirectoryListsTheTimersPlans) {
    testsupport::SimPlan plan;
    plan.number = 3;
    plan.SetTexts("O-C", "ACME", "Bay3");
    timer.instrument.plans = {plan};
    Attach(GetParam());
    ListedLines list;
    // Mode 0 lists only the plans the timer holds; mode 1 gives 99 lines, one per slot, with plan
    // 3 at index 2. Both use the two-digit "03 - " form.
    ASSERT_EQ(ReadPlanDirectory(list, 0), 1);
    EXPECT_EQ(list.lines, (std::vector<std::string>{"03 - O-C ACME Bay3"}));
    ListedLines upload;
    ASSERT_EQ(ReadPlanDirectory(upload, 1), 1);
    ASSERT_EQ(upload.lines.size(), 99u);
    EXPECT_EQ(upload.lines[2], "03 - O-C ACME Bay3");
}

// A silent timer makes the listing fail without adding any line.
TEST_F(TimerFixture, PlanDirectoryOfAnUnavailableTimerFails) {
    timer.instrument.faults.silent = true;
    Attach(TimerLink::Usb);
    ListedLines list;
    EXPECT_EQ(ReadPlanDirectory(list, 1), 0);
    EXPECT_TRUE(list.lines.empty());
}

// The serial timer ends and another is plugged in at the same number: under
// a new device path, then under one that stays the same (a link), once after
// the listing was cut part-way. Each time the next listing, with no System
// Setup, lists the timer plugged in now, after at most the one message of
// the cut listing, and the title names that timer.
TEST_F(TimerFixture, TheNextCommandFindsTheTimerNowAtItsNumber) {
    // Serial only: each simulator is plugged in through a pseudo-terminal, either under a new
    // device path or under the shared samePath link.
    testsupport::ScopedRuntimeFolder runtime;
    g_systemConfig.usbEnabled = 0;
    const std::string samePath = runtime.folder() / "ttyTimer";
    int number = -1;
    for (const testsupport::Plugging& plugging : testsupport::kPluggings) {
        SCOPED_TRACE(plugging.model);
        testsupport::TimerSimulator plugged;
        plugged.revisionLine = std::string(plugging.model) + " R 1.0";
        plugged.instrument.shots = {testsupport::MakeSampleShot(plugging.shot)};
        if (plugging.listingCut) plugged.instrument.faults.listingCutAfterBytes = 50;
        testsupport::PluggedInstrument<testsupport::TimerSimulator> instrument(plugged,
                                                                               plugging.underSamePath ? samePath : "");
        ASSERT_TRUE(instrument.ok());
        // The first plugging sets the port number, and every later plugging must show up at that
        // same number, which is then put into the configuration as the port to use.
        if (number < 0) number = testsupport::ListedPortNumber(instrument.Path());
        ASSERT_GE(number, 0);
        ASSERT_EQ(testsupport::ListedPortNumber(instrument.Path()), number) << "plugged in at the same number";
        g_systemConfig.comPort = number;

        ui->shown.clear();
        auto directory = std::make_unique<DeviceShotDirectory>();
        // A cut listing must fail with one message; the loop then moves on, because that timer's
        // link stays cut.
        if (plugging.listingCut) {
            EXPECT_EQ(ReadShotDirectory(*directory), 0);
            EXPECT_EQ(Shown(), std::vector<std::string>{ListingFailedText("shots", "timer")});
            continue;  // the timer ends with its link cut
        }
        ASSERT_EQ(ReadShotDirectory(*directory), 1);
        ASSERT_EQ(+directory->count, 1u);
        EXPECT_EQ(directory->shotNumber[0], static_cast<std::uint32_t>(plugging.shot));
        // After each plugging, the title names the model plugged in now, not an earlier one.
        EXPECT_EQ(app.title, std::string("Ostaline        [Connected Device: ") + plugging.model + "]");
        EXPECT_TRUE(Shown().empty()) << Shown().front();
    }
}

// Each listing of the timer that does not end with its empty line, cut some
// bytes in or silent from a row on: one message that it failed, and nothing
// listed, not even the rows that came.
TEST_P(TimerOnEachLink, AListingThatBreaksOffIsToldOnceAndListsNothing) {
    // Each case sets one fault and gives -1 to the other: a byte count after which the listing
    // stops, or a number of rows after which the timer falls silent.
    struct Fault {
        const char* name;
        long cutAfterBytes;
        int rowsThenSilence;
    };
    const Fault faults[] = {{"cut 50 bytes in", 50, -1}, {"silent after the first row", -1, 1}, {"silent at once", -1, 0}};
    bool attached = false;
    for (const bool plans : {false, true}) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(plans ? "TPD, " : "DIR, ") + fault.name);
            // A fresh timer for each case: a cut one stays cut.
            g_serialPort.Close();
            pty.reset();
            timer = testsupport::TimerSimulator();
            timer.instrument.shots = {testsupport::MakeSampleShot(4), testsupport::MakeSampleShot(9)};
            for (int n : {3, 5}) {
                testsupport::SimPlan plan;
                plan.number = n;
                timer.instrument.plans.push_back(plan);
            }
            timer.instrument.faults.listingCutAfterBytes = fault.cutAfterBytes;
            timer.instrument.faults.listingRowsThenSilence = fault.rowsThenSilence;
            // Over serial the link is attached again in every case because its pseudo-terminal was
            // just reset; over USB only the first case attaches.
            if (!attached || GetParam() == TimerLink::Serial) Attach(GetParam());
            attached = true;
            ui->shown.clear();
            if (plans) {
                ListedLines list;
                EXPECT_EQ(ReadPlanDirectory(list, 0), 0);
                EXPECT_TRUE(list.lines.empty());
            } else {
                auto directory = std::make_unique<DeviceShotDirectory>();
                EXPECT_EQ(ReadShotDirectory(*directory), 0);
                EXPECT_EQ(+directory->count, 0u);
            }
            // Whether the listing was cut or fell silent, exactly one failure message is shown,
            // naming shots or test plans.
            EXPECT_EQ(Shown(), std::vector<std::string>{ListingFailedText(plans ? "test plans" : "shots", "timer")});
        }
    }
}

// Each TimerOnEachLink test runs once over the serial link and once over USB, with each run named
// by LinkName.
INSTANTIATE_TEST_SUITE_P(Links, TimerOnEachLink, ::testing::Values(TimerLink::Serial, TimerLink::Usb), LinkName);

}  // namespace
