// The port list: announced pseudo-terminals come after the system's devices,
// only while their announcing process lives and the path is a device.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "framework/link/hcPortList.h"
#include "framework/link/hcSerialCom.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/simulator/pty_pair.h"

namespace {

TEST(PortList, AnnouncedPortsCountWhileTheirProcessLivesAndTheyAreDevices) {
    testsupport::TempDir dir;
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const std::string me = std::to_string(::getpid());
    dir.WriteFile(me + ".port", pty.SlavePath() + "\n");
    dir.WriteFile(me + "0.port", "/dev/null\n");         // a device, but no live process of that id
    dir.WriteFile("notes.port", pty.SlavePath() + "\n");  // not named by a process
    dir.WriteFile("1.port", dir.path() + "\n");           // init lives, but a folder is no device
    EXPECT_EQ(ListAnnouncedPorts(dir.path()), std::vector<std::string>{pty.SlavePath()});
    EXPECT_TRUE(ListAnnouncedPorts(dir / "missing").empty());
    EXPECT_TRUE(ListAnnouncedPorts("").empty());
}

TEST(PortList, AnAnnouncementLastsAsLongAsItsObjectAndFollowsTheSystemsPorts) {
    testsupport::TempDir runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    std::vector<std::string> before;
    CSerialCom::ListComPorts(before);
    {
        hcPortAnnouncement announcement(AnnouncedPortsFolder(), pty.SlavePath());
        ASSERT_TRUE(announcement.ok());
        EXPECT_EQ(AnnouncedPortsFolder(), runtime / "Halcyra-inc/ports");
        EXPECT_EQ(std::filesystem::status(AnnouncedPortsFolder()).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
        std::vector<std::string> ports;
        CSerialCom::ListComPorts(ports);
        std::vector<std::string> expected = before;
        expected.push_back(pty.SlavePath());
        EXPECT_EQ(ports, expected);

        // The stored port number of that entry opens the pseudo-terminal.
        CSerialCom com;
        com.SetPortNumber(static_cast<int>(ports.size()));
        EXPECT_EQ(com.Open(0), 1);
    }
    std::vector<std::string> after;
    CSerialCom::ListComPorts(after);
    EXPECT_EQ(after, before);
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
