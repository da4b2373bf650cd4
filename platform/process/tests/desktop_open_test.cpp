// The desktop launcher's answer, with a fake xdg-open on PATH.

#include "platform/process/desktop_open.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include "testsupport/common/fake_launcher.h"
#include "testsupport/common/temp_dir.h"

namespace {

using platform::DesktopLaunches;

// Polls until the launches are all reaped, for at most 20 s.
bool PollUntilDone(DesktopLaunches& launches) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (launches.Poll(); launches.Pending(); launches.Poll()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(DesktopOpen, TheLaunchersExitStatusSaysWhetherTheFolderOpened) {
    const struct {
        const char* body;  // of the fake xdg-open; empty: none on PATH
        bool started;
        bool told;  // whenNotOpened called
    } cases[] = {
        {"[ \"$1\" = '/data/my shots' ] || exit 9\nexit 0\n", true, false},
        {"exit 3\n", true, true},  // no program opens the folder
        {"kill -9 $$\n", true, true},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const testsupport::FakeLauncher launcher(c.body);
        DesktopLaunches launches;
        bool told = false;
        EXPECT_EQ(launches.Start("/data/my shots", [&] { told = true; }), c.started);
        ASSERT_TRUE(PollUntilDone(launches));
        EXPECT_EQ(told, c.told);
    }
}

// A launcher that takes long is not waited for; its failure is told when it
// comes, and the launcher is reaped (no zombie is left behind).
TEST(DesktopOpen, ALateFailureIsToldWhenItComesAndTheLauncherIsReaped) {
    testsupport::TempDir dir;
    const std::string pidFile = dir / "pid";
    const std::string go = dir / "go";
    const testsupport::FakeLauncher launcher(
        "echo $$ > '" + pidFile + "'\nwhile [ ! -e '" + go + "' ]; do sleep 0.01; done\nexit 3\n", true);
    DesktopLaunches launches;
    int told = 0;
    ASSERT_TRUE(launches.Start("/data", [&] { ++told; }));
    pid_t pid = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(std::ifstream(pidFile) >> pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(pid, 0);
    launches.Poll();
    EXPECT_TRUE(launches.Pending());
    EXPECT_EQ(told, 0) << "told before the launcher ended";

    std::ofstream(go) << "";
    ASSERT_TRUE(PollUntilDone(launches));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH) << "the launcher was not reaped";
}

}  // namespace
