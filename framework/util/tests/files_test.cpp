/*
 * Tests the file helpers, each in a fresh temporary folder. It covers folder creation with either
 * separator, numbering files by pattern and by first free name, touching, copying and reading
 * write times. It also checks the message FolderWriteProblem gives for a folder that cannot take a
 * file.
 */
#include "framework/util/hcFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/common/full_folder.h"
#include "testsupport/common/temp_dir.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;

namespace {

TEST(Files, CreateFolderTreeMakesEveryLevel) {
    TempDir dir;
    // Backslash and slash both separate levels, and a trailing separator is accepted.
    CreateFolderTree(dir / "a/b\\c/");
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
    CreateFolderTree(dir / "a/b");  // existing folders are no failure
    EXPECT_TRUE(fs::is_directory(dir / "a/b"));
}

TEST(Files, NextFileNumberFollowsTheLargestNumber) {
    TempDir dir;
    EXPECT_EQ(NextFileNumber(dir / "Plan_*.set"), 0);  // nothing matches
    dir.WriteFile("Plan_007.set", "x");
    dir.WriteFile("plan_012.SET", "x");  // case is ignored
    dir.WriteFile("Plan_099.dat", "x");  // does not match the pattern
    // The largest number among matches is 12, from plan_012.SET, so the next is 13. Plan_099.dat
    // is ignored as a non-match.
    EXPECT_EQ(NextFileNumber(dir / "Plan_*.set"), 13);
    dir.WriteFile("Other.set", "x");     // matches but has no number
    // A match without a number leaves the result at 13.
    EXPECT_EQ(NextFileNumber(dir / "*.set"), 13);
}

TEST(Files, MakeNumberedNameFindsTheFirstFreeName) {
    TempDir dir;
    std::string path = dir / "Shot.dat";
    MakeNumberedName(path);
    EXPECT_EQ(path, dir / "Shot.dat");  // free: unchanged

    dir.WriteFile("Shot.dat", "x");
    MakeNumberedName(path);
    // A taken name gets ' #001' before the extension; once that is taken too, ' #002'.
    EXPECT_EQ(path, dir / "Shot #001.dat");

    dir.WriteFile("Shot #001.dat", "x");
    path = dir / "Shot.dat";
    MakeNumberedName(path);
    EXPECT_EQ(path, dir / "Shot #002.dat");

    path = dir / "Shot #001.dat";  // the stem keeps its blank before the '#'
    MakeNumberedName(path);
    // A name already numbered is used as the stem, so a second blank and a new number are added.
    EXPECT_EQ(path, dir / "Shot  #001.dat");
}

TEST(Files, TouchFileKeepsContentAndRenewsTheTime) {
    TempDir dir;
    std::string path = dir.WriteFile("t.dat", "content");
    auto old = fs::last_write_time(path) - std::chrono::hours(1);
    fs::last_write_time(path, old);
    // A file with content is touched and 1 returned. An empty or missing file gives 0 and is
    // neither filled nor created.
    EXPECT_EQ(TouchFile(path), 1);
    EXPECT_EQ(ReadFile(path), "content");
    EXPECT_GT(fs::last_write_time(path), old);

    std::string empty = dir.WriteFile("empty.dat", "");
    EXPECT_EQ(TouchFile(empty), 0);
    EXPECT_EQ(fs::file_size(empty), 0u);
    EXPECT_EQ(TouchFile(dir / "missing.dat"), 0);
    EXPECT_FALSE(fs::exists(dir / "missing.dat"));
}

TEST(Files, ShellCopyFileOverwritesWithoutAsking) {
    TempDir dir;
    std::string source = dir.WriteFile("a.pdf", "new");
    std::string target = dir.WriteFile("b.pdf", "old content");
    EXPECT_TRUE(ShellCopyFile(source, target));
    EXPECT_EQ(ReadFile(target), "new");
    // A failed copy returns false and leaves the existing target unchanged.
    EXPECT_FALSE(ShellCopyFile(dir / "missing.pdf", target));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_FALSE(ShellCopyFile(source, dir / "no/such/folder/c.pdf"));
}

TEST(Files, GetFileWriteTime) {
    TempDir dir;
    fs::file_time_type time;
    EXPECT_FALSE(GetFileWriteTime(dir / "missing", time));
    std::string path = dir.WriteFile("f", "x");
    ASSERT_TRUE(GetFileWriteTime(path, time));
    EXPECT_EQ(time, fs::last_write_time(path));
}

}  // namespace

namespace {

TEST(FolderWriteProblem, NamesAFolderThatCannotTakeAFile) {
    testsupport::TempDir dir;
    EXPECT_EQ(FolderWriteProblem(dir.path()), "");
    EXPECT_EQ(FolderWriteProblem(dir / "made/here"), "") << "a missing folder is made";

    testsupport::FullFolder full;
    // When the full-folder fixture cannot be set up, the check is skipped with its reason.
    if (!full.ok()) GTEST_SKIP() << full.reason();
    EXPECT_EQ(FolderWriteProblem(full.path()), "Cannot write to folder " + full.path() + ": No space left on device");
}

}  // namespace
