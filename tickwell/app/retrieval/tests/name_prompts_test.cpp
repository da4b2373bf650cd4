// Every name prompt of the shot and plan commands over generated names that
// name no file of their own: only dots and blanks, alone or before an
// extension the command replaces or cuts away. Each is refused with a
// message and leaves every file of the folders as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/plans/PlanFiles.h"
#include "tickwell/app/retrieval/ShotSaving.h"
#include "tickwell/app/shotfiles/FileUtility.h"
#include "tickwell/app/shotfiles/ShotMerge.h"
#include "tickwell/app/shotfiles/tests/record_fakes.h"
#include "tickwell/app/shotfiles/tests/shot_files_fixture.h"
#include "tickwell/app/view/ShotFileCommands.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"

namespace {

using platform::MsgAnswer;

// Every text of one to three characters made of '.', ' ' and TAB, a few
// longer mixes and other blanks, each alone and before an extension.
std::vector<std::string> NamesOfNoFile() {
    const std::string parts[] = {".", " ", "\t"};
    std::vector<std::string> cores;
    for (const std::string& a : parts) {
        cores.push_back(a);
        for (const std::string& b : parts) {
            cores.push_back(a + b);
            for (const std::string& c : parts) cores.push_back(a + b + c);
        }
    }
    cores.insert(cores.end(), {" . \t. ", "....", "\r", "\n", " \r\n"});
    std::vector<std::string> names;
    for (const std::string& core : cores) {
        for (const char* ending : {"", ".x", ".DAT", ".dat", ".set"}) names.push_back(core + ending);
    }
    return names;
}

std::string Typed(const std::string& name) {
    std::string shown;
    for (char c : name) {
        shown += c == '\t' ? std::string("<TAB>") : c == '\r' ? "<CR>" : c == '\n' ? "<LF>" : std::string(1, c);
    }
    return "\"" + shown + "\"";
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().string()] = testsupport::ReadFile(entry.path().string());
    }
    return files;
}

std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files) names.push_back(Typed(path));
    return names;
}

class NamePromptsTest : public ShotFolderTest {
protected:
    NamePromptsTest() { std::strcpy(g_setupFolder, (folder / "setup").c_str()); }
    ~NamePromptsTest() override {
        g_setupFolder[0] = '\0';
        g_planPath.clear();
    }

    // Runs the command with the name typed at its prompt: it writes nothing
    // and tells the user why.
    void ExpectRefused(const char* command, const std::function<void()>& run) {
        for (const std::string& name : NamesOfNoFile()) {
            // Each row starts from the same two shots, whatever a row before it left.
            std::filesystem::remove_all(folder.path());
            std::filesystem::create_directories(folder / "setup");
            Write("a.dat", Shot(2).Channel(1, testsupport::ContactTrace(100, {40})));
            Write("b.dat", Shot(2).Channel(1, testsupport::ContactTrace(100, {60})));
            ClearShotFileList();
            g_fileSelected.fill(0);
            const auto before = FolderBytes(folder.path());
            ui->shown.clear();
            ui->prompts.clear();
            ui->promptAnswers = {name};
            run();
            const auto after = FolderBytes(folder.path());
            EXPECT_EQ(Names(after), Names(before)) << command << " " << Typed(name);
            EXPECT_TRUE(after == before) << command << " " << Typed(name) << ": a file's bytes changed";
            EXPECT_EQ(ui->prompts.size(), 1u) << command << " " << Typed(name);
            EXPECT_FALSE(ui->shown.empty()) << command << " " << Typed(name) << ": no reason given";
        }
    }

    FakeRecordDialogs dialogs;
    FakeShotDocuments documents;
};

TEST_F(NamePromptsTest, SaveShotAs) {
    ExpectRefused("Save Shot As", [&] {
        ASSERT_EQ(LoadShotHeader(folder / "a.dat"), 1);
        EXPECT_FALSE(SaveShotAs());
    });
}

TEST_F(NamePromptsTest, RenameMergeAndSaveTestPlan) {
    ExpectRefused("Rename", [&] {
        ASSERT_EQ(ListShotFiles(), 2);
        dialogs.onSelection = [](ShotSelection& s) { return s.Confirm({true, false}); };
        FileUtility(kOpRename);
    });
    ExpectRefused("Merge", [&] {
        ASSERT_EQ(ListShotFiles(), 2);
        Choose({"a.dat", "b.dat"});
        EXPECT_EQ(MergeShotFiles(folder.path()), 0);
    });
    ExpectRefused("Save Test Plan", [] { EXPECT_EQ(SavePlanAs(), 0); });
}

