#include "platform/process/program_start.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kLargePages = "glibc.malloc.hugetlb";
constexpr const char* kGdkOpenGl = "GDK_GL";

bool openGlProbeSkipped = false;

// "[madvise]" is the mode in which large pages come only to memory that asks.
bool LargePagesOnlyWhenAsked() {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string text((std::istreambuf_iterator<char>(mode)), std::istreambuf_iterator<char>());
    return text.find("[madvise]") != std::string::npos;
}

}  // namespace

void RestartWithLargeMemoryPages(char** argv) {
    const char* tunables = std::getenv(kTunables);
    const std::string current = tunables ? tunables : "";
    if (current.find(kLargePages) != std::string::npos || !LargePagesOnlyWhenAsked()) return;
    const std::string wanted = (current.empty() ? "" : current + ":") + kLargePages + "=1";
    if (setenv(kTunables, wanted.c_str(), 1) != 0) return;
    // Started by its own file's path, not /proc/self/exe, so that the process
    // keeps its name.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) execv(self.c_str(), argv);
    // Not restarted: the program runs on as it is, with the environment it had.
    if (tunables) {
        setenv(kTunables, current.c_str(), 1);
    } else {
        unsetenv(kTunables);
    }
}

void SkipOpenGlProbe() {
    if (std::getenv(kGdkOpenGl) != nullptr) return;
    openGlProbeSkipped = setenv(kGdkOpenGl, "disable", 0) == 0;
}

void RestoreOpenGlSetting() {
    if (!openGlProbeSkipped) return;
    unsetenv(kGdkOpenGl);
    openGlProbeSkipped = false;
}

}  // namespace platform
