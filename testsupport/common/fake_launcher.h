#pragma once
// For tests of opening files and folders with the desktop: a fake xdg-open,
// a shell script with the given body, in a fresh folder that stands alone on
// PATH (or before the rest of it) for the object's life.

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "testsupport/common/temp_dir.h"

namespace testsupport {

class FakeLauncher {
public:
    // body: the script after "#!/bin/sh"; empty: no xdg-open on PATH at all.
    // keepPath: the rest of PATH stays after the fake's folder.
    explicit FakeLauncher(const std::string& body, bool keepPath = false) {
        if (const char* old = std::getenv("PATH")) old_ = old;
        if (!body.empty()) {
            const std::string launcher = folder_.WriteFile("xdg-open", "#!/bin/sh\n" + body);
            chmod(launcher.c_str(), 0755);
        }
        const std::string path = keepPath && !old_.empty() ? folder_.path() + ":" + old_ : folder_.path();
        setenv("PATH", path.c_str(), 1);
    }
    ~FakeLauncher() { setenv("PATH", old_.c_str(), 1); }
    FakeLauncher(const FakeLauncher&) = delete;
    FakeLauncher& operator=(const FakeLauncher&) = delete;

private:
    TempDir folder_;
    std::string old_;
};

}  // namespace testsupport
