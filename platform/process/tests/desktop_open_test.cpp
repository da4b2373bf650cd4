// The desktop launcher's answer, with a fake xdg-open on PATH.

#include "platform/process/desktop_open.h"

#include <gtest/gtest.h>

#include "testsupport/common/fake_launcher.h"

namespace {

using platform::DesktopOpenResult;
using platform::OpenWithDesktopLauncher;

TEST(DesktopOpen, TheLaunchersExitStatusSaysWhetherTheFolderOpened) {
    const struct {
        const char* body;  // of the fake xdg-open; empty: none on PATH
        DesktopOpenResult result;
    } cases[] = {
        {"[ \"$1\" = '/data/my shots' ] || exit 9\nexit 0\n", DesktopOpenResult::Opened},
        {"exit 3\n", DesktopOpenResult::NotOpened},  // no program opens the folder
        {"", DesktopOpenResult::NoLauncher},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const testsupport::FakeLauncher launcher(c.body);
        EXPECT_EQ(OpenWithDesktopLauncher("/data/my shots", 60000), c.result);
    }
}

}  // namespace
