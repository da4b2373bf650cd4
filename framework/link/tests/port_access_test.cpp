#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/link/hcDevice.h"
#include "framework/link/hcPortAccess.h"
#include "framework/link/hcSerialCom.h"
#include "platform/hid/fake_hid.h"
#include "platform/serial/serial_port.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/run_as_nobody.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/simulator/pty_pair.h"

namespace {

// A link over the serial port alone, with detection on: the lister offers
// only the port, and USB has no instrument.
struct OnePortLink {
    explicit OnePortLink(std::string onlyPort) : port(std::move(onlyPort)) {
        app.USBEnabled = 0;
        app.DeviceAutoDetect = 1;
        device.SetPortLister([this](std::vector<std::string>& ports) {
            ports = {port};
            return 1;
        });
    }

    const std::string port;
    platform::MemorySettingsStore store;
    platform::ScopedSettings useStore{store};
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend bus;
    platform::ScopedHid useBus{bus};
    testsupport::TitledApp app;
    hcDevice device;
};

// Set for the child run of the test below: the port it cannot open.
constexpr char kPortVariable[] = "HC_TEST_REFUSED_PORT";

// Detection over the one port, then the port opened directly: both say that
// permission was refused and what to do.
void CheckRefused(const std::string& port) {
    OnePortLink link(port);
    EXPECT_EQ(link.device.EnsureConnected(1), 0);
    const std::string refused = PortRefusedText({port});
    EXPECT_EQ(testsupport::ShownTexts(*link.ui),
              std::vector<std::string>{"Unable to detect a compatible device\r\r" + refused});
    EXPECT_NE(refused.find("Permission to open " + port + " was refused"), std::string::npos);
    EXPECT_NE(refused.find("dialout"), std::string::npos);
    EXPECT_NE(refused.find("udev rule"), std::string::npos);

    link.ui->shown.clear();
    CSerialCom com;
    com.SetDevicePath(port);
    com.SetBaudRate(115200);
    EXPECT_EQ(com.Open(1), 0);
    EXPECT_TRUE(IsAccessRefused(com.GetLastOpenError()));
    EXPECT_EQ(testsupport::ShownTexts(*link.ui),
              std::vector<std::string>{"Can't open com port for device " + port + " error=" +
                                       std::to_string(com.GetLastOpenError()) + "\r\r" + refused});
}

TEST(PortAccess, APortTheUserMayNotOpenIsNamedWithWhatToDo) {
    if (const char* port = std::getenv(kPortVariable)) {  // the child run
        CheckRefused(port);
        testsupport::EndChildRun();
    }
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(pty.SlavePath().c_str(), 0), 0);
        CheckRefused(pty.SlavePath());
        return;
    }
    // Root opens a device whatever its mode, so the check runs in a child
    // process as the user nobody, for whom root's terminal of mode 0600 is
    // unreadable.
    ASSERT_EQ(::chmod(pty.SlavePath().c_str(), 0600), 0);
    const int status = testsupport::RunTestAsNobody("PortAccess.APortTheUserMayNotOpenIsNamedWithWhatToDo",
                                                    std::string(kPortVariable) + "=" + pty.SlavePath());
    if (status == testsupport::kChildCannotRun) GTEST_SKIP() << "this test binary cannot be run as the user nobody here";
    EXPECT_EQ(status, testsupport::kChildPassed) << "the unprivileged run failed (its output is above)";
}

// Set for the child run of the test below: the port another program holds.
constexpr char kBusyPortVariable[] = "HC_TEST_BUSY_PORT";

// Detection over the one port, then the port chosen without detection: one
// box each, naming the port as in use.
void CheckBusy(const std::string& port) {
    OnePortLink link(port);
    const std::string busy = PortBusyText({port});
    EXPECT_NE(busy.find(port + " is in use by another program."), std::string::npos);
    EXPECT_EQ(link.device.EnsureConnected(1), 0);
    EXPECT_EQ(testsupport::ShownTexts(*link.ui), std::vector<std::string>{"Unable to detect a compatible device\r\r" + busy});

    link.ui->shown.clear();
    link.app.DeviceAutoDetect = 0;
    link.app.ComPort = 0;
    EXPECT_EQ(link.device.EnsureConnected(1), 0);
    EXPECT_EQ(testsupport::ShownTexts(*link.ui), std::vector<std::string>{"Can't open com port for device " + port + "\r\r" + busy});
}

