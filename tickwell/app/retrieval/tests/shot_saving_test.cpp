// Save As and Save of the shot in hand, and the About box's texts.

#include <gtest/gtest.h>

#include <cstring>

#include "framework/util/hcPaths.h"
#include "tickwell/app/retrieval/ShotSaving.h"
#include "tickwell/app/shotfiles/tests/record_fakes.h"
#include "tickwell/app/shotfiles/tests/shot_files_fixture.h"
#include "tickwell/records/files/twShotFile.h"

namespace {

using platform::MsgAnswer;
using testsupport::ReadFile;

class ShotSavingTest : public ShotFolderTest {
protected:
    // Opens a shot of the folder as the shot in hand and edits its plan.
    void HoldShot(const std::string& name) {
        Write(name, Shot(2).Channel(1, testsupport::ContactTrace(100, {40})));
        ASSERT_EQ(LoadShotHeader(folder / name), 1);
        std::strcpy(g_testPlan.station, "Edited station");
    }
    // The station stored in a shot file.
    std::string StoredStation(const std::string& name) {
        EXPECT_EQ(LoadShotHeader(folder / name), 1);
        return g_testPlan.station;
    }

    FakeRecordDialogs dialogs;
};

TEST_F(ShotSavingTest, SaveAsCopiesTheShotAndStoresThePlanInTheCopy) {
    HoldShot("a.dat");
    ListShotFiles();
    ui->promptAnswers = {std::string("copy")};
    SaveShotAs();
    EXPECT_EQ(ui->prompts, (std::vector<std::string>{"Enter Name"}));
    EXPECT_EQ(std::string(g_shotState.filePath), folder / "copy.DAT");
    EXPECT_STREQ(g_shotState.displayName, "copy.DAT");
    EXPECT_EQ(g_shotFileList.Count(), 2);
    EXPECT_EQ(StoredStation("copy.DAT"), "Edited station");
    EXPECT_EQ(StoredStation("a.dat"), "");
}

// The target is the file of that name in any letter case; another file is
// replaced only after Yes to the question that names it, never while it is
// open in a window; the shot's own file, the copy's source, is refused.
TEST_F(ShotSavingTest, SaveAsAsksBeforeReplacingAnotherFileAndRefusesOneOpenInAWindow) {
    FakeShotDocuments documents;
    const std::string replace = "A file named \"B.DAT\" already exists. Do you want to replace it?";
    struct Case {
        std::string typed;
        std::vector<MsgAnswer> answers;
        std::vector<std::string> shown;
        bool bWritten, held;  // B.DAT holds the shot afterwards; the shot in hand is then B.DAT
        bool bOpen = false;   // B.DAT is open in a window
    };
    const Case cases[] = {
        {"B", {MsgAnswer::No}, {replace}, false, false},
        {"b", {MsgAnswer::No}, {replace}, false, false},
        {"b.dat", {MsgAnswer::Yes}, {replace}, true, true},
        {"B", {}, {"B.DAT is open in a window: close it first, or choose another name."}, false, false, true},
        {"a", {}, {"a.dat is one of the files this command reads: choose another name."}, false, false},  // its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        HoldShot("a.dat");
        const std::string other = folder.WriteFile("B.DAT", "another shot");
        documents.paths = {folder / "a.dat"};
        if (c.bOpen) documents.paths.push_back(other);
        ui->shown.clear();
        ui->promptAnswers = {c.typed};
        ui->answers.assign(c.answers.begin(), c.answers.end());
        SaveShotAs();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(ReadFile(other) != "another shot", c.bWritten);
        EXPECT_FALSE(Exists(folder / "b.DAT") && !std::filesystem::equivalent(folder / "b.DAT", other))
            << "no second file beside B.DAT";
        if (c.bWritten) { EXPECT_EQ(StoredStation("B.DAT"), "Edited station"); }
        EXPECT_EQ(std::string(g_shotState.filePath), c.held ? other : folder / "a.dat");
    }
}

TEST_F(ShotSavingTest, SaveAsRefusesANameWithAPath) {
    HoldShot("a.dat");
    std::filesystem::create_directory(folder / "sub");
    for (const std::string& name : kNamesWithPaths) {
        ui->shown.clear();
        ui->promptAnswers = {name};
        SaveShotAs();
        EXPECT_EQ(Shown(), (std::vector<std::string>{kFileNameRefused})) << name;
        EXPECT_EQ(std::string(g_shotState.filePath), folder / "a.dat") << name;
    }
    EXPECT_FALSE(Exists(std::filesystem::path(folder.path()).parent_path() / "x.DAT"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "sub"));
}

// The shot's own file is the copy's source: refused with the reason in any
// letter case, the file left as it was.
TEST_F(ShotSavingTest, SaveAsUnderItsOwnNameIsRefused) {
    for (const char* typed : {"keep", "KEEP", "keep.dat"}) {
        HoldShot("keep.DAT");
        const std::string before = ReadFile(folder / "keep.DAT");
        ui->shown.clear();
        ui->promptAnswers = {std::string(typed)};
        ui->answers = {MsgAnswer::Yes};
        EXPECT_FALSE(SaveShotAs()) << typed;
        EXPECT_EQ(Shown(), (std::vector<std::string>{
                               "keep.DAT is one of the files this command reads: choose another name."}))
            << typed;
        EXPECT_EQ(ReadFile(folder / "keep.DAT"), before) << typed;
    }
}

TEST_F(ShotSavingTest, SaveFollowsTheOverwriteChoice) {
    HoldShot("a.dat");
    dialogs.overwriteChoice = OverwriteChoice::Cancel;
    SaveShot();
    EXPECT_EQ(StoredStation("a.dat"), "");

    HoldShot("a.dat");
    dialogs.overwriteChoice = OverwriteChoice::SaveAs;
    ui->promptAnswers = {std::string("other")};
    SaveShot();
    EXPECT_EQ(StoredStation("other.DAT"), "Edited station");

    HoldShot("a.dat");
    dialogs.overwriteChoice = OverwriteChoice::Overwrite;
    SaveShot();
    EXPECT_EQ(StoredStation("a.dat"), "Edited station");
    EXPECT_EQ(+dialogs.overwriteAsked, 3);
}

TEST_F(ShotSavingTest, AScratchShotIsSavedUnderANewName) {
    HoldShot("A1234-031426-TEMP001.DAT");
    ui->promptAnswers = {std::string("kept")};
    SaveShot();
    EXPECT_EQ(+dialogs.overwriteAsked, 0);
    EXPECT_EQ(StoredStation("kept.DAT"), "Edited station");
}

TEST(AboutTexts, VersionAndFirmware) {
    EXPECT_EQ(AboutVersionText(), "3.5");
    EXPECT_EQ(AboutFirmwareText(0.0), "N/A");
    EXPECT_EQ(AboutFirmwareText(3.1), "3.100");
}

}  // namespace
