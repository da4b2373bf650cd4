// Replacing a kept file: its permission bits stay, a symbolic link is written
// through, a file the user may not write is refused and left as it was, a link
// planted where the temporary file goes is never followed, and no temporary
// file stays behind.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "ostaline/records/files/ostaReplacingFile.h"
#include "testsupport/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;

bool Replace(const std::string& path, const std::string& content) {
    return ReplaceFileContents(path, content.data(), content.size());
}

fs::perms Permissions(const std::string& path) { return fs::status(path).permissions(); }

TEST(ReplacingFile, TheReplacedFileKeepsItsPermissionBits) {
    TempDir dir;
    for (const fs::perms mode : {fs::perms(0640), fs::perms(0600), fs::perms(0755)}) {
        const std::string path = dir.WriteFile("shot.dat", "old");
        fs::permissions(path, mode);
        ASSERT_TRUE(Replace(path, "new"));
        EXPECT_EQ(ReadFile(path), "new");
        EXPECT_EQ(Permissions(path), mode);
    }
}

TEST(ReplacingFile, ALinkIsWrittenThroughAndALinkToNothingRefused) {
    TempDir dir;
    const std::string kept = dir.WriteFile("kept/shot.dat", "old");
    const std::string link = dir / "link.dat";
    fs::create_symlink(kept, link);
    ASSERT_TRUE(Replace(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(kept), "new");
    EXPECT_FALSE(testsupport::TemporaryLeftBeside(kept));

    const std::string dangling = dir / "dangling.dat";
    fs::create_symlink(dir / "nowhere/shot.dat", dangling);
    EXPECT_FALSE(Replace(dangling, "new"));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

// Runs the check as the user it is given to: as an unprivileged user when the
// tests run as root (root may write any file), else as the user running.
// The check's result is the child's exit status.
void AsUnprivilegedUser(const std::string& folder, bool (*check)(const std::string&)) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        _exit(check(folder) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ReplacingFile, AFileTheUserMayNotWriteIsRefusedAndLeftAsItWas) {
    TempDir dir;
    AsUnprivilegedUser(dir.path(), [](const std::string& folder) {
        const std::string path = folder + "/read-only.dat";
        if (!Replace(path, "old") || chmod(path.c_str(), 0444) != 0) return false;
        const bool refused = !Replace(path, "new");
        return refused && ReadFile(path) == "old" && Permissions(path) == fs::perms(0444) &&
               !testsupport::TemporaryLeftBeside(path);
    });
}

// A link planted at the name the save takes for its named temporary, in a
// folder others may write, leading to a file the saving user may write: the
// save neither follows it nor leaves a temporary file of its own behind, and
// the victim keeps its content. Run as an unprivileged user, since root may
// write any file a link leads to.
TEST(ReplacingFile, APlantedLinkIsNeverFollowed) {
    TempDir dir;
    AsUnprivilegedUser(dir.path(), [](const std::string& folder) {
        const std::string victim = folder + "/victim.dat";
        const std::string target = folder + "/shot.dat";
        const std::string planted = folder + "/.saving-planted";
        if (!Replace(victim, "victim") || !Replace(target, "old")) return false;
        std::error_code error;
        fs::create_symlink(victim, planted, error);
        if (error) return false;
        // The first name handed out is the planted one; the save must take the next.
        platform::SetReplacementNamesForTesting(
            [n = 0]() mutable { return n++ == 0 ? ".saving-planted" : ".saving-next"; });
        const bool saved = Replace(target, "new");
        platform::SetReplacementNamesForTesting({});
        // Only the planted link stands beside the target afterwards.
        const auto beside = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
        return saved && ReadFile(target) == "new" && ReadFile(victim) == "victim" && fs::is_symlink(planted) &&
               beside == 3;
    });
}

// A write that fails leaves the target as it was and no temporary file.
TEST(ReplacingFile, AFailedSaveLeavesNothingBehind) {
    TempDir dir;
    const std::string path = dir.WriteFile("shot.dat", "old");
    {
        ReplacingFile out(path);
        ASSERT_NE(out.file(), nullptr);
        std::fputs("half", out.file());
    }  // abandoned without Commit
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_FALSE(testsupport::TemporaryLeftBeside(path));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
