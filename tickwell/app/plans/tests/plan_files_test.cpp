/*
 * Tests the plan file functions. These cover listing the setup folder into PlanSelection rows,
 * choosing one or several plans, loading, Save As with its name rules and replace question,
 * deleting, and copying to and from another folder. The fixture points the config and
 * g_setupFolder at a temporary folder, installs FakeChooser as the plan dialog and uses a scripted
 * UI for prompts and message boxes. Its destructor undoes all of this so that no global carries
 * over into the next test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "framework/util/hcPaths.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "tickwell/app/plans/PlanFiles.h"
#include "tickwell/app/plans/PlanSelection.h"
#include "tickwell/app/plans/ShotDescription.h"
#include "tickwell/records/files/twFileSelection.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

using platform::MsgAnswer;

// The selection dialog as the user would answer it: the rows are chosen and
// OK pressed until the selection lets it end (or a turn says cancel).
class FakeChooser : public PlanChooser {
public:
    // Records the mode and the first column of each row, then offers each turn's choice to Confirm
    // in order. It returns true once Confirm accepts. It returns false, as a cancelled dialog
    // would, when the turns run out or when there were none.
    bool RunPlanSelection(PlanSelection& selection) override {
        ++runs;
        mode = selection.Mode();
        for (int i = 0; i < selection.RowCount(); ++i) rows.push_back(selection.Row(i)[0]);
        for (const std::vector<bool>& chosen : turns) {
            if (selection.Confirm(chosen)) return true;
        }
        return false;
    }
    std::vector<std::vector<bool>> turns;
    std::vector<std::string> rows;
    int runs = 0;
    // Stays -1 until the chooser has run.
    int mode = -1;
};

class PlanFilesTest : public testing::Test {
protected:
    PlanFilesTest() {
        ResetSystemConfig(dir.path());
        // CopyField is bounded by the size of g_setupFolder.
        CopyField(g_setupFolder, dir.path().c_str(), sizeof g_setupFolder);
        FreePlanList();
        SetPlanDialogs(&chooser);
    }
    ~PlanFilesTest() override {
        SetPlanDialogs(nullptr);
        FreePlanList();
        ResetSystemConfig("");
        g_testPlan = TestPlanRecord{};
        g_planPath.clear();
    }

    // A plan file whose company text is the given one.
    void WritePlan(const std::string& name, const std::string& company, const std::string& model = "M") {
        ResetTestPlan();
        ShotDescriptionTexts texts = ReadShotDescription(g_testPlan);
        texts[0] = company;
        texts[3] = "Maker";
        texts[4] = model;
        WriteShotDescription(g_testPlan, texts);
        ASSERT_EQ(SavePlan(dir / name), 1);
    }
    static std::string Company(const TestPlanRecord& plan) { return ReadShotDescription(plan)[0]; }

    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    FakeChooser chooser;
};

TEST_F(PlanFilesTest, RowsShowTheNameWithoutSetAndTheHeaderTexts) {
    WritePlan("B.SET", "Beta", "B2");
    WritePlan("A.SET", "Alpha", "A1");
    // ListPlanFiles returns the number of plans it found.
    ASSERT_EQ(ListPlanFiles(g_setupFolder), 2);
    PlanSelection choose(kPlanChooseOne);
    EXPECT_EQ(choose.HintText(), "Select Test Plan");
    EXPECT_EQ(PlanSelection(kPlanSelectSeveral).HintText(), "Use Ctrl Key to select multiple files");
    EXPECT_EQ(choose.CountText(), "2");
    EXPECT_EQ(choose.FolderText(), dir.path());
    std::vector<std::vector<std::string>> rows;
    // The rows come out sorted by name: A before B, although B was written first.
    for (int i = 0; i < choose.RowCount(); ++i) rows.push_back(choose.Row(i));
    // The comment of a default plan is empty.
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"A", "Maker", "A1", ""}, {"B", "Maker", "B2", ""}}));
}

TEST_F(PlanFilesTest, ChoosingOneTakesTheLastChosenRowAndRefusesNone) {
    WritePlan("A.SET", "Alpha");
    WritePlan("B.SET", "Beta");
    WritePlan("C.SET", "Gamma");
    // The first turn chooses nothing, so Confirm refuses with "Select Test Plan First" and the
    // fake tries the next turn. With A and C chosen there, the last chosen row, C, is taken.
    chooser.turns = {{false, false, false}, {true, false, true}};
    std::string path;
    ASSERT_EQ(ChoosePlanFile(path), 1);
    EXPECT_EQ(chooser.mode, kPlanChooseOne);
    EXPECT_EQ(path, dir / "C.SET");
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Select Test Plan First");
    // g_fileSelected keeps the accepted turn's choice as 1, 0, 1.
    EXPECT_EQ(std::vector<int>(g_fileSelected.begin(), g_fileSelected.begin() + 3), (std::vector<int>{1, 0, 1}));
}

TEST_F(PlanFilesTest, SelectAndLoadPlanLoadsIntoTheDestinationAndNothingOnCancel) {
    WritePlan("A.SET", "Alpha");
    // Cleared so the checks can show that loading fills both g_testPlan and destination.
    g_testPlan = TestPlanRecord{};
    TestPlanRecord destination{};
    chooser.turns = {{true}};
    ASSERT_EQ(SelectAndLoadPlan(destination), 1);
    EXPECT_EQ(Company(destination), "Alpha");
    EXPECT_EQ(Company(g_testPlan), "Alpha");
    EXPECT_EQ(g_planPath, dir / "A.SET");

    // With no turns the chooser cancels: the call returns 0, leaves g_planPath alone and shows
    // nothing.
    chooser.turns.clear();
    g_planPath = "before";
    EXPECT_EQ(SelectAndLoadPlan(destination), 0);
    EXPECT_EQ(g_planPath, "before");
    EXPECT_TRUE(ui->shown.empty());
}

TEST_F(PlanFilesTest, APlanThatCannotBeLoadedIsReportedAndChangesNothing) {
    WritePlan("A.SET", "Alpha");
    ASSERT_EQ(ListPlanFiles(g_setupFolder), 1);
    // The list was read while the file existed, so row 0 now leads to a path that is gone.
    std::filesystem::remove(dir / "A.SET");  // gone since the list was read
    ResetTestPlan();
    const std::string pathBefore = g_planPath;
    TestPlanRecord destination{};
    chooser.turns = {{true}};
    EXPECT_EQ(SelectAndLoadPlan(destination), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Cannot load test plan " + (dir / "A.SET"));
    EXPECT_EQ(g_planPath, pathBefore);
    // The destination stays zero-filled, so its company reads as empty.
    EXPECT_EQ(Company(destination), "");
}

TEST_F(PlanFilesTest, SavePlanAsCutsOnlyTheFileNameAtItsFirstDot) {
    struct Case {
        std::string typed;
        std::string saved;
    };
    const Case cases[] = {
        {"NEW.PLAN.txt", dir / "NEW.SET"},
        {"plain", dir / "plain.SET"},
    };
    for (const Case& c : cases) {
        ResetTestPlan();
        // A cached list is set each round to show that a save empties it.
        g_planList = {"stale\tline"};
        ui->promptAnswers = {c.typed};
        EXPECT_EQ(SavePlanAs(), 1) << c.typed;
        EXPECT_TRUE(std::filesystem::exists(c.saved)) << c.typed;
        EXPECT_EQ(g_planPath, c.saved);
        EXPECT_TRUE(g_planList.empty());
    }
    // One prompt is shown for each save.
    EXPECT_EQ(ui->prompts.size(), 2u);
}

TEST_F(PlanFilesTest, SavePlanAsReplacesAFileOnlyWhenTheUserAgrees) {
    WritePlan("OLD.SET", "Kept");
    g_planPath = "before";
    // "old" is the same plan to the program as OLD.SET.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        ResetTestPlan();
        ui->promptAnswers = {"old"};
        ui->answers = {answer};
        // No returns 0 and keeps the file. Yes returns 1 and writes the reset plan, with its empty
        // company, over OLD.SET.
        EXPECT_EQ(SavePlanAs(), answer == MsgAnswer::Yes ? 1 : 0);
        ASSERT_EQ(LoadPlan(dir / "OLD.SET"), 1);
        EXPECT_EQ(Company(g_testPlan), answer == MsgAnswer::Yes ? "" : "Kept");
        EXPECT_EQ(ui->shown.back().text, "A file named \"OLD.SET\" already exists. Do you want to replace it?");
        // The typed spelling never becomes a second file beside OLD.SET.
        EXPECT_FALSE(std::filesystem::exists(dir / "old.SET"));
    }
    // Only the accepted save moved g_planPath, and it moved to the existing file's spelling.
    EXPECT_EQ(g_planPath, dir / "OLD.SET");
}

// Cancel writes nothing; an empty name and a name with a path (a full path
// among them) are refused with the reason.
TEST_F(PlanFilesTest, SavePlanAsRefusesAnEmptyNameAndAPath) {
    // The parent folder is where "../x" would have led, so the last check shows nothing was
    // written there.
    const std::filesystem::path parent = std::filesystem::path(dir.path()).parent_path();
    struct Case {
        std::optional<std::string> typed;
        std::vector<std::string> shown;
    };
    // A missing answer (Cancel) shows nothing. ".", " " and ". ." count as empty, since cutting at
    // the first dot leaves nothing or only spaces. "..", "../x", a full path and a backslash are
    // refused.
    const std::vector<Case> cases = {
        {std::nullopt, {}},
        {"", {kFileNameEmpty}},
        {" ", {kFileNameEmpty}},
        {".", {kFileNameEmpty}},
        {"..", {kFileNameRefused}},
        {". .", {kFileNameEmpty}},
        {"../x", {kFileNameRefused}},
        {dir / "x", {kFileNameRefused}},
        {"sub\\x", {kFileNameRefused}},
    };
    for (const Case& c : cases) {
        ui->shown.clear();
        ui->promptAnswers = {c.typed};
        EXPECT_EQ(SavePlanAs(), 0);
        std::vector<std::string> shown;
        for (const auto& box : ui->shown) shown.push_back(box.text);
        EXPECT_EQ(shown, c.shown) << c.typed.value_or("(cancelled)");
    }
    // The setup folder is still empty after every case.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_FALSE(std::filesystem::exists(parent / "x.SET"));
}

TEST_F(PlanFilesTest, DeleteAsksForEachPlanAndTheListLosesTheDeletedOnes) {
    WritePlan("A.SET", "Alpha");
    WritePlan("B.SET", "Beta");
    WritePlan("C.SET", "Gamma");
    // Ok dismisses the refusal of the empty first turn. Then Yes is given for A and No for B.
    ui->answers = {MsgAnswer::Ok, MsgAnswer::Yes, MsgAnswer::No};  // the refusal, then each plan
    // The empty first turn chooses no row at all.
    chooser.turns = {{}, {true, true, false}};
    DeleteTestPlans();
    EXPECT_EQ(chooser.mode, kPlanDelete);
    ASSERT_EQ(ui->shown.size(), 3u);
    EXPECT_EQ(ui->shown[0].text, "Select Plan(s) to Delete");
    EXPECT_EQ(ui->shown[1].text, "Delete plan A.SET ?");
    EXPECT_EQ(ui->shown[2].text, "Delete plan B.SET ?");
    EXPECT_FALSE(std::filesystem::exists(dir / "A.SET"));
    EXPECT_TRUE(std::filesystem::exists(dir / "B.SET"));

    // A dialog left open no longer offers the deleted plan.
    ListPlanFiles(g_setupFolder);
    PlanSelection again(kPlanDelete);
    ui->answers = {MsgAnswer::Cancel};
    // Cancel on the delete question makes Confirm return false, so the dialog stays open.
    EXPECT_FALSE(again.Confirm({true}));
    EXPECT_EQ(ui->shown.back().text, "Delete plan B.SET ?");
}

TEST_F(PlanFilesTest, CopyTakesTheChosenPlansToTheChosenFolder) {
    WritePlan("A.SET", "Alpha");
    WritePlan("B.SET", "Beta");
    testsupport::TempDir target;
    // Only the second row, B, is chosen.
    chooser.turns = {{false, true}};
    ui->folderAnswers = {target.path()};
    CopyTestPlans();
    EXPECT_EQ(chooser.mode, kPlanSelectSeveral);
    EXPECT_FALSE(std::filesystem::exists(target / "A.SET"));
    EXPECT_TRUE(std::filesystem::exists(target / "B.SET"));
}

TEST_F(PlanFilesTest, CopyFromAFolderTakesItsChosenPlansAndLeavesNoListOfItCached) {
    testsupport::TempDir source;
    WritePlan("HOME.SET", "Home");
    std::filesystem::copy_file(dir / "HOME.SET", source / "X.SET");
    std::filesystem::copy_file(dir / "HOME.SET", source / "Y.SET");
    // The setup folder's list is cached first, so the last check shows that copying from another
    // folder leaves nothing cached.
    ListPlanFiles(g_setupFolder);
    ui->promptAnswers = {source.path()};
    chooser.turns = {{true, false}};
    CopyTestPlansFromFolder();
    // The rows came from the source folder, not from the setup folder, which holds HOME.SET.
    EXPECT_EQ(chooser.rows, (std::vector<std::string>{"X", "Y"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "X.SET"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Y.SET"));
    EXPECT_TRUE(g_planList.empty());
    EXPECT_EQ(ui->prompts.size(), 1u);
}

}  // namespace
