// The contact test and the transducer read-out against the timer simulator,
// and their pure pieces.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <map>
#include <string>
#include <vector>

#include "tickwell/records/tests/timer_fixture.h"
#include "tickwell/records/protocol/twLiveReadings.h"
#include "tickwell/records/files/twPlanStore.h"

namespace {

using testsupport::TransducerRecord;

TEST(ContactSamples, RunsExpandAndTheStateIsReadTenSamplesBeforeTheEnd) {
    // 5, twenty times 200, 0x13 (no 0xFF after it: a sample), 7, nine times 3.
    const std::uint8_t payload[] = {5, 0x13, 0xFF, 20, 200, 0x13, 7, 0x13, 0xFF, 9, 3};
    std::uint8_t samples[64];
    ASSERT_EQ(ExpandContactSamples(payload, sizeof payload, samples, sizeof samples), 32u);
    EXPECT_EQ(samples[20], 200);
    EXPECT_EQ(samples[21], 0x13);
    EXPECT_EQ(samples[31], 3);
    EXPECT_STREQ(ContactStateText(samples, 32, 20), "CLOSED");  // sample 22: 7
    EXPECT_STREQ(ContactStateText(samples, 30, 20), "OPEN");    // sample 20: 200
    EXPECT_STREQ(ContactStateText(samples, 20, 200), "CLOSED");  // not above the threshold
    EXPECT_STREQ(ContactStateText(samples + 1, 3, 20), "OPEN");  // fewer than ten: the first
    EXPECT_STREQ(ContactStateText(samples, 0, -1), "CLOSED");

    EXPECT_EQ(ExpandContactSamples(payload, sizeof payload, samples, 10), 10u);
    const std::uint8_t cut[] = {4, 0x13, 0xFF, 5};
    EXPECT_EQ(ExpandContactSamples(cut, sizeof cut, samples, sizeof samples), 1u);
}

TEST(TransducerRecords, ReadingsAreDistancesFromTheCentre) {
    int transducer = 0;
    std::uint16_t reading = 0;
    const std::string good = TransducerRecord('2', 0x812C);
    ASSERT_TRUE(ParseTransducerRecord(reinterpret_cast<const std::uint8_t*>(good.data()), transducer, reading));
    EXPECT_EQ(transducer, 2);
    EXPECT_EQ(reading, 0x812C);
    for (const std::string& bad : {TransducerRecord('4', 1), TransducerRecord('0', 1), std::string("1:\x80\x00\r", 5)}) {
        EXPECT_FALSE(ParseTransducerRecord(reinterpret_cast<const std::uint8_t*>(bad.data()), transducer, reading));
    }
    EXPECT_EQ(TransducerDistanceText(32768, 200.0), "0.00");
    EXPECT_EQ(TransducerDistanceText(32768 + 300, 200.0), "1.50");
    EXPECT_EQ(TransducerDistanceText(32768 - 300, 200.0), "1.50");
    EXPECT_EQ(TransducerDistanceText(0, 78.74015748), "416.15");
}

class ListedLines : public TimerListBox {
public:
    void AddString(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

class LiveReadingsTest : public TimerFixture {
protected:
    LiveReadingsTest() { g_testPlan.stateThreshold = 20; }
};

class LiveReadingsOnEachLink : public LiveReadingsTest, public ::testing::WithParamInterface<TimerLink> {};

TEST_P(LiveReadingsOnEachLink, EachContactIsListedOpenOrClosed) {
    timer.contactCount = 3;
    timer.contactLevels = {200, 5, 21};
    Attach(GetParam());
    g_abort = 1;  // as a Cancel in an earlier dialog leaves it
    ListedLines list;
    TestContacts(list);
    EXPECT_EQ(list.lines, (std::vector<std::string>{"CT  1 is OPEN", "CT  2 is CLOSED", "CT  3 is OPEN"}));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"REV", "CON", "TCB", "X1", "X2", "X3"}));
    EXPECT_TRUE(Shown().empty());
}

