// The framed shot download against the instrument simulator, over a
// pseudo-terminal and through the fake HID backend: each mode gives a shot
// file that reloads with the simulator's samples; refused frames are sent
// again; a download that cannot finish leaves no shot file.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/common/full_folder.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/simulator/frame_builder.h"

namespace {

using testsupport::InstrumentSimulator;
using testsupport::LinkTransport;
using testsupport::ShownTexts;
using testsupport::SimShot;
using testsupport::SimulatedLink;

constexpr char kCommunicationError[] = "Communication error with device";

InstrumentSimulator WithShots() {
    InstrumentSimulator sim;
    sim.shots.push_back(testsupport::MakeSampleShot(7, testsupport::kOpenCloseOpen));
    sim.lastShot = testsupport::MakeSampleShot(9, testsupport::kClose);
    return sim;
}

// Loads the shot file and compares every channel with the simulator's shot.
void ExpectShotFile(const std::string& path, const SimShot& expected) {
    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadShotHeader(path), 1);
    ASSERT_EQ(+loaded->shot.channelCount, static_cast<int>(expected.channels.size()));
    EXPECT_EQ(+loaded->shot.shotType, expected.header.testType);
    for (int row = 0; row < loaded->shot.channelCount; ++row) {
        const auto& channel = expected.channels[static_cast<std::size_t>(row)];
        ASSERT_EQ(+loaded->shot.channels[row].code, channel.code);
        ASSERT_EQ(loaded->LoadChannel(row, loaded->samples.data()), 1);
        ASSERT_GE(+loaded->shot.sampleCount, static_cast<int>(channel.samples.size()));
        const bool wide = IsWideChannel(channel.code);
        for (std::size_t i = 0; i < channel.samples.size(); ++i) {
            const int sample = wide ? GetSample16(loaded->samples.data(), i) : loaded->samples[i];
            ASSERT_EQ(sample, channel.samples[i]) << "code " << int(channel.code) << " sample " << i;
        }
    }
}

class ShotDownload : public testing::TestWithParam<LinkTransport> {
protected:
    void SetUp() override { link_.Attach(device_); }

    // The operate exchange up to the shot: "RMT\r", the operate block, and
    // the two-character answer whose second character starts the first frame.
    void Operate() {
        ASSERT_EQ(device_.EnsureConnected(1), 1);
        ASSERT_EQ(device_.SendBytes("RMT\r", 4), 1);
        ASSERT_EQ(device_.SendBytes("0102030405060F", 14), 1);
        char answer[2] = {};
        const int read = device_.UsesUsb() ? device_.UsbPort().Read(answer, 2, 5000)
                                           : device_.SerialPort().Read(answer, 2, 5000);
        ASSERT_EQ(read, 1);
        ASSERT_EQ(std::string(answer, 2), "01");
    }

    SimulatedLink link_{GetParam(), WithShots()};
    ostaDevice device_;
    testsupport::TempDir dir_;
    std::unique_ptr<ostaGlobals> record_ = std::make_unique<ostaGlobals>();
};

TEST_P(ShotDownload, StoredTestGivesTheShotWithTheInstrumentsHeaderAndTexts) {
    const std::string path = dir_ / "stored.dat";
    ASSERT_EQ(device_.DownloadTest(path, 7), 1);
    EXPECT_TRUE(link_.ui->shown.empty());
    const SimShot shot = testsupport::MakeSampleShot(7, testsupport::kOpenCloseOpen);
    ExpectShotFile(path, shot);
    EXPECT_FALSE(testsupport::TemporaryLeftBeside(path));

    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadShotHeader(path), 1);
    EXPECT_STREQ(loaded->shot.date, "03/14/26");
    EXPECT_STREQ(loaded->plan.circuit, "Bay 7");
    EXPECT_EQ(+loaded->plan.deviceSeriesShot, 1u);  // the simulator is a G3 model
    EXPECT_EQ(link_.With([](InstrumentSimulator& s) { return s.commands.back(); }), "007");
}

TEST_P(ShotDownload, LiveShotAfterAnOperation) {
    Operate();
    const std::string path = dir_ / "live.dat";
    ASSERT_EQ(record_->DownloadShot(0, path, 1, device_), 1);
    EXPECT_TRUE(link_.ui->shown.empty());
    // The stored O-C-O shot, recorded as the block 01 02 03 0405 060F asks:
    // C-O, delays 1029 and 1551 ms, rate flags 0x01.
    SimShot recorded = testsupport::MakeSampleShot(7, testsupport::kOpenCloseOpen);
    recorded.header.testType = testsupport::kCloseOpen;
    ExpectShotFile(path, recorded);
    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadShotHeader(path), 1);
    EXPECT_EQ(+loaded->plan.delay1, 1029);
    EXPECT_EQ(+loaded->plan.delay2, 1551);
    EXPECT_EQ(+loaded->plan.rateFlags, 0x01);
}