// Each writer of a typed name against each kind of target, answered Yes and
// No: the shot it writes from ("a.dat") and a shot open in a window
// ("OPEN.DAT") are refused with a message in any letter case; another file
// ("other.dat", typed in another case) is asked about by its name on disk and
// replaced only on Yes, never beside a second file of the typed case.
TEST_F(NamePromptsTest, TargetsOfTypedNames) {
    struct Target {
        const char* typed;
        bool refused;  // else asked about
    };
    const Target targets[] = {{"a", true},       {"A", true},        {"a.DAT", true},   {"open", true},
                              {"OPEN.dat", true}, {"Open", true},    {"OTHER", false},  {"other.Dat", false}};
    struct Writer {
        const char* command;
        bool readsA;  // the shot a.dat is its input
        std::function<void()> run;
    };
    const Writer writers[] = {
        {"Save Shot As", true, [&] {
             ASSERT_EQ(LoadShotHeader(folder / "a.dat"), 1);
             std::strcpy(g_testPlan.station, "Edited station");
             SaveShotAs();
         }},
        {"Merge", true, [&] {
             ASSERT_EQ(ListShotFiles(), 4);
             Choose({"a.dat", "b.dat"});
             MergeShotFiles(folder.path());
         }},
    };
    for (const Writer& w : writers) {
        for (const Target& t : targets) {
            for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
                std::filesystem::remove_all(folder.path());
                std::filesystem::create_directories(folder.path());
                Write("a.dat", Shot(2).Channel(1, testsupport::ContactTrace(100, {40})));
                Write("b.dat", Shot(2).Channel(1, testsupport::ContactTrace(100, {60})));
                Write("OPEN.DAT", Shot(2).Channel(1, testsupport::ContactTrace(100, {70})));
                Write("other.dat", Shot(2).Channel(1, testsupport::ContactTrace(100, {80})));
                documents.paths = {folder / "OPEN.DAT"};
                documents.openTitles = {"OPEN.DAT"};
                ClearShotFileList();
                g_fileSelected.fill(0);
                const auto before = FolderBytes(folder.path());
                ui->shown.clear();
                ui->answers = {answer};
                ui->promptAnswers = {t.typed};
                w.run();
                const std::string row = std::string(w.command) + " onto \"" + t.typed + "\" answered " +
                                        (answer == MsgAnswer::Yes ? "Yes" : "No");
                const auto after = FolderBytes(folder.path());
                EXPECT_EQ(Names(after), Names(before)) << row;
                if (ui->shown.empty()) {
                    ADD_FAILURE() << row << ": nothing said";
                    continue;
                }
                if (t.refused) {
                    EXPECT_TRUE(after == before) << row << ": a refused target was written";
                    EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::Ok) << row << ": " << ui->shown[0].text;
                } else {
                    EXPECT_NE(ui->shown[0].text.find("other.dat"), std::string::npos)
                        << row << ": the question names no file: " << ui->shown[0].text;
                    const bool otherKept = after.at(folder / "other.dat") == before.at(folder / "other.dat");
                    EXPECT_EQ(otherKept, answer == MsgAnswer::No) << row;
                    for (const char* kept : {"a.dat", "b.dat", "OPEN.DAT"})
                        EXPECT_EQ(after.at(folder / kept), before.at(folder / kept)) << row << " " << kept;
                }
            }
        }
    }
}

// Export Text onto each kind of target in every letter case, answered Yes and
// No: the shot it reports on and a shot open in a window are refused with the
// reason; a text file of the name in another case is asked about by its name
// on disk and replaced only on Yes, with no second file beside it.
TEST_F(NamePromptsTest, ExportTextTargets) {
    struct Target {
        const char* chosen;
        bool refused;
    };
    const Target targets[] = {{"a.dat", true},    {"A.DAT", true},    {"a.Dat", true},     {"OPEN.DAT", true},
                              {"open.dat", true}, {"Open.Dat", true}, {"NOTES.TXT", false}, {"notes.Txt", false}};
    for (const Target& t : targets) {
        for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
            std::filesystem::remove_all(folder.path());
            std::filesystem::create_directories(folder.path());
            Write("a.dat", Shot(2).Channel(1, testsupport::ContactTrace(100, {40})));
            Write("OPEN.DAT", Shot(2).Channel(1, testsupport::ContactTrace(100, {70})));
            folder.WriteFile("notes.txt", "earlier text");
            ASSERT_EQ(LoadShotHeader(folder / "a.dat"), 1);
            documents.paths = {folder / "a.dat", folder / "OPEN.DAT"};
            documents.openTitles = {"a.dat", "OPEN.DAT"};
            const auto before = FolderBytes(folder.path());
            ui->shown.clear();
            ui->answers = {answer};
            tickwell::ResultsReport report;
            const tickwell::AnalysisResults results{};
            const int written = tickwell::ExportShotText(report, results, folder / t.chosen);
            const std::string row = std::string("onto \"") + t.chosen + "\" answered " +
                                    (answer == MsgAnswer::Yes ? "Yes" : "No");
            const auto after = FolderBytes(folder.path());
            EXPECT_EQ(Names(after), Names(before)) << row;
            if (ui->shown.empty()) {
                ADD_FAILURE() << row << ": nothing said";
                continue;
            }
            if (t.refused) {
                EXPECT_EQ(written, 0) << row;
                EXPECT_TRUE(after == before) << row << ": a refused target was written";
                EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::Ok) << row << ": " << ui->shown[0].text;
            } else {
                EXPECT_NE(ui->shown[0].text.find("notes.txt"), std::string::npos) << row << ": " << ui->shown[0].text;
                EXPECT_EQ(written, answer == MsgAnswer::Yes ? 1 : 0) << row;
                EXPECT_EQ(after.at(folder / "notes.txt") == "earlier text", answer == MsgAnswer::No) << row;
                EXPECT_EQ(after.at(folder / "a.dat"), before.at(folder / "a.dat")) << row;
            }
        }
    }
}

}  // namespace
