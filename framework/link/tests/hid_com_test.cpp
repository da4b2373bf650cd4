#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/link/hcHidCom.h"
#include "platform/clock/clock.h"
#include "platform/hid/fake_hid.h"
#include "platform/uiservices/scripted_ui.h"

namespace {

using Events = std::vector<std::string>;

// A fake HID bus with one instrument on it and a fake clock, so the pauses
// between reports cost no real time.
class HidComTest : public ::testing::Test {
protected:
    HidComTest() : device(bus.AddDevice(CHidCom::kDefaultVendorId, 0x8005)) { hid.SetBackend(&bus); }

    std::string Written(std::size_t index) { return platform::HidReportData(device.writtenReports.at(index)); }

    platform::FakeClock clock{1000};
    platform::ScopedClock useClock{clock};
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend bus;
    platform::FakeHidDevice& device;
    CHidCom hid;
};

TEST(HidComOpen, FindsOnlyTheMakersProductRange) {
    struct Case {
        std::uint16_t vendor;
        std::uint16_t product;
        bool found;
    };
    const Case cases[] = {
        {CHidCom::kDefaultVendorId, 0x8000, false},
        {CHidCom::kDefaultVendorId, 0x8001, true},
        {CHidCom::kDefaultVendorId, 0x800F, true},
        {CHidCom::kDefaultVendorId, 0x8010, false},
        {0x1234, 0x8001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        platform::FakeHidBackend bus;
        bus.AddDevice(c.vendor, c.product);
        CHidCom hid;
        hid.SetBackend(&bus);
        EXPECT_EQ(hid.Open(), c.found);
    }
}

TEST(HidComOpen, VendorSettingAndSkippedDevices) {
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend bus;
    platform::ScopedHid useBus(bus);  // the port takes the backend in force at open
    CHidCom hid(0x4242);
    EXPECT_FALSE(hid.Open());  // nothing of the maker present
    EXPECT_EQ(hid.Write("B", 1), 0);
    EXPECT_TRUE(ui->shown.empty());

    platform::FakeHidDevice& locked = bus.AddDevice(0x4242, 0x8001);
    locked.canOpen = false;  // cannot be opened: counts as not matching
    platform::FakeHidDevice& second = bus.AddDevice(0x4242, 0x8002);
    EXPECT_TRUE(hid.Open());
    EXPECT_EQ(second.openCount, 1);
    EXPECT_TRUE(hid.Open());  // already open
    EXPECT_EQ(second.openCount, 1);
}

TEST_F(HidComTest, LongMessageGoesAsSixtyBytesAPauseAndTheRest) {
    std::string message(61, 'A');
    message.back() = 'Z';
    std::uint32_t start = clock.TickMs();
    ASSERT_EQ(hid.Write(message.data(), 61), 1);
    ASSERT_EQ(device.writtenReports.size(), 2u);
    for (const auto& report : device.writtenReports) {
        EXPECT_EQ(report.size(), static_cast<std::size_t>(CHidCom::kOutputReportLength));
        EXPECT_EQ(report[0], 0);  // report identifier
    }
    EXPECT_EQ(Written(0), std::string(60, 'A'));
    EXPECT_EQ(Written(1), "Z");
    EXPECT_GT(clock.TickMs() - start, 100u);  // the pause between the two reports
}

TEST_F(HidComTest, FailedWriteResendsTheWholeMessageAndGivesUpAfterThreeAttempts) {
    std::string message(61, 'A');
    message.back() = 'Z';
    device.onWrite = [&](const std::vector<std::uint8_t>&) {
        if (device.writtenReports.size() == 1) device.failWrites = 1;  // the second report fails once
    };
    ASSERT_EQ(hid.Write(message.data(), 61), 1);
    EXPECT_EQ(device.events, (Events{"write", "write failed", "write", "write"}));
    EXPECT_EQ(Written(1), std::string(60, 'A'));  // again from the first byte
    EXPECT_EQ(Written(2), "Z");

    device.events.clear();
    device.onWrite = nullptr;
    device.failWrites = 100;
    hid.SetPendingCommand("W");
    EXPECT_EQ(hid.Write("B", 1), 0);
    EXPECT_EQ(device.events, (Events{"write failed", "write failed", "write failed"}));
    EXPECT_FALSE(hid.IsOpen());  // closed: the next write looks for the device anew
    EXPECT_EQ(hid.GetPendingCommand(), "");
    device.failWrites = 0;
    EXPECT_EQ(hid.Write("B", 1), 1);
    EXPECT_EQ(device.openCount, 2);
}

TEST_F(HidComTest, PendingCommandIsWrittenOnceRightAfterTheReadAsksForAReport) {
    ASSERT_TRUE(hid.Open());
    device.onWrite = [&](const std::vector<std::uint8_t>& report) {
        if (platform::HidReportData(report) == "B") device.QueueInput("OK\r\n");
    };
    hid.SetPendingCommand("B");
    char line[32];
    ASSERT_EQ(hid.ReadLine(line, sizeof line, -1), 1);
    EXPECT_STREQ(line, "OK");
    EXPECT_EQ(device.events, (Events{"post", "write"}));  // the LF came from the same report

    // A read served from the bytes left over writes nothing; the next request does.
    device.events.clear();
    device.QueueInput("XY");
    char byte;
    ASSERT_EQ(hid.Read(&byte, 1), 1);
    hid.SetPendingCommand("W");
    ASSERT_EQ(hid.Read(&byte, 1), 1);
    EXPECT_EQ(byte, 'Y');
    EXPECT_EQ(device.events, (Events{"post"}));
    device.QueueInput("KR-5100\r\n");
    ASSERT_EQ(hid.ReadLine(line, sizeof line, 500), 1);
    EXPECT_STREQ(line, "KR-5100");
    EXPECT_EQ(device.events, (Events{"post", "post", "write"}));
    EXPECT_EQ(device.writtenReports.size(), 2u);
}

TEST_F(HidComTest, ReadFailures) {
    char buffer[8];
    EXPECT_EQ(hid.Read(buffer, 1, 500), 0);  // a closed port is not opened by a read
    EXPECT_EQ(hid.Read(buffer, 0, 500), 1);
    ASSERT_TRUE(hid.Open());

    device.inputReports.push_back(std::vector<std::uint8_t>(65, 0));  // a report without data
    EXPECT_EQ(hid.Read(buffer, 1, 500), 0);

    device.events.clear();
    EXPECT_EQ(hid.Read(buffer, 1, 300), 0);  // nothing comes: the request is cancelled
    EXPECT_EQ(device.events, (Events{"post", "cancel"}));

    int pumped = 0;
    ui->Post([&] {
        ++pumped;
        hid.SetCancel(1);
    });
    EXPECT_EQ(hid.Read(buffer, 1, 60000), 0);
    EXPECT_EQ(pumped, 1);
    hid.SetCancel(0);

    ui->Post([&] { hid.Close(); });  // a handler run during the wait closes the port
    EXPECT_EQ(hid.Read(buffer, 1, 60000), 0);
    ASSERT_TRUE(hid.Open());

    // A device that sends more than our report buffer: only what fits is taken.
    std::vector<std::uint8_t> huge(CHidCom::kReportBufferSize + 800, 'x');
    huge[0] = 0;
    device.inputReports.push_back(huge);
    ASSERT_EQ(hid.Read(buffer, 1, 500), 1);
    EXPECT_EQ(hid.BytesWaiting(), CHidCom::kReportBufferSize - 2);
    hid.PurgeInput();

    device.QueueInput("AB\rC");  // a line read drops the byte after the CR, whatever it is
    ASSERT_EQ(hid.ReadLine(buffer, sizeof buffer, 500), 1);
    EXPECT_STREQ(buffer, "AB");
    EXPECT_EQ(hid.BytesWaiting(), 0);
    device.QueueInput("TOOLONG\r\n");
    EXPECT_EQ(hid.ReadLine(buffer, 5, 500), 0);
    EXPECT_STREQ(buffer, "TOOL");
}

TEST_F(HidComTest, PollingQueuesEveryArrivedReportAndDrainingDropsThem) {
    EXPECT_EQ(hid.PollInput(), 0);  // closed
    ASSERT_TRUE(hid.Open());
    EXPECT_EQ(hid.PollInput(), 0);
    device.QueueInput("=09\r");
    device.QueueInput("AB");
    device.inputReports.push_back(std::vector<std::uint8_t>(65, 0));  // a report without data
    device.QueueInput("CD");
    EXPECT_EQ(hid.PollInput(), 8);
    EXPECT_TRUE(device.inputReports.empty());
    char buffer[8] = {};
    ASSERT_EQ(hid.Read(buffer, 6, 0), 1);
    EXPECT_EQ(std::string(buffer, 6), "=09\rAB");
    EXPECT_EQ(hid.BytesWaiting(), 2);

    device.QueueInput("OK\r\n");
    hid.DrainInput();
    EXPECT_EQ(hid.BytesWaiting(), 0);
    EXPECT_TRUE(device.inputReports.empty());
    EXPECT_EQ(hid.PollInput(), 0);
}

// Binary records pass whole, zero bytes and all; only the padding after the
// last record of an answer is dropped. Text keeps its run of non-zero bytes.
TEST_F(HidComTest, BinaryRecordsKeepTheirZeroBytes) {
    ASSERT_TRUE(hid.Open());
    hid.SetRecordBytes(5);
    const std::string records = std::string("1=\x80\x00\r", 5) + std::string("3=\x00\xFF\x00", 5);
    device.QueueInput(records);  // the second ends in a zero byte
    // A full report whose last record goes on in the next, there only a zero byte.
    device.QueueInput(std::string(60, 'a') + std::string("2=\x81\x00", 4));
    device.QueueInput(std::string(1, '\0'));
    ASSERT_EQ(hid.PollInput(), 10 + 64 + 1);
    char buffer[128] = {};
    ASSERT_EQ(hid.Read(buffer, 10, 0), 1);
    EXPECT_EQ(std::string(buffer, 10), records);
    ASSERT_EQ(hid.Read(buffer, 65, 0), 1);
    EXPECT_EQ(std::string(buffer + 60, 5), std::string("2=\x81\x00\x00", 5));

    hid.SetRecordBytes(0);
    device.QueueInput(records);
    EXPECT_EQ(hid.PollInput(), 3);  // "1=" and 0x80, up to the first zero byte
}

TEST_F(HidComTest, ReadUntilDoneCountsDataBytesNotPadding) {
    ASSERT_TRUE(hid.Open());
    // A full report: capacity 4 takes the first four, the rest stays for later reads.
    device.QueueInput(std::string(64, 'h'));
    char buffer[128] = {};
    unsigned got = 0;
    ASSERT_EQ(hid.ReadUntilDone(buffer, 4, &got), 1);
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(hid.BytesWaiting(), 60);
    hid.PurgeInput();

    // A one-byte answer: its padding is never handed out, so the next answer
    // comes from the instrument's next report.
    device.QueueInput("G");
    ASSERT_EQ(hid.ReadUntilDone(buffer, 1, &got), 1);
    EXPECT_EQ(std::string(buffer, got), "G");
    EXPECT_EQ(hid.BytesWaiting(), 0);
    device.QueueInput("OK");
    ASSERT_EQ(hid.ReadUntilDone(buffer, 2, &got), 1);
    EXPECT_EQ(std::string(buffer, got), "OK");

    // Waiting for more than came is a time-out: a failure, bytes kept, port closed.
    device.QueueInput("G");
    EXPECT_EQ(hid.ReadUntilDone(buffer, 4, &got), 0);
    EXPECT_EQ(std::string(buffer, got), "G");
    EXPECT_FALSE(hid.IsOpen());
}

TEST_F(HidComTest, ReadUntilDoneStopsAfterTheEndMarker) {
    std::string listing = "#1\r\nTESTS=2\r\n" + std::string(50, 'x') + "\r\nDONE\r\nAFTER";
    device.QueueInput(listing);  // the marker spans two reports
    char buffer[256] = {};
    unsigned got = 0;
    ASSERT_EQ(hid.ReadUntilDone(buffer, sizeof buffer, &got), 1);
    EXPECT_EQ(std::string(buffer, got), listing.substr(0, listing.size() - 5));
    EXPECT_TRUE(device.inputReports.empty());
}

}  // namespace
