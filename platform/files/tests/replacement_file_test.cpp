// A replaced file whatever its name's length and whether or not /proc is
// there to name the unnamed file through.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/files/replacement_file.h"
#include "testsupport/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplacementFile;
using testsupport::ReadFile;
using testsupport::TempDir;

bool Replace(const std::string& path, const std::string& content) {
    ReplacementFile out(path);
    return out.file() && std::fputs(content.c_str(), out.file()) >= 0 && out.Commit();
}

std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The temporary's name is its own, not the target's lengthened: a target
// whose name is as long as the file system allows is replaced, unnamed or
// named alike.
TEST(ReplacementFile, ATargetOfTheLongestNameIsReplaced) {
    for (const bool named : {false, true}) {
        for (const std::size_t length : {200u, 240u, 250u, 255u}) {
            SCOPED_TRACE(testing::Message() << (named ? "named" : "unnamed") << " " << length);
            TempDir dir;
            if (named) {
                platform::SetReplacementNamesForTesting([n = 0]() mutable { return ".saving-" + std::to_string(n++); });
            }
            const std::string path = dir.WriteFile(std::string(length, 'n'), "old");
            const bool replaced = Replace(path, "new");
            platform::SetReplacementNamesForTesting({});
            EXPECT_TRUE(replaced);
            EXPECT_EQ(ReadFile(path), "new");
            EXPECT_EQ(EntriesIn(dir.path()), 1u);
        }
    }
}

// In a mount namespace of its own, with an empty file system laid over
// /proc, a child saves: the content reaches the target through a named file.
TEST(ReplacementFile, ASaveWithoutProcStillReplacesTheTarget) {
    TempDir dir;
    const std::string path = dir.WriteFile("shot.dat", "old");
    constexpr int kCannotHideProc = 77;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("none", "/proc", "tmpfs", 0, nullptr) != 0 || access("/proc/self/fd", F_OK) == 0) {
            _exit(kCannotHideProc);
        }
        _exit(Replace(path, "new") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotHideProc) {
        GTEST_SKIP() << "no mount namespace without /proc can be made here (needs the right to unshare and mount)";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_FALSE(testsupport::TemporaryLeftBeside(path));
}

}  // namespace
