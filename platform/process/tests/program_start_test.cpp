/*
 * Runs the probe program through env and popen in several environments and compares its report.
 * Whether a restart is expected follows the kernel's transparent huge page mode. The file also
 * checks GDK_GL handling in this process.
 */
#include "platform/process/program_start.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The same check RestartWithLargeMemoryPages makes, so the expectation follows the machine the
// test runs on.
bool LargePagesOnlyWhenAsked() {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string text((std::istreambuf_iterator<char>(mode)), std::istreambuf_iterator<char>());
    return text.find("[madvise]") != std::string::npos;
}

// The probe's report when started with the environment settings given (a
// prefix for env(1)) and the arguments "two words" and "--x=1".
std::string RunProbe(const std::string& environment) {
    // env -u PROBE_STARTS starts the count at one; PROGRAM_START_PROBE is a string literal macro
    // joined into the command at compile time.
    const std::string command = "env -u PROBE_STARTS " + environment + " '" PROGRAM_START_PROBE "' 'two words' --x=1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    std::array<char, 256> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) out += chunk.data();
    pclose(pipe);
    return out;
}

TEST(ProgramStart, RestartsOnceWithLargePagesAskedForAndTheSameArguments) {
    struct Case {
        const char* environment;
        const char* restartedWith;  // the tunables after a restart
        const char* keptAs;         // the tunables where no restart is due
    };
    const Case cases[] = {
        {"-u GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", "(none)"},
        {"GLIBC_TUNABLES=glibc.malloc.check=0", "glibc.malloc.check=0:glibc.malloc.hugetlb=1", "glibc.malloc.check=0"},
    };
    const bool restarts = LargePagesOnlyWhenAsked();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        // Example: on madvise with no tunables it expects starts=2 and
        // tunables=glibc.malloc.hugetlb=1; elsewhere it expects starts=1 and (none).
        const std::string expected = std::string("starts=") + (restarts ? "2" : "1") + "\ntunables=" +
                                     (restarts ? c.restartedWith : c.keptAs) + "\narg=two words\narg=--x=1\n";
        EXPECT_EQ(RunProbe(c.environment), expected);
    }
}

TEST(ProgramStart, TheUsersOwnLargePageChoiceStartsNothingAgain) {
    // A user's hugetlb value, even 0, counts as their choice, so there is one start and their
    // string stays.
    EXPECT_EQ(RunProbe("GLIBC_TUNABLES=glibc.malloc.hugetlb=0"),
              "starts=1\ntunables=glibc.malloc.hugetlb=0\narg=two words\narg=--x=1\n");
}

TEST(ProgramStart, TheOpenGlProbeIsSkippedOnlyWhileTheToolkitStarts) {
    unsetenv("GDK_GL");
    platform::SkipOpenGlProbe();
    ASSERT_NE(std::getenv("GDK_GL"), nullptr);
    EXPECT_STREQ(std::getenv("GDK_GL"), "disable");
    platform::RestoreOpenGlSetting();
    EXPECT_EQ(std::getenv("GDK_GL"), nullptr);

    setenv("GDK_GL", "always", 1);  // the user's own choice stays
    platform::SkipOpenGlProbe();
    platform::RestoreOpenGlSetting();
    EXPECT_STREQ(std::getenv("GDK_GL"), "always");
    unsetenv("GDK_GL");
}

}  // namespace
