// The timer simulator program as the README has a user try Tickwell: started
// on its own, it announces its port, which Tickwell's port list offers; the
// link finds a timer there that identifies itself and lists its shots.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "framework/link/hcPortList.h"
#include "platform/process/process.h"
#include "testsupport/common/temp_dir.h"
#include "tickwell/records/protocol/twTimerDirectories.h"
#include "tickwell/records/protocol/twTimerIdentity.h"
#include "tickwell/records/tests/timer_fixture.h"

namespace {

// The user's runtime folder for the test's lifetime, where the simulator
// announces its port.
class ScopedRuntimeFolder {
public:
    ScopedRuntimeFolder() { ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1); }
    ~ScopedRuntimeFolder() { ::unsetenv("XDG_RUNTIME_DIR"); }

private:
    testsupport::TempDir folder_;
};

TEST_F(TimerFixture, TheSimulatorProgramIsListedAndAnswersAsATimer) {
    ScopedRuntimeFolder runtime;
    platform::ChildProcess simulator;
    ASSERT_TRUE(simulator.Start(HC_TIMER_SIM, {"hc_timer_sim"})) << simulator.error();
    std::vector<std::string> announced;
    for (int waited = 0; waited < 10000 && announced.empty(); waited += 10) {
        announced = ListAnnouncedPorts(AnnouncedPortsFolder());
        if (announced.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(announced.size(), 1u) << "the simulator announced no port";

    // The port is chosen as a user chooses it: its entry in the port list.
    std::vector<std::string> ports;
    ListSerialPortChoices(ports);
    ASSERT_FALSE(ports.empty());
    ASSERT_EQ(ports.back(), announced.front());
    g_systemConfig.usbEnabled = 0;
    g_systemConfig.comPort = static_cast<std::uint16_t>(ports.size() - 1);

    ASSERT_EQ(EnsureTimerAvailable(), 1);
    EXPECT_EQ(g_timerModel, "Chronatic");
    auto directory = std::make_unique<DeviceShotDirectory>();
    ASSERT_EQ(ReadShotDirectory(*directory), 1);
    EXPECT_EQ(directory->count, 3u) << "the simulator holds three shots";
    EXPECT_TRUE(Shown().empty());

    g_serialPort.Close();
    simulator.Terminate();
    EXPECT_TRUE(ListAnnouncedPorts(AnnouncedPortsFolder()).empty()) << "the announcement outlived the simulator";
}

}  // namespace
