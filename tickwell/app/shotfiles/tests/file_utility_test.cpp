// The selection dialog's checks on OK, the deletion walk, and the file
// commands around the dialog.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "framework/doc/hcDocumentBase.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "testsupport/common/run_as_nobody.h"
#include "tickwell/app/view/ShotFileCommands.h"
#include "tickwell/records/files/twPlanStore.h"
#include "testsupport/link/simulated_link.h"
#include "tickwell/app/shotfiles/FileUtility.h"
#include "tickwell/app/shotfiles/ShotSelection.h"
#include "tickwell/app/shotfiles/tests/record_fakes.h"
#include "tickwell/app/shotfiles/tests/shot_files_fixture.h"
#include "tickwell/records/testobject/CTimerTest.h"

namespace {

using platform::MsgAnswer;
using testsupport::ReadFile;

// Before each test, three shots a.dat, b.dat and c.dat are written and listed. The two fakes below
// record what the commands ask for and do.
class FileUtilityTest : public ShotFolderTest {
protected:
    FileUtilityTest() {
        for (const char* name : {"a.dat", "b.dat", "c.dat"}) Write(name, Shot(0));
        ListShotFiles();
    }
    // Rows chosen by name.
    static std::vector<bool> Rows(const std::vector<const char*>& names) {
        // One entry per listed line, true where the file name matches exactly. Names not in the
        // list choose nothing, so Rows({}) gives all false.
        std::vector<bool> chosen(g_shotFileList.Count(), false);
        for (const char* name : names) {
            for (int i = 0; i < g_shotFileList.Count(); ++i) {
                if (GetLineFileName(g_shotFileList.lines[i]) == name) chosen[i] = true;
            }
        }
        return chosen;
    }
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> names;
        for (const std::string& line : g_shotFileList.lines) names.push_back(GetLineFileName(line));
        return names;
    }

    // dialogs.onSelection decides the selection dialog's result, and a null one cancels it.
    // documents.events records opens, overlays and renames as text.
    FakeRecordDialogs dialogs;
    FakeShotDocuments documents;
};

TEST_F(FileUtilityTest, DeleteAsksForEachChosenShotByName) {
    ShotSelection selection(kOpDelete);
    // Answers are taken in order: Yes deletes a.dat, No keeps b.dat, and Cancel at c.dat makes
    // Confirm return false. Only a.dat's line leaves the list.
    ui->answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    EXPECT_FALSE(selection.Confirm(Rows({"a.dat", "b.dat", "c.dat"})));  // Cancel keeps the dialog open
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Delete shot a.dat ?", "Delete shot b.dat ?", "Delete shot c.dat ?"}));
    EXPECT_FALSE(Exists(folder / "a.dat"));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"b.dat", "c.dat"}));

    ui->shown.clear();
    ui->answers = {MsgAnswer::Yes};
    // A second OK with only c.dat chosen, answered Yes, deletes it and lets the dialog end.
    EXPECT_TRUE(selection.Confirm(Rows({"c.dat"})));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"b.dat"}));
    EXPECT_TRUE(Exists(folder / "b.dat"));
    EXPECT_FALSE(Exists(folder / "c.dat"));
}

TEST_F(FileUtilityTest, AFileThatCannotBeDeletedKeepsTheDialogOpen) {
    // b.dat is still listed but gone from disk, so its removal fails and the message names the
    // full path.
    std::filesystem::remove(folder / "b.dat");
    ShotSelection selection(kOpDelete);
    ui->answers = {MsgAnswer::Yes};
    EXPECT_FALSE(selection.Confirm(Rows({"b.dat"})));
    EXPECT_EQ(Shown().back(), "Can't delete file " + folder / "b.dat");
}

struct CheckCase {
    int operation;
    std::vector<const char*> chosen;
    bool ends;
    // An empty message means no message is expected. The check tests only its first character.
    const char* message;  // empty: none
};

