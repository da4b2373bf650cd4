/*
 * Tests hcDevice connecting, identifying, listing the directory and detecting its port against a
 * simulated instrument, over both serial and USB. Each test builds a SimulatedLink and attaches
 * the device. It then sets app settings such as DeviceSlowSerial, USBVendorId or DeviceAutoDetect
 * and calls Connect, GetDirectory or EnsureConnected. Finally it checks the device ID, window
 * title, shown messages and stored settings. Here Connect(0) fails without a message box, while
 * Connect(1) shows text such as kNotAvailable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/link/hcDevice.h"
#include "framework/link/hcDeviceDetectJob.h"
#include "testsupport/link/simulated_link.h"

namespace {

using testsupport::InstrumentSimulator;
using testsupport::LinkTransport;
using testsupport::ShownTexts;
using testsupport::SimulatedLink;

// The text expected whenever a connect with messages on finds no usable instrument; the two CRs
// separate its two parts.
constexpr char kNotAvailable[] =
    "Device not available\r\rFor Chronat-G2, KR3100/5100-G3 always disable USB and select COM port";

// A model hook that takes only identifications holding "KR-".
class KrOnlyDevice : public hcDevice {
public:
    // Returning nonzero only for IDs containing "KR-" lets tests check that the model hook, not
    // the link, refuses an instrument.
    int IsCompatible(const std::string& identification) override {
        return identification.find("KR-") != std::string::npos;
    }
};

InstrumentSimulator Identifying(const std::string& identification) {
    InstrumentSimulator sim;
    sim.identification = identification;
    return sim;
}

class DeviceOverTransport : public testing::TestWithParam<LinkTransport> {};

TEST_P(DeviceOverTransport, ConnectIdentifiesMarksTheTitleOnceAndTheModelHookDecides) {
    SimulatedLink link(GetParam(), Identifying("KR-5100 G3"));
    KrOnlyDevice device;
    link.Attach(device);
    // With DeviceSlowSerial set, the serial case is expected to end at 19200 below.
    link.app.DeviceSlowSerial = 1;

    ASSERT_EQ(device.Connect(1), 1);
    EXPECT_EQ(device.GetDeviceId(), "KR-5100 G3");
    // The serial rate found stays for later connections; USB leaves it unknown.
    EXPECT_EQ(device.SerialPort().GetBaudRate(), GetParam() == LinkTransport::Serial ? 19200 : 0);
    EXPECT_EQ(link.app.title, "Ostaline        [Connected Device: KR-5100 G3]");
    // One connection sends exactly the commands B and W, in that order.
    EXPECT_EQ(link.With([](InstrumentSimulator& s) { return s.commands; }), (std::vector<std::string>{"B", "W"}));

    // Another instrument answers: the title names the one in use.
    link.With([](InstrumentSimulator& s) { return s.identification = "KR-3500"; });
    ASSERT_EQ(device.Connect(1), 1);
    EXPECT_EQ(device.GetDeviceId(), "KR-3500");
    EXPECT_EQ(link.app.title, "Ostaline        [Connected Device: KR-3500]");

    // A refused model fails on both transports: after "Device not available"
    // neither the device ID nor the title names an instrument.
    link.With([](InstrumentSimulator& s) { return s.identification = testsupport::kSimUnsupportedModel; });
    // A refused model clears the device ID and the title mark that the earlier connections set.
    EXPECT_EQ(device.Connect(1), 0);
    EXPECT_EQ(device.GetDeviceId(), "");
    EXPECT_EQ(link.app.title, "Ostaline");
    EXPECT_EQ(ShownTexts(*link.ui), std::vector<std::string>{kNotAvailable});
}

TEST(DeviceOverUsb, AnInstrumentSilentOnTheVersionIsConnectedAndARefusedOneNot) {
    SimulatedLink link(LinkTransport::Usb, Identifying("KR-5100 G3"));
    KrOnlyDevice device;
    link.Attach(device);
    // The instrument hears the version command and says nothing.
    platform::FakeHidDevice& usb = *link.UsbDevice();
    auto answer = usb.onWrite;
    // The wrapper drops every report whose data starts with W, so the instrument answers B but
    // never the version command.
    usb.onWrite = [answer](const std::vector<std::uint8_t>& report) {
        if (platform::HidReportData(report).rfind("W", 0) != 0) answer(report);
    };
    // A missing version answer still connects, quietly, with an empty device ID.
    EXPECT_EQ(device.Connect(1), 1);
    EXPECT_TRUE(link.ui->shown.empty());
    EXPECT_EQ(device.GetDeviceId(), "");

    // Answering with a model the hook refuses is no connection.
    usb.onWrite = answer;
    link.With([](InstrumentSimulator& s) { return s.identification = testsupport::kSimUnsupportedModel; });
    EXPECT_EQ(device.Connect(1), 0);
    EXPECT_EQ(ShownTexts(*link.ui), std::vector<std::string>{kNotAvailable});
}

TEST(DeviceOverUsb, TheVendorSettingChoosesTheInstrument) {
    SimulatedLink link(LinkTransport::Usb, Identifying("KR-5100 G3"));
    KrOnlyDevice device;
    link.Attach(device);
    link.app.USBVendorId = 0x1234;  // the simulated instrument keeps the default identifier
    // A vendor ID other than the device's finds no instrument; restoring kDefaultUsbVendorId finds
    // it again.
    EXPECT_EQ(device.Connect(0), 0);
    link.app.USBVendorId = kDefaultUsbVendorId;
    EXPECT_EQ(device.Connect(0), 1);
}

TEST_P(DeviceOverTransport, SilentInstrumentFailsQuietlyOrWithTheMessage) {
    InstrumentSimulator sim;
    sim.faults.silent = true;
    SimulatedLink link(GetParam(), sim);
    hcDevice device;
    link.Attach(device);
    link.app.DeviceSlowSerial = 1;

    EXPECT_EQ(device.Connect(0), 0);
    EXPECT_TRUE(link.ui->shown.empty());
    EXPECT_EQ(device.GetDeviceId(), "");
    EXPECT_EQ(device.SerialPort().GetBaudRate(), 0);  // the rate search starts again next time

    // With messages on, the text depends on the transport: USB gives kNotAvailable, serial gives
    // the auto-detect message.
    EXPECT_EQ(device.Connect(1), 0);
    const std::string expected = GetParam() == LinkTransport::Usb
                                     ? kNotAvailable
                                     : "Unable to auto-detect baud rate, or device is not available";
    EXPECT_EQ(ShownTexts(*link.ui), std::vector<std::string>{expected});
}

TEST_P(DeviceOverTransport, GenericDirectoryParsesIntoRecords) {
    InstrumentSimulator sim;
    // Shots numbered 3 and 12 become two records in that order, and the second shot's company text
    // is carried into its entry.
    sim.shots.push_back(testsupport::MakeSampleShot(3));
    sim.shots.push_back(testsupport::MakeSampleShot(12));
    sim.shots[1].header.texts[testsupport::kCompany] = "Northern Grid";
    SimulatedLink link(GetParam(), sim);
    hcDevice device;
    link.Attach(device);

    ASSERT_EQ(device.GetDirectory(), 1);
    ASSERT_EQ(device.GetRecordCount(), 2);
    const hcDirEntry* entries = device.GetDirectoryEntries();
    EXPECT_EQ(entries[0].recordNumber, 3);
    EXPECT_EQ(entries[1].recordNumber, 12);
    EXPECT_STREQ(entries[1].company, "Northern Grid");
    EXPECT_EQ(entries[1].tests, 1);
    // Only the date's third character, a slash, is checked, so the test does not depend on the
    // sample shot's actual date.
    EXPECT_EQ(std::string(entries[1].date).substr(2, 1), "/");
}

// Connecting and listing the directory show the wait cursor once each, also
// when they fail, and take it away again.
TEST_P(DeviceOverTransport, ConnectAndDirectoryRunUnderTheWaitCursor) {
    InstrumentSimulator sim;
    sim.shots.push_back(testsupport::MakeSampleShot(3));
    SimulatedLink link(GetParam(), sim);
    hcDevice device;
    link.Attach(device);
    EXPECT_EQ(device.Connect(1), 1);
    EXPECT_EQ(link.ui->waitCursorsShown, 1);
    EXPECT_EQ(device.GetDirectory(), 1);
    // Listing may show the cursor more than once, hence at least 2; depth 0 means every show was
    // matched by a hide.
    EXPECT_GE(link.ui->waitCursorsShown, 2);
    EXPECT_EQ(link.ui->waitCursorDepth, 0);
    // The instrument goes silent so the next connect fails, which checks that the cursor is also
    // removed on failure.
    link.With([](InstrumentSimulator& s) { return s.faults.silent = true; });
    device.Disconnect();
    const int before = link.ui->waitCursorsShown;
    EXPECT_EQ(device.Connect(0), 0);
    EXPECT_EQ(link.ui->waitCursorsShown, before + 1);
    EXPECT_EQ(link.ui->waitCursorDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(Link, DeviceOverTransport, testing::Values(LinkTransport::Serial, LinkTransport::Usb),
                         [](const auto& info) { return info.param == LinkTransport::Usb ? "Usb" : "Serial"; });

TEST(DeviceDetection, FindsTheSerialInstrumentOnItsPortAndStoresIt) {
    SimulatedLink link(LinkTransport::Serial);
    hcDevice device;
    link.Attach(device);
    link.app.DeviceAutoDetect = 1;
    link.app.ComPort = 0;  // the missing device: the quiet first try fails
    std::vector<std::string> portsShown;
    // The runner runs hcDeviceDetectJob synchronously and records each run's port message, so the
    // vector counts how often detection ran.
    device.SetDetectionRunner([&](hcDevice& d) {
        hcDeviceDetectJob job(d);
        job.Run();
        portsShown.push_back(job.TickMessage());
    });

    // Detection ends on port 1 with USB off, stores both in the Settings section, and shows no
    // message box.
    ASSERT_EQ(device.EnsureConnected(1), 1);
    EXPECT_EQ(device.IsDetected(), 1);
    EXPECT_EQ(link.app.USBEnabled, 0);
    EXPECT_EQ(link.app.ComPort, 1);
    EXPECT_EQ(link.store.GetInt("Settings", "ComPort", -1), 1);
    EXPECT_EQ(link.store.GetInt("Settings", "USBEnabled", -1), 0);
    EXPECT_EQ(portsShown, std::vector<std::string>{"Searching for Device on " + link.SerialPath() + " ..."});
    EXPECT_TRUE(link.ui->shown.empty());

    // Once detected, the link only connects again.
    ASSERT_EQ(device.EnsureConnected(1), 1);
    // Still one port message: the second EnsureConnected did not run detection.
    EXPECT_EQ(portsShown.size(), 1u);
}

TEST(DeviceDetection, FindsTheUsbInstrumentFirst) {
    SimulatedLink link(LinkTransport::Usb);
    hcDevice device;
    link.Attach(device);
    link.app.USBEnabled = 0;
    link.app.DeviceAutoDetect = 1;

    // With the instrument on USB, detection turns USBEnabled on and stores it, though it started
    // at 0.
    ASSERT_EQ(device.EnsureConnected(1), 1);
    EXPECT_EQ(device.GetPortName(), "USB");
    EXPECT_EQ(link.app.USBEnabled, 1);
    EXPECT_EQ(link.store.GetInt("Settings", "USBEnabled", -1), 1);
}

TEST(DeviceDetection, NothingAnsweringLeavesUsbOffAndSaysSo) {
    SimulatedLink link(LinkTransport::Serial, Identifying(testsupport::kSimUnsupportedModel));
    KrOnlyDevice device;
    link.Attach(device);
    link.app.DeviceAutoDetect = 1;

    // The serial instrument answers with a model the hook refuses, so detection fails, USBEnabled
    // stays 0 and no ComPort is stored.
    EXPECT_EQ(device.EnsureConnected(1), 0);
    EXPECT_EQ(device.IsDetected(), 0);
    EXPECT_EQ(link.app.USBEnabled, 0);
    EXPECT_EQ(ShownTexts(*link.ui), std::vector<std::string>{"Unable to detect a compatible device"});
    EXPECT_FALSE(link.store.HasEntry("Settings", "ComPort"));
}

}  // namespace
