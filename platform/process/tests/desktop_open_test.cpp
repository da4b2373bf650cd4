// The desktop launcher's answer, with a fake xdg-open on PATH.

#include "platform/process/desktop_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "testsupport/common/temp_dir.h"

namespace {

using platform::DesktopOpenResult;
using platform::OpenWithDesktopLauncher;

// PATH set to one folder for the test's life.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& path) {
        if (const char* old = std::getenv("PATH")) old_ = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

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
        testsupport::TempDir dir;
        if (*c.body) {
            const std::string launcher = dir.WriteFile("xdg-open", std::string("#!/bin/sh\n") + c.body);
            chmod(launcher.c_str(), 0755);
        }
        ScopedPath path(dir.path());
        EXPECT_EQ(OpenWithDesktopLauncher("/data/my shots", 60000), c.result);
    }
}

}  // namespace
