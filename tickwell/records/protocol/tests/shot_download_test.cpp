// The framed shot download from the timer simulator into .DAT files, read
// back through the shot-file reader.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ostaline/records/record/ostaBytes.h"
#include "platform/clock/clock.h"
#include "testsupport/common/temp_dir.h"
#include "tickwell/records/tests/timer_fixture.h"
#include "tickwell/records/protocol/twFrameReceiver.h"
#include "tickwell/records/protocol/twShotDownload.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"

namespace {

using testsupport::SimShot;

// The transfer dialog: remembers what it was shown; its Cancel sets g_abort
// once cancelAfterFrames frames have been counted.
class TransferDialog : public TransferProgress {
public:
    void SetStatusText(const std::string& text) override { status = text; }
    void ShowCounters(int, int frames, long bytes, int checks, int protocols) override {
        lastFrames = frames;
        lastBytes = bytes;
        checkErrors = checks;
        protocolErrors = protocols;
        if (cancelAfterFrames > 0 && frames >= cancelAfterFrames) g_abort = 1;
    }
    std::string status;
    int lastFrames = 0;
    long lastBytes = 0;
    int checkErrors = 0;
    int protocolErrors = 0;
    int cancelAfterFrames = 0;
};

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShotDownloadTest : public TimerFixture {
protected:
    ShotDownloadTest() {
        std::strcpy(g_shotFolder, folder.path().c_str());
        g_transferDialog = &dialog;
    }
    ~ShotDownloadTest() override { g_transferDialog = nullptr; }

    // The downloaded file read back: each channel's samples as the simulator held them.
    void ExpectShotOnDisk(const std::string& name, const SimShot& shot) {
        ASSERT_EQ(LoadShotHeader(folder / name), 1);
        ASSERT_EQ(+g_shotState.channelCount, static_cast<int>(shot.channels.size()));
        EXPECT_EQ(+g_shotState.shotType, shot.header.testType);
        for (std::size_t c = 0; c < shot.channels.size(); ++c) {
            const testsupport::SimChannel& channel = shot.channels[c];
            EXPECT_EQ(+g_shotState.channels[c].code, channel.code);
            ASSERT_EQ(ReadShotChannel(static_cast<int>(c), g_samples), 1);
            ASSERT_EQ(+g_shotState.sampleCount, static_cast<int>(channel.samples.size())) << "channel " << c;
            const bool wide = (channel.code >= 28 && channel.code <= 33) || channel.code == 251 || channel.code == 252;
            for (std::size_t i = 0; i < channel.samples.size(); ++i) {
                const unsigned sample = wide ? ReadU16(g_samples + 2 * i) : g_samples[i];
                ASSERT_EQ(sample, channel.samples[i]) << "channel " << c << " sample " << i;
            }
        }
    }

    testsupport::TempDir folder;
    TransferDialog dialog;
};

TEST_F(ShotDownloadTest, AStoredShotBecomesAShotFile) {
    const SimShot shot = testsupport::MakeSampleShot(7, testsupport::kOpenCloseOpen);
    timer.instrument.shots = {shot};
    Attach(TimerLink::Serial);
    ASSERT_EQ(CommInit(), 1);
    std::strcpy(g_testPlan.comment1, "kept until the header");
    ASSERT_EQ(DownloadShot(7, "SHOT7.DAT", 0), 1);
    EXPECT_EQ(dialog.status, "Transfering Data");
    EXPECT_EQ(SharedCommands().back(), "007");
    EXPECT_EQ(g_shotState.downloadCounters[kCheckErrors] + g_shotState.downloadCounters[kHeaderErrors], 0u);
    EXPECT_EQ(+g_shotState.downloadCounters[kFramesReceived], testsupport::BuildShotFrames(shot)->size());
    EXPECT_EQ(dialog.lastFrames + 1, static_cast<int>(g_shotState.downloadCounters[kFramesReceived]));  // not the end frame
    EXPECT_STREQ(g_shotState.displayName, "SHOT7.DAT");
    EXPECT_STREQ(g_shotState.date, "03/14/26");
    EXPECT_STREQ(g_testPlan.comment1, "");  // the header's texts replace the plan's
    EXPECT_STREQ(g_testPlan.company, "Sample Utility");
    ExpectShotOnDisk("SHOT7.DAT", shot);
    EXPECT_STREQ(g_testPlan.station, "North Yard");  // the plan block of the file
    EXPECT_EQ(+g_testPlan.delay1, 500);
}

// A serial port whose device vanishes mid-shot (the far end of the
// pseudo-terminal closes) ends the download at its next read, with one
// message; waiting out the reads and their retries would take minutes.
TEST_F(ShotDownloadTest, ASerialPortThatHangsUpEndsTheDownloadAtOnce) {
    timer.instrument.shots = {testsupport::MakeSampleShot(3)};
    timer.instrument.faults.cutAfterBytes = 1000;
    Attach(TimerLink::Serial);
    ASSERT_EQ(CommInit(), 1);
    const std::string old = folder.WriteFile("SHOT3.DAT", "an earlier shot");
    EXPECT_EQ(DownloadShot(3, "SHOT3.DAT", 0), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Communication with the timer was lost"}));
    EXPECT_EQ(dialog.checkErrors + dialog.protocolErrors, 0);
    EXPECT_EQ(ReadWhole(old), "an earlier shot");
}

// A timer on USB that answers "007\r" with the frames given.
std::string FramesText(const std::vector<testsupport::FrameBytes>& frames) {
    std::string text;
    for (const testsupport::FrameBytes& frame : frames) text += testsupport::ToHexText(frame);
    return text;
}

class HandMadeFramesTest : public ShotDownloadTest {
protected:
    HandMadeFramesTest() {
        device_.onWrite = [this](const std::vector<std::uint8_t>& report) {
            if (platform::HidReportData(report) == "007\r") device_.QueueInput(served_);
        };
        g_hidPort.SetBackend(&bus);
        g_systemConfig.usbEnabled = 1;
    }

    // The frames as the answer to "007\r"; or, for a live shot, waiting at
    // once without the first byte, which the operation's reply brought.
    void ServeOnUsb(const std::vector<testsupport::FrameBytes>& frames, bool live = false) {
        served_ = FramesText(frames);
        device_.inputReports.clear();  // what an earlier download left unread
        ASSERT_EQ(CommInit(), 1);
        if (live) device_.QueueInput(served_.substr(2));
    }

    static std::vector<testsupport::FrameBytes> Header() {
        testsupport::SimShotHeader header;
        return {testsupport::BuildControlFrame(testsupport::kHeaderSection),
                testsupport::BuildDataFrame(testsupport::BuildHeaderPayload(header))};
    }

private:
    platform::FakeHidDevice& device_ = bus.AddDevice(CHidCom::kDefaultVendorId, CHidCom::kFirstProductId);
    std::string served_;
};

// The channels must follow the header frame, in a live shot too, whose file
// begins with a header of its own: a header frame after a channel would be
// written where that channel's samples go. Each such shot is refused with one
// message, and the earlier file stays.
TEST_F(HandMadeFramesTest, AChannelBeforeTheHeaderIsRefused) {
    using testsupport::BuildControlFrame;
    using testsupport::BuildDataFrame;
    const std::vector<testsupport::FrameBytes> channel = {BuildControlFrame(1),
                                                          BuildDataFrame(std::vector<std::uint8_t>{7, 8})};
    const std::vector<testsupport::FrameBytes> header = Header();
    struct Case {
        bool live;
        bool headerFirst;
        bool headerAfter;
        const char* message;
    };
    const Case cases[] = {
        {false, false, false, "The shot header from the timer is missing"},
        {false, false, true, "The shot header from the timer is missing"},
        {true, false, false, "The shot header from the timer is missing"},
        {true, false, true, "The shot header from the timer is missing"},
        {false, true, true, "The shot header from the timer is out of place"},
        {true, true, true, "The shot header from the timer is out of place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "live " << c.live << " header first " << c.headerFirst << " after "
                                          << c.headerAfter);
        std::vector<testsupport::FrameBytes> frames;
        if (c.headerFirst) frames = header;
        frames.insert(frames.end(), channel.begin(), channel.end());
        if (c.headerAfter) frames.insert(frames.end(), header.begin(), header.end());
        frames.push_back(BuildControlFrame(2));
        frames.push_back(BuildControlFrame(testsupport::kEndOfShot));
        ServeOnUsb(frames, c.live);
        ui->shown.clear();
        // A stored shot replaces an earlier file; a live one comes to none.
        const std::string name = c.live ? "TEMP001.DAT" : "SHOT7.DAT";
        std::filesystem::remove(folder / name);
        if (!c.live) folder.WriteFile(name, "an earlier shot");
        EXPECT_EQ(DownloadShot(7, name.c_str(), c.live), 0);
        EXPECT_EQ(Shown(), (std::vector<std::string>{c.message}));
        if (c.live) {
            EXPECT_FALSE(std::filesystem::exists(folder / name));
        } else {
            EXPECT_EQ(ReadWhole(folder / name), "an earlier shot");
        }
        CommClose();
    }
}

TEST_F(HandMadeFramesTest, RawDataInSeveralFramesIsJoined) {
    std::vector<testsupport::FrameBytes> frames = Header();
    frames.push_back(testsupport::BuildControlFrame(250));
    frames.push_back(testsupport::BuildDataFrame(std::vector<std::uint8_t>{1, 2, 3}));
    frames.push_back(testsupport::BuildDataFrame(std::vector<std::uint8_t>{4, 5}));
    frames.push_back(testsupport::BuildControlFrame(testsupport::kEndOfShot));
    ServeOnUsb(frames);
    ASSERT_EQ(DownloadShot(7, "RAW.DAT", 0), 1);
    ASSERT_EQ(LoadShotHeader(folder / "RAW.DAT"), 1);
    ASSERT_EQ(ReadShotChannel(0, g_samples), 1);
    ASSERT_EQ(+g_shotState.sampleCount, 5);
    EXPECT_EQ(std::vector<std::uint8_t>(g_samples, g_samples + 5), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
}

// The raw block is kept as it came: a run of equal bytes and the bytes FF 00,
// which the channel coding would have turned into runs, read back as sent.
TEST_F(HandMadeFramesTest, RawDataIsStoredAsItCame) {
    const std::vector<std::uint8_t> raw = {1, 9, 9, 9, 9, 9, 9, 9, 9, 0xFF, 0x00, 2};
    std::vector<testsupport::FrameBytes> frames = Header();
    frames.push_back(testsupport::BuildControlFrame(250));
    frames.push_back(testsupport::BuildDataFrame(raw));
    frames.push_back(testsupport::BuildControlFrame(testsupport::kEndOfShot));
    ServeOnUsb(frames);
    ASSERT_EQ(DownloadShot(7, "RAW.DAT", 0), 1);
    ASSERT_EQ(LoadShotHeader(folder / "RAW.DAT"), 1);
    ASSERT_EQ(ReadShotChannel(0, g_samples), 1);
    ASSERT_EQ(+g_shotState.sampleCount, static_cast<int>(raw.size()));
    EXPECT_EQ(std::vector<std::uint8_t>(g_samples, g_samples + raw.size()), raw);
}

class UsbShotDownloadTest : public ShotDownloadTest {
protected:
    UsbShotDownloadTest() { Attach(TimerLink::Usb); }
    platform::FakeClock clock;  // the 2-second pauses between attempts take no time
    platform::ScopedClock useClock{clock};
};

TEST_F(UsbShotDownloadTest, BadFramesAreAskedForAgain) {
    const SimShot shot = testsupport::MakeSampleShot(3);
    With([&](testsupport::TimerSimulator& t) {
        t.instrument.shots = {shot};
        t.instrument.faults.badCheckFrames = 7;  // seven in a row, and the next is good
    });
    ASSERT_EQ(CommInit(), 1);
    ASSERT_EQ(DownloadShot(3, "SHOT3.DAT", 0), 1);
    EXPECT_EQ(+dialog.checkErrors, 7);
    EXPECT_EQ(+timer.instrument.naks, 14);
    ExpectShotOnDisk("SHOT3.DAT", shot);
}

TEST_F(UsbShotDownloadTest, EightFailuresInARowEndTheDownloadAndKeepTheOldFile) {
    timer.instrument.shots = {testsupport::MakeSampleShot(3)};
    timer.instrument.faults.badCheckFrames = 9;
    const std::string old = folder.WriteFile("SHOT3.DAT", "an earlier shot");
    ASSERT_EQ(CommInit(), 1);
    EXPECT_EQ(DownloadShot(3, "SHOT3.DAT", 0), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Cannot correct comunication error"}));
    EXPECT_EQ(+timer.instrument.framesSent, 9);  // the ninth is read but not used
    EXPECT_EQ(ReadWhole(old), "an earlier shot");
}

TEST_F(UsbShotDownloadTest, CancelEndsTheDownloadWithACarriageReturn) {
    timer.instrument.shots = {testsupport::MakeSampleShot(3)};
    dialog.cancelAfterFrames = 5;
    ASSERT_EQ(CommInit(), 1);
    EXPECT_EQ(DownloadShot(3, "SHOT3.DAT", 0), 0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(+timer.instrument.acks, 5);
    EXPECT_FALSE(timer.instrument.IsSendingShot());  // the CR ended the timer's sending
    EXPECT_FALSE(std::filesystem::exists(folder / "SHOT3.DAT"));
}

TEST_F(UsbShotDownloadTest, AShotOfMoreChannelsThanAFileHoldsIsRefused) {
    SimShot shot = testsupport::MakeSampleShot(5);
    shot.channels.clear();
    for (int code = 1; code <= 41; ++code) shot.channels.push_back({static_cast<std::uint8_t>(code % 24 + 1), {1, 2}});
    timer.instrument.shots = {shot};
    ASSERT_EQ(CommInit(), 1);
    EXPECT_EQ(DownloadShot(5, "SHOT5.DAT", 0), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"The shot has more than 40 channels"}));
}

// A shot of a type the program does not know is refused with its number and
// leaves no file: a .DAT of that type could not be opened again.
TEST_F(UsbShotDownloadTest, AShotOfAnUnknownTypeIsRefused) {
    timer.instrument.shots = {testsupport::MakeSampleShot(5, 7)};
    ASSERT_EQ(CommInit(), 1);
    EXPECT_EQ(DownloadShot(5, "SHOT5.DAT", 0), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "The timer sent shot type 7, which this program does not know; the shot was not saved"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// Channels 99 and 100 come by the contact rules: each stored sample is the
// one served, the values 1 to 3 and 254 among them, runs and single samples.
TEST_F(UsbShotDownloadTest, ChannelsNinetyNineAndHundredKeepTheirSamples) {
    SimShot shot = testsupport::MakeSampleShot(5, testsupport::kOpen);
    const std::vector<std::uint16_t> samples = {0, 0, 0, 0, 0, 254, 254, 254, 254, 1, 2, 3, 200, 200, 200, 200, 200,
                                                7, 255, 255};
    shot.channels.push_back({99, samples});
    shot.channels.push_back({100, {254, 1, 1, 3, 3, 3, 3, 3, 2, 0, 254, 254, 9, 9, 9, 9, 255, 0, 0, 1}});
    timer.instrument.shots = {shot};
    ASSERT_EQ(CommInit(), 1);
    ASSERT_EQ(DownloadShot(5, "SHOT5.DAT", 0), 1);
    EXPECT_EQ(g_shotState.downloadCounters[kCheckErrors] + g_shotState.downloadCounters[kHeaderErrors], 0u);
    ExpectShotOnDisk("SHOT5.DAT", shot);
}

// Channels whose data, coded plainly, would make a data frame of two bytes
// ending in ':' (the shape of a channel start), with and without word runs:
// each stored sample is the one served, and no channel is added or lost.
TEST_F(UsbShotDownloadTest, ChannelsEndingInAColonKeepTheirSamples) {
    for (const std::uint8_t type : {testsupport::kOpen, testsupport::kSlowClose}) {
        const SimShot shot = testsupport::MakeColonTailShot(5, type);
        timer.instrument.shots = {shot};
        ASSERT_EQ(CommInit(), 1);
        const std::string name = "COLON" + std::to_string(type) + ".DAT";
        ASSERT_EQ(DownloadShot(5, name.c_str(), 0), 1);
        EXPECT_EQ(g_shotState.downloadCounters[kCheckErrors] + g_shotState.downloadCounters[kHeaderErrors], 0u);
        ExpectShotOnDisk(name, shot);
    }
}

TEST_F(UsbShotDownloadTest, ALiveShotKeepsThePlansTextsAndSkipsItsPlanBlock) {
    SimShot shot = testsupport::MakeSampleShot(1, testsupport::kClose);
    shot.plan = std::vector<std::uint8_t>(256, 0);
    WriteU16(shot.plan.data() + 2, 99);  // an open contact limit the plan must not take
    timer.instrument.operateShot = shot;
    ASSERT_EQ(CommInit(), 1);
    std::strcpy(g_testPlan.company, "Plan Company");
    g_testPlan.ctOpenLow = 1.5;

    // The operation: its block, then the shot follows at once; the first
    // byte of its first frame comes with the operation's reply.
    ASSERT_EQ(CommWrite("RMT\r", 4), 1);
    ASSERT_EQ(CommWrite("20000101F401F4", 14), 1);  // a CLOSE operation, the shot's type
    char start[2];
    ASSERT_EQ(CommRead(start, 2, -1), 1);
    ASSERT_EQ(std::string(start, 2), "01");

    ASSERT_EQ(DownloadShot(0, "TEMP001.DAT", 1), 1);
    EXPECT_STREQ(g_testPlan.company, "Plan Company");
    EXPECT_EQ(+g_testPlan.ctOpenLow, 1.5);
    // The header written at the start carries the computer's date; the shot's
    // own header follows it, before the channels.
    const std::string file = ReadWhole(folder / "TEMP001.DAT");
    ASSERT_GT(file.size(), 76u);
    EXPECT_EQ(file.substr(38 + 20, 8), "03/14/26");
    ExpectShotOnDisk("TEMP001.DAT", shot);
}

TEST_F(UsbShotDownloadTest, ALiveShotsEncoderTravelIsRescaledToThePlan) {
    const SimShot shot = testsupport::MakeSampleShot(1, testsupport::kClose);
    timer.instrument.operateShot = shot;
    ASSERT_EQ(CommInit(), 1);
    g_testPlan.encoderMode = 128;
    g_testPlan.unitSystem = kUnitsMetric;
    g_testPlan.encoderScale = 2.0 * 125.0 / 9000.0 / 0.393700787;  // factor 2 once in inches
    ASSERT_EQ(CommWrite("RMT\r20000101F401F4", 18), 1);
    char start[2];
    ASSERT_EQ(CommRead(start, 2, -1), 1);
    ASSERT_EQ(DownloadShot(0, "TEMP001.DAT", 1), 1);

    SimShot scaled = shot;
    for (testsupport::SimChannel& channel : scaled.channels) {
        if (channel.code != 28) continue;
        for (std::uint16_t& sample : channel.samples) sample = static_cast<std::uint16_t>(32768 + 2 * (sample - 32768));
    }
    ExpectShotOnDisk("TEMP001.DAT", scaled);
}

// A live encoder shot gives the travel the encoder turned through, with the
// encoder's distance per degree entered in an English plan (0.125 in. a
// degree: a 9-degree step moves 1.125 in., 225 counts at 200 counts an inch)
// and the plan then switched through the unit systems and back: the scale is
// converted with the plan's lengths, and the download reads it in the unit
// it is kept in. Within one count: the metric factors are the programs' own
// inexact ones, and the download truncates.
TEST_F(UsbShotDownloadTest, ALiveEncoderShotGivesTheTravelTurnedInEveryUnitSystem) {
    constexpr double kInchesPerDegree = 0.125;
    const double countsPerStep = testsupport::kEncoderDegreesPerStep * kInchesPerDegree * 200.0;
    const std::vector<std::vector<std::uint16_t>> switches = {
        {}, {kUnitsMetric}, {kUnitsDegrees}, {kUnitsMetric, kUnitsEnglish}, {kUnitsDegrees, kUnitsEnglish},
        {kUnitsMetric, kUnitsDegrees}, {kUnitsDegrees, kUnitsMetric, kUnitsEnglish}};
    ASSERT_EQ(CommInit(), 1);
    for (const int turns : {12, -12}) {
        for (const std::vector<std::uint16_t>& units : switches) {
            std::string trace = "turns " + std::to_string(turns) + ", English";
            g_testPlan.unitSystem = kUnitsEnglish;
            SetUnits();
            g_testPlan.encoderMode = 128;
            g_testPlan.encoderScale = kInchesPerDegree;
            for (const std::uint16_t unit : units) {
                const int previous = g_testPlan.unitSystem;
                g_testPlan.unitSystem = unit;
                SetUnits();
                ConvertUnits(previous);
                trace += " then " + std::to_string(unit);
            }
            SCOPED_TRACE(trace);
            const SimShot shot = testsupport::MakeEncoderShot(1, turns, testsupport::kClose);
            timer.instrument.operateShot = shot;
            ASSERT_EQ(CommWrite("RMT\r20000101F401F4", 18), 1);
            char start[2];
            ASSERT_EQ(CommRead(start, 2, -1), 1);
            ASSERT_EQ(DownloadShot(0, "TEMP001.DAT", 1), 1);

            ASSERT_EQ(LoadShotHeader(folder / "TEMP001.DAT"), 1);
            int travel = -1;
            for (int c = 0; c < g_shotState.channelCount; ++c) {
                if (g_shotState.channels[c].code == 28) travel = c;
            }
            ASSERT_GE(travel, 0);
            ASSERT_EQ(ReadShotChannel(travel, g_samples), 1);
            ASSERT_EQ(g_shotState.sampleCount, 400);
            for (int i = 0; i < g_shotState.sampleCount; ++i) {
                const double placed = 32768.0 + countsPerStep * testsupport::EncoderStepAt(i, turns);
                ASSERT_NEAR(ReadU16(g_samples + 2 * i), placed, 1.0) << "sample " << i;
            }
        }
    }
}

}  // namespace