TEST_F(FileUtilityTest, OkChecksTheChoiceAgainstTheOperation) {
    // Each case holds one count that a check refuses or accepts. An overlay with one row is
    // refused without any message.
    const CheckCase cases[] = {
        {kOpCopy, {}, false, "Select file to copy"},
        {kOpCopy, {"a.dat"}, true, ""},
        {kOpDelete, {}, false, "Select Shot to Delete"},
        {kOpRename, {}, false, "Select files to rename"},
        {kOpRecall, {}, false, "Select Shot First"},
        {kOpRecall, {"a.dat", "b.dat"}, false, "Select only one shot"},
        {kOpMerge, {"a.dat"}, false, "Must select at least 2 files to merge"},
        {kOpMerge, {"a.dat", "b.dat"}, true, ""},
        {kOpOverlay, {"a.dat", "b.dat", "c.dat"}, false, "Maximum shots to overlay is 2"},
        {kOpOverlay, {"a.dat"}, false, ""},
    };
    for (const CheckCase& c : cases) {
        ui->shown.clear();
        ShotSelection selection(c.operation);
        EXPECT_EQ(selection.Confirm(Rows(c.chosen)), c.ends) << c.operation << " " << c.chosen.size();
        const std::vector<std::string> expected = *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
        EXPECT_EQ(Shown(), expected) << c.operation << " " << c.chosen.size();
    }
    // Recall and overlay take the chosen shot (for an overlay the last of the two).
    ShotSelection overlay(kOpOverlay);
    // Of a.dat and c.dat, the overlay takes c.dat, the later in list order. Exactly two
    // g_fileSelected entries are set.
    EXPECT_TRUE(overlay.Confirm(Rows({"a.dat", "c.dat"})));
    EXPECT_STREQ(g_shotState.displayName, "c.dat");
    EXPECT_EQ(std::string(g_shotState.filePath), folder / "c.dat");
    EXPECT_EQ(g_fileSelected[0] + g_fileSelected[1] + g_fileSelected[2], 2);
}

TEST_F(FileUtilityTest, SearchFindsTheFirstRowBeginningWithTheText) {
    // With ab2.dat listed again, there are four rows. "AB" matches only ab2, with case ignored.
    Write("ab2.dat", Shot(0));
    ClearShotFileList();
    ListShotFiles();
    ShotSelection selection;
    EXPECT_EQ(selection.Row(selection.FindRow("AB"))[0], "ab2");
    EXPECT_EQ(selection.FindRow("x"), -1);
    EXPECT_EQ(selection.CountText(), "Num Shots: 4");
}

TEST_F(FileUtilityTest, RecallAndOverlayOpenTheChosenShot) {
    dialogs.onSelection = [&](ShotSelection& s) { return s.Confirm(Rows({"b.dat"})); };
    // Recall of b.dat opens it. The overlay of a.dat and b.dat overlays b.dat. The third,
    // cancelled call adds no event.
    FileUtility(kOpRecall);
    dialogs.onSelection = [&](ShotSelection& s) { return s.Confirm(Rows({"a.dat", "b.dat"})); };
    FileUtility(kOpOverlay);
    dialogs.onSelection = nullptr;  // cancelled
    FileUtility(kOpRecall);
    EXPECT_EQ(documents.events, (std::vector<std::string>{"open " + folder / "b.dat", "overlay " + folder / "b.dat"}));
}