TEST_P(ShotDownload, ShotSentAgainOnRequest) {
    ASSERT_EQ(device_.EnsureConnected(1), 1);
    ASSERT_EQ(device_.SendBytes("RTR\r", 4), 1);
    std::string line;
    ASSERT_EQ(device_.ReadLine(line), 1);
    ASSERT_NE(line.find("to Transmit"), std::string::npos);
    const std::string path = dir_ / "resent.dat";
    ASSERT_EQ(record_->DownloadShot(0, path, 2, device_), 1);
    ExpectShotFile(path, testsupport::MakeSampleShot(9, testsupport::kClose));
}

TEST_P(ShotDownload, ABadCheckByteIsRefusedAndTheResentFrameTaken) {
    link_.With([](InstrumentSimulator& s) { return s.faults.badCheckFrames = 3; });
    ASSERT_EQ(device_.EnsureConnected(1), 1);
    const std::string path = dir_ / "retried.dat";
    ASSERT_EQ(record_->DownloadShot(7, path, 0, device_), 1);
    EXPECT_EQ(+record_->shot.downloadCounters[2], 3u);
    EXPECT_EQ(+record_->shot.downloadCounters[3], 0u);
    EXPECT_EQ(link_.With([](InstrumentSimulator& s) { return s.naks; }), 6);
    ExpectShotFile(path, testsupport::MakeSampleShot(7, testsupport::kOpenCloseOpen));
}

TEST_P(ShotDownload, EightFailuresEndTheDownloadAndKeepTheOldFile) {
    link_.With([](InstrumentSimulator& s) { return s.faults.badCheckFrames = 8; });
    const std::string path = dir_.WriteFile("kept.dat", "an earlier shot");
    ASSERT_EQ(device_.EnsureConnected(1), 1);
    EXPECT_EQ(record_->DownloadShot(7, path, 0, device_), 0);
    EXPECT_EQ(ShownTexts(*link_.ui), std::vector<std::string>{kCommunicationError});
    EXPECT_EQ(+record_->shot.downloadCounters[2], 8u);
    EXPECT_EQ(testsupport::ReadFile(path), "an earlier shot");
    EXPECT_FALSE(testsupport::TemporaryLeftBeside(path));
}

TEST_P(ShotDownload, AFullDiskIsToldWithItsCause) {
    testsupport::FullFolder full;
    if (!full.ok()) GTEST_SKIP() << full.reason();
    const std::string path = full / "full.dat";
    ASSERT_EQ(device_.EnsureConnected(1), 1);
    EXPECT_EQ(record_->DownloadShot(7, path, 0, device_), 0);
    EXPECT_EQ(ShownTexts(*link_.ui),
              std::vector<std::string>{"Unable to write shot file " + path + "\r\rNo space left on device"});
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(testsupport::TemporaryLeftBeside(path));
}

// Channels whose data, coded plainly, would make a data frame of two bytes
// ending in ':' (the shape of a channel start), with and without word runs:
// each stored sample is the one served, and no channel is added or lost.
TEST_P(ShotDownload, ChannelsEndingInAColonKeepTheirSamples) {
    ASSERT_EQ(device_.EnsureConnected(1), 1);
    for (const std::uint8_t type : {testsupport::kOpen, testsupport::kSlowClose}) {
        const SimShot shot = testsupport::MakeColonTailShot(11, type);
        link_.With([&](InstrumentSimulator& s) { s.shots = {shot}; });
        const std::string path = dir_ / ("colon" + std::to_string(type) + ".dat");
        ASSERT_EQ(device_.DownloadTest(path, 11), 1);
        EXPECT_TRUE(link_.ui->shown.empty());
        ExpectShotFile(path, shot);
    }
}

INSTANTIATE_TEST_SUITE_P(Link, ShotDownload, testing::Values(LinkTransport::Serial, LinkTransport::Usb),
                         [](const auto& info) { return info.param == LinkTransport::Usb ? "Usb" : "Serial"; });