TEST(PortAccess, APortAnotherProgramHoldsIsNamedAsInUse) {
    if (const char* port = std::getenv(kBusyPortVariable)) {  // the child run
        CheckBusy(port);
        testsupport::EndChildRun();
    }
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_EQ(::chmod(pty.SlavePath().c_str(), 0666), 0);
    // The holder opens the terminal for itself alone (TIOCEXCL), as this
    // program's own port does.
    platform::SerialPort holder;
    int error = 0;
    ASSERT_EQ(holder.Open(pty.SlavePath(), 115200, &error), platform::SerialPort::OpenResult::Ok) << error;
    if (::geteuid() != 0) {
        CheckBusy(pty.SlavePath());
        return;
    }
    // Root opens an exclusive terminal all the same, so the check runs in a
    // child process as the user nobody.
    const int status = testsupport::RunTestAsNobody("PortAccess.APortAnotherProgramHoldsIsNamedAsInUse",
                                                    std::string(kBusyPortVariable) + "=" + pty.SlavePath());
    if (status == testsupport::kChildCannotRun) GTEST_SKIP() << "this test binary cannot be run as the user nobody here";
    EXPECT_EQ(status, testsupport::kChildPassed) << "the unprivileged run failed (its output is above)";
}

// The chosen port's device went away (the instrument or its adapter
// unplugged): while nothing stands at its number in the list the messages
// name that port and say it is not there, never another port or
// permissions, and the title no longer names an instrument; once the list
// shows a device at that number (the instrument back as a new device), the
// next connection opens that one.
TEST(PortAccess, AChosenPortThatWentAwayIsNamedUntilTheListShowsAnotherAtItsNumber) {
    auto chosen = std::make_unique<testsupport::PtyPair>();
    ASSERT_TRUE(chosen->ok());
    const std::string gonePath = chosen->SlavePath();
    OnePortLink link(gonePath);
    link.app.DeviceAutoDetect = 0;
    link.app.ComPort = 0;
    link.app.title = "Ostaline        [Connected Device: KR-5100 G3]";
    EXPECT_EQ(link.device.Connect(0), 0) << "the terminal opens, but nothing answers on it";

    chosen.reset();  // unplugged: its device file goes
    ASSERT_NE(::access(gonePath.c_str(), F_OK), 0);
    std::vector<std::string> ports;
    link.device.SetPortLister([&ports](std::vector<std::string>& out) {
        out = ports;
        return 1;
    });
    const std::string gone = PortGoneText(gonePath);
    EXPECT_NE(gone.find(gonePath + " is not there"), std::string::npos);
    EXPECT_EQ(gone.find("ermission"), std::string::npos);
    EXPECT_EQ(link.device.EnsureConnected(1), 0);
    EXPECT_EQ(testsupport::ShownTexts(*link.ui),
              std::vector<std::string>{"Can't open com port for device " + gonePath + "\r\r" + gone});

    link.ui->shown.clear();
    link.app.DeviceAutoDetect = 1;
    EXPECT_EQ(link.device.EnsureConnected(1), 0);
    EXPECT_EQ(testsupport::ShownTexts(*link.ui),
              std::vector<std::string>{"Unable to detect a compatible device\r\r" + gone});
    EXPECT_EQ(link.app.title, "Ostaline");
    EXPECT_EQ(link.device.GetDeviceId(), "");

    testsupport::PtyPair back;
    ASSERT_TRUE(back.ok());
    ports = {back.SlavePath()};
    link.app.DeviceAutoDetect = 0;
    EXPECT_EQ(link.device.Connect(0), 0);
    EXPECT_EQ(back.Read(2, 1000), "B\r") << "the number opens what the list shows there now";
}

TEST(PortAccess, TheConnectedDeviceMarkComesOutOfTheTitle) {
    const std::string marked = AddConnectedDeviceMark("Ostaline - [Shot.dat]", "KR-3500");
    EXPECT_EQ(RemoveConnectedDeviceMark(marked), "Ostaline - [Shot.dat]");
    EXPECT_EQ(RemoveConnectedDeviceMark("Tickwell"), "Tickwell");
    EXPECT_EQ(RemoveConnectedDeviceMark("Tickwell        [Connected Device: KR5100] - x"), "Tickwell - x");
}

}  // namespace