TEST_F(FileUtilityTest, RenameNeverReplacesAFileAndRenamesTheOpenDocument) {
    dialogs.onSelection = [&](ShotSelection& s) { return s.Confirm(Rows({"a.dat", "b.dat", "c.dat"})); };
    // "new" becomes new.DAT. "c" is refused because c.dat exists, and b.dat stays. The missing
    // third answer cancels the prompt for c. Only a.dat's rename reaches the open documents, and
    // the list is emptied afterwards.
    ui->promptAnswers = {std::string("new"), std::string("c"), std::nullopt};
    FileUtility(kOpRename);
    EXPECT_EQ(ui->prompts, (std::vector<std::string>{"Old File: a", "Old File: b", "Old File: c"}));
    EXPECT_TRUE(Exists(folder / "new.DAT"));
    EXPECT_FALSE(Exists(folder / "a.dat"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Can't rename file " + folder / "b.dat" + " to " + folder / "c.DAT" + ": c.dat already exists"}));
    EXPECT_TRUE(Exists(folder / "b.dat"));
    EXPECT_EQ(documents.events, (std::vector<std::string>{"rename " + folder / "a.dat" + " " + folder / "new.DAT"}));
    EXPECT_EQ(g_shotFileList.Count(), 0);  // listed again at the next use
}

// A name with a path, and a name of only dots or blanks (which names no
// file of its own: "." would become the hidden ".DAT"), are refused.
TEST_F(FileUtilityTest, RenameRefusesANameWithAPathOrOfDotsAndBlanks) {
    // The subfolder must stay empty, so no name from kNamesWithPaths can move a.dat into it.
    std::filesystem::create_directory(folder / "sub");
    std::vector<std::pair<std::string, const char*>> cases;
    for (const std::string& name : kNamesWithPaths) cases.emplace_back(name, kFileNameRefused);
    // Empty, blank and dot-only names each get kFileNameEmpty.
    for (const char* name : {"", " ", ".", ". ."}) cases.emplace_back(name, kFileNameEmpty);
    for (const auto& [name, message] : cases) {
        ui->shown.clear();
        dialogs.onSelection = [&](ShotSelection& s) { return s.Confirm(Rows({"a.dat"})); };
        ui->promptAnswers = {name};
        FileUtility(kOpRename);
        EXPECT_EQ(Shown(), (std::vector<std::string>{message})) << name;
        EXPECT_TRUE(Exists(folder / "a.dat")) << name;
        EXPECT_TRUE(documents.events.empty()) << name;
    }
    // Nothing lands in the parent folder or as the hidden ".DAT".
    EXPECT_FALSE(Exists(std::filesystem::path(folder.path()).parent_path() / "x.DAT"));
    EXPECT_FALSE(Exists(folder / ".DAT"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "sub"));
}

// Export Text never writes over the shot it reports on nor a file open in
// a window; a file whose name differs only in letter case is the one meant
// and is replaced only after the question that names it.
TEST_F(FileUtilityTest, ExportTextRefusesTheShotAndAFileOpenInAWindowAndAsksAboutACaseVariant) {
    // SHOT.DAT is the shot being reported on. OPEN.DAT is open in a window. T.txt is an earlier
    // export.
    const std::string shot = Write("SHOT.DAT", Shot(0));
    const std::string open = Write("OPEN.DAT", Shot(0));
    const std::string text = folder.WriteFile("T.txt", "earlier text");
    g_shotState.SetFilePath(shot);
    documents.paths = {shot, open};
    struct Case {
        std::string chosen;
        std::vector<std::string> shown;
    };
    // The shot's own path and its lower-case spelling are both refused as the file being read. The
    // open file is refused. t.TXT is matched to T.txt and asked about, and the answer is No.
    const Case cases[] = {
        {shot, {"SHOT.DAT is one of the files this command reads: choose another name."}},
        {folder / "shot.dat", {"SHOT.DAT is one of the files this command reads: choose another name."}},
        {open, {"OPEN.DAT is open in a window: close it first, or choose another name."}},
        {folder / "t.TXT", {"A file named \"T.txt\" already exists. Do you want to replace it?"}},
    };
    for (const Case& c : cases) {
        ui->shown.clear();
        ui->answers = {MsgAnswer::No};
        tickwell::ResultsReport report;
        const tickwell::AnalysisResults results{};
        // Returns 0 in every case because nothing is exported.
        EXPECT_EQ(tickwell::ExportShotText(report, results, c.chosen), 0) << c.chosen;
        EXPECT_EQ(Shown(), c.shown) << c.chosen;
    }
    // The shot still equals a freshly written copy of the same Shot(0).
    EXPECT_EQ(testsupport::ReadFile(shot), testsupport::ReadFile(Write("COPY.DAT", Shot(0))));
    EXPECT_EQ(testsupport::ReadFile(text), "earlier text");
    // No second file named t.TXT, separate from T.txt, may exist.
    EXPECT_FALSE(Exists(folder / "t.TXT") && !std::filesystem::equivalent(folder / "t.TXT", text));
}

TEST_F(FileUtilityTest, CopyTakesTheChosenShotsToTheChosenFolder) {
    testsupport::TempDir target;
    dialogs.onSelection = [&](ShotSelection& s) { return s.Confirm(Rows({"b.dat"})); };
    // The folder prompt is answered with the target folder.
    ui->folderAnswers.push_back(target.path());
    FileUtility(kOpCopy);
    EXPECT_EQ(ReadFile(target / "b.dat"), ReadFile(folder / "b.dat"));
    // The progress window shows each source and destination without its extension.
    EXPECT_EQ(dialogs.progressShown, (std::vector<std::string>{folder / "b" + " -> " + target / "b"}));
}

TEST_F(FileUtilityTest, CopyFromAnotherFolderFillsTheShotFolder) {
    testsupport::TempDir other;
    Shot(1).Write(other / "far.dat");
    dialogs.onSelection = [&](ShotSelection& s) {
        // The selection lists the other folder, so its only row is "far".
        EXPECT_EQ(s.Row(0)[0], "far");
        return s.Confirm({true});
    };
    CopyShotsFromFolder(other.path());
    EXPECT_TRUE(Exists(folder / "far.dat"));
    // After the copy the shot list is emptied. Listing it again finds the three fixture shots plus
    // far.dat.
    EXPECT_EQ(g_shotFileList.Count(), 0);
    EXPECT_EQ(ListShotFiles(), 4);
}

// Every command that writes into a folder the user may not write tells the
// system's reason, never a missing file or nothing; nothing is written there.
TEST_F(FileUtilityTest, EachCommandWritingIntoAFolderTheUserMayNotWriteGivesTheSystemsReason) {
    struct Command {
        const char* name;
        // Called with a folder the current user cannot write. The name only labels failures
        // through SCOPED_TRACE.
        std::function<void(const std::string& locked)> run;
    };
    const std::string ownFolder = folder.path();
    // The shot folder is this one, listed, and the selection dialog chooses the shot.
    const auto chooseIn = [&](const std::string& shotFolder, const char* shot) {
        std::strcpy(g_shotFolder, shotFolder.c_str());
        ClearShotFileList();
        ListShotFiles();
        dialogs.onSelection = [&, shot](ShotSelection& s) { return s.Confirm(Rows({shot})); };
    };
    const std::vector<Command> commands = {
        {"RenameTest Record",
         [&](const std::string& locked) {
             chooseIn(locked, "a.dat");
             ui->promptAnswers = {std::string("z")};
             FileUtility(kOpRename);
         }},
        {"Export Test Record to Excel",
         [&](const std::string& locked) {
             chooseIn(locked, "a.dat");
             ui->folderAnswers = {locked};
             FileUtility(kOpExportExcel);
         }},
        {"Copy Test Record",
         [&](const std::string& locked) {
             // d.dat is written into the writable folder, so only the copy's destination is
             // locked.
             Write("d.dat", Shot(0));
             chooseIn(ownFolder, "d.dat");
             ui->folderAnswers = {locked};
             FileUtility(kOpCopy);
         }},
        {"Save Test Plan", [](const std::string& locked) { SavePlan(locked + "/P.SET"); }},
        {"Save Test Record As",
         [&](const std::string& locked) {
             tickwell::TimerDocRecords records;
             tickwell::SaveDocumentShotAs(records, ownFolder + "/b.dat", locked + "/S.DAT");
         }},
        {"Export Text",
         [](const std::string& locked) {
             tickwell::ResultsReport report;
             const tickwell::AnalysisResults results{};
             tickwell::ExportShotText(report, results, locked + "/T.txt");
         }},
        {"Test Export: XML report",
         [](const std::string& locked) {
             CTimerTest test;
             ASSERT_EQ(test.Load(locked + "/a.dat"), 1);
             if (!test.ExportXml(locked + "/a.xml", nullptr))
                 ShowWarning("%s", ReportNotMadeText(locked + "/a.xml", test.exportFailure).c_str());
         }},
        {"Test Export: PDF report",
         [](const std::string& locked) { ShowWarning("%s", ReportNotMadeText(locked + "/a.pdf").c_str()); }},
        {"Test Export: workbook",
         [](const std::string& locked) {
             CTimerTest test;
             ASSERT_EQ(test.Load(locked + "/a.dat"), 1);
             test.StartExcelExport(locked + "/a.xlsx", nullptr)();
         }},
    };
    // Runs the check with a folder the user may not write. A false result means running as nobody
    // was not possible here, and the test is skipped.
    const bool ran = testsupport::CheckInUnwritableFolder(folder.path(), [&](const std::string& locked) {
        // Each command must leave the folder's contents exactly as they were before it ran.
        const auto before = testsupport::FolderContents(locked);
        for (const Command& command : commands) {
            SCOPED_TRACE(command.name);
            ui->shown.clear();
            command.run(locked);
            const std::vector<std::string> shown = Shown();
            ASSERT_FALSE(shown.empty()) << "the failure is told";
            bool reason = false;
            for (const std::string& text : shown) {
                // At least one message must carry the access-denied text, and none may carry the
                // no-such-file text.
                reason = reason || text.find(std::strerror(EACCES)) != std::string::npos;
                EXPECT_EQ(text.find(std::strerror(ENOENT)), std::string::npos) << text;
            }
            EXPECT_TRUE(reason) << shown.back();
            EXPECT_EQ(testsupport::FolderContents(locked), before) << "nothing is written there";
        }
    });
    if (!ran) GTEST_SKIP() << "this test binary cannot be run as the user nobody here";
}

}  // namespace
