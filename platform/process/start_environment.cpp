/*
 * Turns GDK_GL off for toolkit start and back, with a file-local flag recording whether it set the
 * variable, and builds a child's GLIBC_TUNABLES entry with large pages added.
 */
#include "platform/process/start_environment.h"

#include <cstdlib>

namespace platform {

namespace {

constexpr const char* kGdkOpenGl = "GDK_GL";
constexpr const char* kLargePages = "glibc.malloc.hugetlb";

bool openGlProbeSkipped = false;

}  // namespace

void SkipOpenGlProbe() {
    if (std::getenv(kGdkOpenGl) != nullptr) return;
    openGlProbeSkipped = setenv(kGdkOpenGl, "disable", 0) == 0;
}

void RestoreOpenGlSetting() {
    if (!openGlProbeSkipped) return;
    unsetenv(kGdkOpenGl);
    openGlProbeSkipped = false;
}

std::string TunablesWithLargeMemoryPages() {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    const std::string current = tunables ? tunables : "";
    // Any mention of the tunable, such as hugetlb=0, keeps the user's string as it is.
    if (current.find(kLargePages) != std::string::npos) return "GLIBC_TUNABLES=" + current;
    return "GLIBC_TUNABLES=" + (current.empty() ? "" : current + ":") + kLargePages + "=1";
}

}  // namespace platform
