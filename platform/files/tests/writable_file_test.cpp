/*
 * Tests FileWriteRefusal on paths that can be written, on paths refused for their shape, and on a
 * folder and file without write permission. Under root the permission test reruns itself as the
 * user nobody, because root passes mode checks; that child run learns the locked folder through an
 * environment variable and only checks it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/writable_file.h"
#include "testsupport/common/run_as_nobody.h"
#include "testsupport/common/temp_dir.h"

namespace {

using platform::FileWriteRefusal;

TEST(FileWriteRefusal, AFileThatCanBeWrittenIsLeftAsItWas) {
    testsupport::TempDir dir;
    const std::string fresh = dir / "new.pdf";
    EXPECT_EQ(FileWriteRefusal(fresh), "");
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "the trial file is left behind";

    const std::string kept = dir.WriteFile("old.pdf", "content");
    EXPECT_EQ(FileWriteRefusal(kept), "");
    // The trial open has no O_TRUNC, so the existing content survives.
    EXPECT_EQ(testsupport::ReadFile(kept), "content");
}

TEST(FileWriteRefusal, SaysWhyInTheSystemsWords) {
    testsupport::TempDir dir;
    const std::string plain = dir.WriteFile("plain", "x");
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir / "missing/out.pdf", "No such file or directory"},
        {dir.path(), "Is a directory"},
        {plain + "/out.pdf", "Not a directory"},
    };
    // Each expected reason is strerror's text, so these strings rely on the C library's English
    // messages.
    for (const auto& each : cases) EXPECT_EQ(FileWriteRefusal(each.path), each.reason) << each.path;
}

// Set for the child run of the test below: the folder it may not write.
constexpr char kFolderVariable[] = "HC_TEST_LOCKED_FOLDER";

void CheckLocked(const std::string& folder) {
    EXPECT_EQ(FileWriteRefusal(folder + "/new.pdf"), "Permission denied");
    EXPECT_EQ(FileWriteRefusal(folder + "/old.pdf"), "Permission denied");
}

TEST(FileWriteRefusal, AFolderOrFileTheUserMayNotWriteIsAPermissionRefused) {
    if (const char* folder = std::getenv(kFolderVariable)) {  // the child run
        CheckLocked(folder);
        testsupport::EndChildRun();
    }
    testsupport::TempDir dir;
    // Lets other users pass through the temporary folder, so the run as nobody can reach locked.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string locked = dir / "locked";
    ASSERT_TRUE(std::filesystem::create_directory(locked));
    dir.WriteFile("locked/old.pdf", "content");
    ASSERT_EQ(::chmod((locked + "/old.pdf").c_str(), 0644), 0);
    // Write permission is taken from the folder only after old.pdf has been made inside it.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    if (::geteuid() != 0) {
        CheckLocked(locked);
    } else {
        // Root writes whatever the mode bits say: the user nobody checks.
        const int status = testsupport::RunTestAsNobody(
            "FileWriteRefusal.AFolderOrFileTheUserMayNotWriteIsAPermissionRefused",
            std::string(kFolderVariable) + "=" + locked);
        if (status == testsupport::kChildCannotRun) GTEST_SKIP() << "this test binary cannot be run as the user nobody here";
        EXPECT_EQ(status, testsupport::kChildPassed) << "the unprivileged run failed (its output is above)";
    }
    ::chmod(locked.c_str(), 0755);  // so that the folder can be removed
    // The refused trial opens left old.pdf's content untouched.
    EXPECT_EQ(testsupport::ReadFile(locked + "/old.pdf"), "content");
}

}  // namespace
