// The chunked copy and its result codes, and the copy of the chosen lines
// with a progress window.

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/link/simulated_link.h"
#include "tickwell/app/shotfiles/FileCopy.h"
#include "tickwell/app/shotfiles/tests/record_fakes.h"
#include "tickwell/app/shotfiles/tests/shot_files_fixture.h"

namespace {

using testsupport::ReadFile;

using FileCopyTest = ShotFolderTest;

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

TEST_F(FileCopyTest, FilesAroundTheChunkSizeAreCopiedWhole) {
    for (std::size_t size : {std::size_t{0}, kCopyChunkSize, kCopyChunkSize + 1, 3 * kCopyChunkSize + 5}) {
        const std::string source = folder.WriteFile("in.bin", Pattern(size));
        ASSERT_EQ(CopyFileChunked(source, folder / "out.bin"), kCopyDone) << size;
        EXPECT_EQ(ReadFile(folder / "out.bin"), Pattern(size)) << size;
    }
}

TEST_F(FileCopyTest, FailuresGiveTheirCodesAndKeepTheDestination) {
    const std::string source = folder.WriteFile("in.bin", Pattern(100));
    const std::string kept = folder.WriteFile("kept.bin", "the file the copy was to replace");
    EXPECT_EQ(CopyFileChunked(folder / "missing.bin", kept), kCopyNoSource);
    EXPECT_EQ(CopyFileChunked(source, folder / "no/such/folder/out.bin"), kCopyNoDestination);
    std::filesystem::create_directory(folder / "a folder");
    EXPECT_EQ(CopyFileChunked(folder / "a folder", kept), kCopyReadError);
    // A cancel before the copy starts leaves the destination untouched.
    g_abort = 1;
    EXPECT_EQ(CopyFileChunked(source, kept), kCopyCancelled);
    EXPECT_EQ(ReadFile(kept), "the file the copy was to replace");
    EXPECT_FALSE(Exists(folder / "fresh.bin"));
    EXPECT_EQ(CopyFileChunked(source, folder / "fresh.bin"), kCopyCancelled);
    EXPECT_FALSE(Exists(folder / "fresh.bin"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);  // no temporary left
}

TEST_F(FileCopyTest, EachCodeShowsItsMessageAndCancelNone) {
    for (int code = kCopyDone; code <= kCopyOutOfMemory; ++code) ShowCopyError(code);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Disk Full", "Read Error", "Cannot open source file",
                                                 "Cannot create destination file", "Out of memory"}));
}

class RecordingProgress : public CopyProgress {
public:
    void ShowFiles(const std::string& from, const std::string& to) override {
        shown.push_back(from + " -> " + to);
        if (cancelAfter > 0 && static_cast<int>(shown.size()) >= cancelAfter) cancelled = true;
    }
    bool Cancelled() const override { return cancelled; }
    std::vector<std::string> shown;
    int cancelAfter = 0;
    bool cancelled = false;
};

TEST_F(FileCopyTest, TheChosenLinesAreCopiedUntilAFailureOrCancel) {
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) Write(name, Shot(0));
    testsupport::TempDir target;
    ASSERT_EQ(ListShotFiles(), 3);
    Choose({"a.dat", "c.dat"});
    RecordingProgress progress;
    EXPECT_EQ(CopyFilesWithProgress(folder.path(), target.path(), 1, progress), 2);
    EXPECT_EQ(progress.shown, (std::vector<std::string>{folder / "a" + " -> " + target / "a",
                                                        folder / "c" + " -> " + target / "c"}));
    EXPECT_EQ(ReadFile(target / "c.dat"), ReadFile(folder / "c.dat"));
    EXPECT_FALSE(Exists(target / "b.dat"));

    // Cancel stops the loop before the file it was pressed on.
    RecordingProgress cancelling;
    cancelling.cancelAfter = 1;
    testsupport::TempDir other;
    EXPECT_EQ(CopyFilesWithProgress(folder.path(), other.path(), 1, cancelling), 0);
    EXPECT_FALSE(Exists(other / "a.dat"));

    // A failing file stops the loop with the system's error; the files before stay.
    std::filesystem::remove(folder / "c.dat");
    testsupport::TempDir third;
    RecordingProgress failing;
    EXPECT_EQ(CopyFilesWithProgress(folder.path(), third.path(), 1, failing), 1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "Can't copy file " + folder / "c.dat" + " to " + third / "c.dat" + " (Error # 2: No such file or directory)");
}

// A destination file of a chosen name, in any letter case, is replaced only
// after Yes or Yes to All; No keeps it byte-identical and copies the rest,
// Cancel ends the copy; a copy onto its own file or a shot open in a window
// is refused with the reason.
TEST_F(FileCopyTest, AFileOfTheDestinationIsReplacedOnlyWhenTheUserAgrees) {
    using platform::MsgAnswer;
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) Write(name, Shot(0));
    ASSERT_EQ(ListShotFiles(), 3);
    Choose({"a.dat", "b.dat", "c.dat"});
    struct Case {
        std::vector<MsgAnswer> answers;
        int copied;
        std::vector<bool> replaced;  // a, b, c
        std::size_t questions;
    };
    const Case cases[] = {
        {{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes}, 2, {true, false, true}, 3},
        {{MsgAnswer::No, MsgAnswer::YesToAll}, 2, {false, true, true}, 2},
        {{MsgAnswer::Yes, MsgAnswer::Cancel}, 1, {true, false, false}, 2},
        {{MsgAnswer::Cancel}, 0, {false, false, false}, 1},
    };
    for (const Case& c : cases) {
        testsupport::TempDir target;
        // Upper case in the destination: the same files to the program.
        for (const char* name : {"A.DAT", "B.DAT", "C.DAT"}) target.WriteFile(name, "the user's own");
        ui->shown.clear();
        ui->answers.assign(c.answers.begin(), c.answers.end());
        RecordingProgress progress;
        EXPECT_EQ(CopyFilesWithProgress(folder.path(), target.path(), 1, progress), c.copied);
        ASSERT_EQ(Shown().size(), c.questions);
        EXPECT_EQ(Shown()[0], "A file named \"A.DAT\" already exists. Do you want to replace it?");
        EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesAllNoCancel);
        const char* names[] = {"A.DAT", "B.DAT", "C.DAT"};
        const char* sources[] = {"a.dat", "b.dat", "c.dat"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ReadFile(target / names[i]), c.replaced[i] ? ReadFile(folder / sources[i]) : "the user's own")
                << names[i];
            EXPECT_FALSE(Exists(target / sources[i])) << "a second file of another case";
        }
    }

    // Onto its own folder: each file is its own input.
    const std::string before = ReadFile(folder / "a.dat");
    ui->shown.clear();
    RecordingProgress self;
    EXPECT_EQ(CopyFilesWithProgress(folder.path(), folder.path(), 1, self), 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "a.dat is one of the files this command reads: choose another name.");
    EXPECT_EQ(ReadFile(folder / "a.dat"), before);

    // Onto a shot open in a window.
    testsupport::TempDir open;
    const std::string openShot = open.WriteFile("a.dat", "open in a window");
    FakeShotDocuments documents;
    documents.paths = {openShot};
    ui->shown.clear();
    RecordingProgress onOpen;
    EXPECT_EQ(CopyFilesWithProgress(folder.path(), open.path(), 1, onOpen), 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "a.dat is open in a window: close it first, or choose another name.");
    EXPECT_EQ(ReadFile(openShot), "open in a window");
}

}  // namespace