// A frame with a bad start is refused after its first six bytes; the rest of
// it, still in the reports, must not be read as the start of its resending.
TEST(ShotDownloadUsb, TheRestOfARefusedFrameIsDroppedBeforeItComesAgain) {
    SimulatedLink link(LinkTransport::Usb, WithShots());
    ostaDevice device;
    link.Attach(device);
    platform::FakeHidDevice& usb = *link.UsbDevice();
    auto answer = usb.onWrite;
    bool corrupted = false;
    usb.onWrite = [answer, &usb, &corrupted](const std::vector<std::uint8_t>& report) {
        const std::size_t before = usb.inputReports.size();
        answer(report);
        for (std::size_t i = before; i < usb.inputReports.size() && !corrupted; ++i) {
            std::vector<std::uint8_t>& input = usb.inputReports[i];
            if (std::string(input.begin() + 1, input.begin() + 5) == "01FF") {
                input[2] = '2';  // the first frame starts 02 FF
                corrupted = true;
            }
        }
    };
    ASSERT_EQ(device.EnsureConnected(1), 1);
    testsupport::TempDir dir;
    auto record = std::make_unique<ostaGlobals>();
    ASSERT_EQ(record->DownloadShot(7, dir / "resynced.dat", 0, device), 1);
    EXPECT_TRUE(corrupted);
    EXPECT_EQ(+record->shot.downloadCounters[3], 1u);
    ExpectShotFile(dir / "resynced.dat", testsupport::MakeSampleShot(7, testsupport::kOpenCloseOpen));
}

TEST(ShotDownloadUsb, ALinkCutMidShotIsToldOnce) {
    SimulatedLink link(LinkTransport::Usb, WithShots());
    ostaDevice device;
    link.Attach(device);
    ASSERT_EQ(device.EnsureConnected(1), 1);
    link.With([](InstrumentSimulator& s) { return s.faults.cutAfterBytes = 1000; });
    testsupport::TempDir dir;
    auto record = std::make_unique<ostaGlobals>();
    EXPECT_EQ(record->DownloadShot(7, dir / "cut.dat", 0, device), 0);
    EXPECT_EQ(ShownTexts(*link.ui), std::vector<std::string>{"Can't send data to device"});
    EXPECT_FALSE(std::filesystem::exists(dir / "cut.dat"));
}

// Shots whose frames are good but do not make a shot file.
TEST(ShotDownloadRefusal, ShotsThatDoNotFitAreRefused) {
    auto channelsOf = [](int count, std::size_t samples) {
        SimShot shot = testsupport::MakeSampleShot(1);
        shot.channels.assign(static_cast<std::size_t>(count), testsupport::SimChannel{1, {}});
        for (auto& channel : shot.channels) channel.samples.assign(samples, 0);
        return shot;
    };
    struct Case {
        const char* what;
        SimShot shot;
    };
    const std::vector<Case> cases = {
        {"41 channels", channelsOf(41, 10)},
        {"an end before any channel", channelsOf(0, 0)},
        {"a channel past the sample buffer", channelsOf(1, kChannelBufferSize + 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstrumentSimulator sim;
        sim.shots.push_back(c.shot);
        SimulatedLink link(LinkTransport::Usb, sim);
        ostaDevice device;
        link.Attach(device);
        testsupport::TempDir dir;
        EXPECT_EQ(device.DownloadTest(dir / "refused.dat", 1), 0);
        EXPECT_EQ(ShownTexts(*link.ui), std::vector<std::string>{kCommunicationError});
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

// A shot of a type the program does not know is refused with its number and
// leaves no file: a .dat of that type could not be opened again.
TEST(ShotDownloadRefusal, AShotOfAnUnknownTypeIsRefused) {
    InstrumentSimulator sim;
    sim.shots.push_back(testsupport::MakeSampleShot(1, 7));
    SimulatedLink link(LinkTransport::Usb, sim);
    ostaDevice device;
    link.Attach(device);
    testsupport::TempDir dir;
    EXPECT_EQ(device.DownloadTest(dir / "odd.dat", 1), 0);
    EXPECT_EQ(ShownTexts(*link.ui),
              std::vector<std::string>{
                  "The device sent shot type 7, which this program does not know; the shot was not saved"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A stored test whose first section is a channel: with no header written
// yet, the channel would lie where the header belongs.
TEST(ShotDownloadRefusal, AChannelBeforeTheHeaderIsRefused) {
    SimulatedLink link(LinkTransport::Usb);  // holds no test: the stream below is the answer
    ostaDevice device;
    link.Attach(device);
    const std::vector<std::uint8_t> samples = {5, 6};
    link.UsbDevice()->QueueInput(testsupport::ToHexText(testsupport::BuildControlFrame(1)) +
                                 testsupport::ToHexText(testsupport::BuildDataFrame(samples)) +
                                 testsupport::ToHexText(testsupport::BuildControlFrame(testsupport::kEndOfShot)));
    testsupport::TempDir dir;
    auto record = std::make_unique<ostaGlobals>();
    EXPECT_EQ(record->DownloadShot(1, dir / "refused.dat", 0, device), 0);
    EXPECT_EQ(ShownTexts(*link.ui), std::vector<std::string>{kCommunicationError});
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