// Contacts 10 to 12 go as 'X', 0, n, CR: over USB as over serial, the zero
// byte inside the command reaches the timer.
TEST_P(LiveReadingsOnEachLink, AtMostTwelveContactsAreTested) {
    timer.contactCount = 14;
    timer.contactLevels = std::vector<std::uint8_t>(14, 255);
    timer.contactLevels[10] = 5;  // contact 11 closed
    Attach(GetParam());
    ListedLines list;
    TestContacts(list);
    ASSERT_EQ(list.lines.size(), 12u);
    EXPECT_EQ(list.lines[9], "CT 10 is OPEN");
    EXPECT_EQ(list.lines[10], "CT 11 is CLOSED");
    EXPECT_EQ(list.lines[11], "CT 12 is OPEN");
    const std::vector<std::string> commands = Commands();
    ASSERT_EQ(commands.size(), 15u);
    EXPECT_EQ(commands[12], "X10");  // sent as 'X', 0, 10, CR
    EXPECT_EQ(commands[14], "X12");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LiveReadingsTest, ABadContactFrameStopsTheTest) {
    timer.contactCount = 2;
    timer.badContactFrames = true;
    Attach(TimerLink::Serial);
    ListedLines list;
    TestContacts(list);
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Protocol Error with Timer"}));
}

// The transducer dialog's fields; the user closes the dialog (g_abort) once
// all three were shown `rounds` times each.
class ShownFields : public TransducerFields {
public:
    explicit ShownFields(int rounds = 1) : rounds_(rounds) {}
    void SetField(int transducer, const std::string& text) override {
        fields[transducer] = text;
        if (++shown == 3 * rounds_) g_abort = 1;
    }
    std::map<int, std::string> fields;
    int shown = 0;

private:
    int rounds_;
};

// Closes the dialog after ten seconds should the read-out never end by itself,
// so a broken read-out fails its test instead of hanging it.
class CloseLater {
public:
    CloseLater()
        : thread_([this] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::seconds(10), [this] { return finished_; })) g_abort = 1;
          }) {}
    ~CloseLater() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

TEST_P(LiveReadingsOnEachLink, TransducerReadingsAreShownUntilTheDialogCloses) {
    // Readings with a zero byte: the centre 32768 (80 00), 33024 (81 00) and 255 (00 FF).
    timer.transducerRecords = {TransducerRecord('1', 32768), TransducerRecord('2', 33024), TransducerRecord('3', 255)};
    Attach(GetParam());
    g_countsPerUnit = 256.0;
    ShownFields fields(3);  // the timer sends its readings again and again until ESC
    {
        CloseLater watchdog;
        TestTransducer(fields);
    }
    EXPECT_EQ(fields.fields, (std::map<int, std::string>{{1, "0.00"}, {2, "1.00"}, {3, "127.00"}}));
    EXPECT_EQ(fields.shown, 9);
    EXPECT_EQ(CommandsEndingWith("ESC"), (std::vector<std::string>{"REV", "TRV", "ESC"}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LiveReadingsTest, AMalformedTransducerRecordEndsTheReadOut) {
    timer.transducerRecords = {TransducerRecord('1', 32968), TransducerRecord('7', 1), TransducerRecord('2', 1)};
    Attach(TimerLink::Serial);
    g_countsPerUnit = 200.0;
    ShownFields fields;
    {
        CloseLater watchdog;
        TestTransducer(fields);
    }
    EXPECT_EQ(fields.fields, (std::map<int, std::string>{{1, "1.00"}}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Protocol Error With Timer"}));
    EXPECT_EQ(CommandsEndingWith("ESC"), (std::vector<std::string>{"REV", "TRV", "ESC"}));
}

INSTANTIATE_TEST_SUITE_P(Links, LiveReadingsOnEachLink, ::testing::Values(TimerLink::Serial, TimerLink::Usb),
                         LinkName);

}  // namespace
