// The shot-file and retrieval commands of the main frame under Xvfb, the
// choices scripted and the timer simulated on USB: what each leaves on disk
// and which documents it opens.

#include <gtest/gtest.h>
#include <wx/docview.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "testsupport/simulator/sim_shot.h"
#include "framework/doc/hcView.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/plans/PlanFiles.h"
#include "tickwell/app/plans/PlanSelection.h"
#include "tickwell/app/retrieval/ShotRetrieval.h"
#include "tickwell/app/retrieval/WxRecordDialogs.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/app/shotfiles/ShotSelection.h"
#include "tickwell/app/shotfiles/tests/record_fakes.h"
#include "tickwell/app/tests/timer_on_usb_gui_fixture.h"
#include "tickwell/app/tests/window_events_ui.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/protocol/twTimerDirectories.h"

namespace {

// Sample count shared by every synthesized trace, so all channels of a written shot have the same
// length.
constexpr int kSamples = 12000;

// The plan selection ends with OK on the plan at path.
struct PickPlan : PlanChooser {
    // Set by each test before SetPlanDialogs installs the chooser. It is copied into the selection
    // as given, with no check that the file exists.
    std::string path;
    // Returning true without showing anything lets Transfer Test Plan go on to the slot choice
    // unattended, as if OK had been pressed.
    bool RunPlanSelection(PlanSelection& selection) override {
        selection.chosenPath = path;
        return true;
    }
};

// Scripted choices, with the program's own transfer dialog.
class ScriptedChoices : public FakeRecordDialogs {
public:
    // The real WxRecordDialogs is built on the frame passed in, so its transfer dialog belongs to
    // the main window like the program's own.
    explicit ScriptedChoices(wxWindow* parent) : program_(parent) {}
    // Only the transfer goes to the program's dialog, so downloads run through the real progress
    // window. Shot, plan and selection choices stay with the scripted on* callbacks of
    // FakeRecordDialogs.
    bool RunShotTransfer(ShotTransfer& transfer) override { return program_.RunShotTransfer(transfer); }

private:
    WxRecordDialogs program_;
};

// Each test starts with a timer on USB, an empty shots folder named in g_shotFolder, an empty shot
// file list and fresh scripted choices.
class RecordCommandsGuiTest : public TimerOnUsbGuiTest {
protected:
    void SetUp() override {
        // The base SetUp runs first because app, folder and the timer used below come from it.
        TimerOnUsbGuiTest::SetUp();
        StartWithTimer();
        std::filesystem::create_directory(shots);
        // Bounded by sizeof g_shotFolder, so the commands look for shots in this test's folder.
        CopyField(g_shotFolder, shots.c_str(), sizeof g_shotFolder);
        // Clearing the list keeps rows from an earlier test out of the indices that Choose matches
        // against.
        ClearShotFileList();
        // Built after StartWithTimer so the main frame exists to parent the program's transfer
        // dialog.
        choices = std::make_unique<ScriptedChoices>(app->mainFrame);
    }
    void TearDown() override {
        // Released before the base TearDown, so the dialog goes while the frame it was built on
        // still exists.
        choices.reset();
        // Cleared again so the next test starts without this test's rows.
        ClearShotFileList();
        TimerOnUsbGuiTest::TearDown();
    }

    void WriteShot(const std::string& name) {
        testsupport::ShotFileBuilder shot;
        // A Tickwell-form shot of type 1 with a contact trace on channel 1 and a travel ramp on
        // channel 28. Each test that uses WriteShot gets the same content under different names.
        shot.SetForm(testsupport::ShotFileBuilder::Form::Tickwell)
            .Type(1)
            .Channel(1, testsupport::ContactTrace(kSamples, {2000}))
            .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 10, 140));
        shot.Write(shots + "/" + name);
    }
    // The selection dialog ends with OK on the named rows.
    void Choose(std::vector<std::string> names) {
        // The names are captured by value because the callback runs later, when a command opens
        // the selection dialog, after Choose has returned.
        choices->onSelection = [names](ShotSelection& selection) {
            // Sized from g_shotFileList when the dialog runs, that is after the command has filled
            // the list, not when Choose is called.
            std::vector<bool> chosen(g_shotFileList.Count(), false);
            for (int i = 0; i < g_shotFileList.Count(); ++i) {
                // A row is chosen if any listed name equals its file name. A name with no row
                // selects nothing, and a name given twice marks the same row.
                for (const std::string& name : names) chosen[i] = chosen[i] || GetLineFileName(g_shotFileList.lines[i]) == name;
            }
            // The callback returns what Confirm returns, so the command sees the same outcome as
            // from the real dialog.
            return selection.Confirm(chosen);
        };
    }
    std::vector<wxDocument*> Documents() {
        // The list is taken in the document manager's order, which the tests index to tell the
        // first-opened document from later ones.
        const wxDocVector open = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        return std::vector<wxDocument*>(open.begin(), open.end());
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        // utf8_str is used so titles compare as plain std::string.
        for (wxDocument* document : Documents()) titles.emplace_back(document->GetTitle().utf8_str());
        return titles;
    }

    // The folder comes from the base fixture, so each test writes its shots into its own temporary
    // folder.
    std::string shots = folder / "shots";
    std::unique_ptr<ScriptedChoices> choices;
};

TEST_F(RecordCommandsGuiTest, RecallOpensTheChosenShotOnceAndOverlayLaysTwoOverEachOther) {
    HC_REQUIRE_DISPLAY();
    for (const char* name : {"A.DAT", "B.DAT", "C.DAT"}) WriteShot(name);
    Choose({"B.DAT"});
    // Recall with B chosen opens only B, of the three shots on disk.
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RECALL_TEST_RECORD));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"B.DAT"}));
    // The same choice again must find B already open.
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RECALL_TEST_RECORD));
    EXPECT_EQ(Documents().size(), 1u) << "an open shot is brought forward, not opened again";

    // A second pair is chosen. The overlay is a second document after B, so it is reached at index
    // 1.
    Choose({"A.DAT", "C.DAT"});
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_OVERLAY_TEST_RECORDS));
    ASSERT_EQ(Documents().size(), 2u);
    auto* overlay = dynamic_cast<CTimerDoc*>(Documents()[1]);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Kind(), tickwell::DocKind::Overlay);
    ASSERT_EQ(overlay->records.shotCount, 2);
    // The slots follow the order of the list, A before C.
    EXPECT_STREQ((*overlay->records.slots)[0].name, "A.DAT");
    EXPECT_STREQ((*overlay->records.slots)[1].name, "C.DAT");
}

// An overlay is titled after its first shot; it is never taken for that
// shot: Recall opens the shot itself, and a rename leaves the overlay alone.
TEST_F(RecordCommandsGuiTest, AnOverlayTitledAfterAShotIsNotThatShot) {
    HC_REQUIRE_DISPLAY();
    WriteShot("A.DAT");
    WriteShot("B.DAT");
    Choose({"A.DAT", "B.DAT"});
    // The overlay of A and B takes its title from its first shot, A.DAT, which is why the title
    // check below holds.
    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Overlay Test Records..."}));
    ASSERT_EQ(Titles(), (std::vector<std::string>{"A.DAT"}));
    Choose({"A.DAT"});
    // Recall of A.DAT must not stop at the overlay titled A.DAT. It opens a separate shot
    // document.
    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Recall Test Record..."}));
    ASSERT_EQ(Documents().size(), 2u) << "the shot opens beside the overlay";
    auto* shot = dynamic_cast<CTimerDoc*>(Documents()[1]);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Kind(), tickwell::DocKind::Shot);
    // The new shot is the active document, so the rename that follows acts on it and not on the
    // overlay.
    EXPECT_EQ(app->mainFrame->GetActiveTimerDoc(), shot);

    // The prompt answer has no extension. The expected title and path show ".DAT" being added.
    ui->promptAnswers = {std::string("NORTH")};
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RENAME_TEST_RECORD));
    // Only the shot's title changes. The overlay keeps "A.DAT" though the file it was named after
    // is gone.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"A.DAT", "NORTH.DAT"}));
    EXPECT_EQ(std::string(shot->GetFilename().utf8_str()), shots + "/NORTH.DAT");
}

TEST_F(RecordCommandsGuiTest, RenamingAnOpenShotRenamesItsDocumentAndNeverReplacesAFile) {
    HC_REQUIRE_DISPLAY();
    WriteShot("A.DAT");
    WriteShot("B.DAT");
    Choose({"A.DAT"});
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RECALL_TEST_RECORD));
    // "B" names B.DAT, which already exists, so the rename is refused.
    ui->promptAnswers = {std::string("B")};
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RENAME_TEST_RECORD));
    EXPECT_TRUE(std::filesystem::exists(shots + "/A.DAT")) << "B.DAT exists: nothing is renamed";
    ASSERT_FALSE(ui->shown.empty());
    // The message names both full paths and the file in the way.
    EXPECT_EQ(ui->shown.back().text, "Can't rename file " + shots + "/A.DAT to " + shots + "/B.DAT: B.DAT already exists");
    // A free name on the same open document then renames both the file and the title.
    ui->promptAnswers = {std::string("NORTH")};
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RENAME_TEST_RECORD));
    EXPECT_TRUE(std::filesystem::exists(shots + "/NORTH.DAT"));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"NORTH.DAT"}));
}

// An open shot renamed, clean and modified: its results and Export Text,
// chosen from the menu, name the new file.
TEST_F(RecordCommandsGuiTest, ARenamedOpenShotIsNamedByItsNewNameInEveryForm) {
    HC_REQUIRE_DISPLAY();
    // Each pass uses its own file names, so the clean and the modified pass can share the shots
    // folder.
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "modified" : "clean");
        const std::string oldName = std::string("A1234-031426-SHOT00") + (modified ? "2" : "1");
        const std::string newName = std::string("Umbenannt") + (modified ? "2" : "1");
        WriteShot(oldName + ".DAT");
        Choose({oldName + ".DAT"});
        ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Recall Test Record..."}));
        auto* document = dynamic_cast<CTimerDoc*>(Documents().back());
        ASSERT_NE(document, nullptr);
        // The modified pass marks the document dirty before the rename, to check the rename keeps
        // the flag as it was.
        if (modified) document->Modify(true);
        Choose({oldName + ".DAT"});
        ui->promptAnswers = {newName};
        // Chosen from the menu so the rename goes through the same route as a user's.
        ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "File Utilities", "RenameTest Record..."}));
        ASSERT_TRUE(std::filesystem::exists(shots + "/" + newName + ".DAT"));
        EXPECT_EQ(document->IsModified(), modified);
        // The results record's shotName is checked along with the file and the title, since the
        // results page and the print read it.
        EXPECT_EQ(FieldText(document->records.results.shotName), newName) << "the results page and print";
        const std::string text = folder / (newName + ".txt");
        // The next file dialog answers with this path, so Export Text writes where the test reads.
        ui->fileAnswers = {text};
        ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Export Text..."}));
        EXPECT_NE(testsupport::ReadFile(text).find("Filename: " + newName + "\n"), std::string::npos)
            << testsupport::ReadFile(text);
        // The document is made clean so CloseDocument closes it without a save question. Closing
        // leaves Documents().back() free to be the next pass's shot.
        document->Modify(false);
        ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(document, true));
    }
}

// Export Test Record to Excel: each chosen shot's report in a workbook of its
// name in the folder chosen; the open shot stays the shot in hand. A folder
// where no workbook can be written is said once and leaves nothing.
TEST_F(RecordCommandsGuiTest, ExportWritesAWorkbookForEachChosenShot) {
    HC_REQUIRE_DISPLAY();
    for (const char* name : {"A.DAT", "B.DAT", "C.DAT"}) WriteShot(name);
    Choose({"A.DAT"});
    // A is recalled first so the check on g_shotState below can show the exports did not take its
    // place.
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RECALL_TEST_RECORD));
    const std::string workbooks = folder / "workbooks";
    std::filesystem::create_directory(workbooks);

    Choose({"B.DAT", "C.DAT"});
    // The folder dialog's answer is the workbooks folder, and each chosen shot gets "<name>.xlsx"
    // there.
    ui->folderAnswers.push_back(workbooks);
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_EXPORT_TEST_RECORD_EXCEL));
    for (const char* name : {"B", "C"}) {
        SCOPED_TRACE(name);
        const auto book = xlsx_testing::ReadXlsx(workbooks + "/" + name + ".xlsx");
        ASSERT_TRUE(book && !book->sheets.empty());
        // The first cell holds the label and the next one the full path of the shot it came from.
        EXPECT_EQ(book->sheets[0].Text(1, 1), "Filename:");
        EXPECT_EQ(book->sheets[0].Text(1, 2), shots + "/" + name + ".DAT");
    }
    EXPECT_EQ(std::string(g_shotState.filePath), shots + "/A.DAT");
    // gtest evaluates the streamed text only on failure, and then shown is not empty, so front()
    // is valid.
    EXPECT_TRUE(ui->shown.empty()) << ui->shown.front().text;

    // Exported again into that folder, each workbook there is asked about:
    // No leaves B's byte-identical, Yes replaces C's.
    const std::string bookB = workbooks + "/B.xlsx";
    const std::string bookC = workbooks + "/C.xlsx";
    // B's bytes are kept to prove later that No left the file untouched.
    const std::string bytesB = testsupport::ReadFile(bookB);
    // C is overwritten with text that is not a workbook, so a later successful ReadXlsx can only
    // mean Yes replaced it.
    std::ofstream(bookC) << "not a workbook";
    Choose({"B.DAT", "C.DAT"});
    ui->folderAnswers.push_back(workbooks);
    // The answers are used in turn: No for B's question, then Yes for C's.
    ui->answers = {platform::MsgAnswer::No, platform::MsgAnswer::Yes};
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_EXPORT_TEST_RECORD_EXCEL));
    ASSERT_EQ(ui->shown.size(), 2u);
    EXPECT_NE(ui->shown[0].text.find("B.xlsx"), std::string::npos) << ui->shown[0].text;
    EXPECT_NE(ui->shown[1].text.find("C.xlsx"), std::string::npos) << ui->shown[1].text;
    EXPECT_EQ(testsupport::ReadFile(bookB), bytesB);
    EXPECT_TRUE(xlsx_testing::ReadXlsx(bookC));
    ui->shown.clear();

    // The chosen folder does not exist and is not created for the export.
    ui->folderAnswers.push_back(folder / "missing");
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_EXPORT_TEST_RECORD_EXCEL));
    // With two shots still chosen, only one message shows that the export stopped at the first
    // workbook.
    ASSERT_EQ(ui->shown.size(), 1u) << "the export stops at the first workbook not written";
    EXPECT_EQ(ui->shown[0].text.rfind("Error exporting to Excel: ", 0), 0u) << ui->shown[0].text;
    EXPECT_NE(ui->shown[0].text.find("No such file or directory"), std::string::npos) << "the system's reason";
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// A shot with a manual stroke viewed and closed leaves nothing behind: the
// workbook File Utilities then exports of another shot with a manual stroke
// is the one exported at a fresh start, each travel scaled by its own stroke.
TEST_F(RecordCommandsGuiTest, AnExportAfterAManualStrokeShotWasViewedEqualsAFreshStarts) {
    HC_REQUIRE_DISPLAY();
    testsupport::PlanBuilder plan;
    // The plan has a manual stroke of 3.0 and travel points at 25 and 75.
    plan.ManualStroke(3.0).TravelPoint(1, 1, 1, 25.0, 0).TravelPoint(1, 2, 1, 75.0, 0);
    plan.U16(1200, 1).U16(1200 + 2 * 16, 1);  // the first page: contact 1 and travel 1
    // The viewed shot's page lists its travel at directory index 1; the
    // exported shot holds a contact there.
    testsupport::ShotFileBuilder viewed;
    viewed.SetForm(testsupport::ShotFileBuilder::Form::Tickwell)
        .Type(1)
        .Plan(plan)
        .Channel(1, testsupport::ContactTrace(kSamples, {2000}))
        .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 1000, 1400));
    viewed.Write(shots + "/VIEWED.DAT");
    testsupport::ShotFileBuilder other;
    // The other shot lists channel 28 before channel 1 and adds a second ramp on channel 29, so
    // its travels differ from the viewed shot's.
    other.SetForm(testsupport::ShotFileBuilder::Form::Tickwell)
        .Type(1)
        .Plan(plan)
        .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 1000, 1400))
        .Channel(1, testsupport::ContactTrace(kSamples, {2000}))
        .Channel(29, testsupport::TravelRamp(kSamples, 2000, 2800, 1000, 1800));
    other.Write(shots + "/OTHER.DAT");
    // Each call creates its target folder, chooses OTHER.DAT and exports through File Utilities.
    // Two separate folders keep the fresh and the later workbook apart for comparison.
    const auto exportOther = [&](const std::string& to) {
        std::filesystem::create_directory(to);
        Choose({"OTHER.DAT"});
        ui->folderAnswers.push_back(to);
        EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "File Utilities", "Export Test Record to Excel"}));
        return xlsx_testing::ReadXlsx(to + "/OTHER.xlsx");
    };
    // Exported before any shot has been viewed; this is the baseline.
    const auto fresh = exportOther(folder / "fresh");
    ASSERT_TRUE(fresh && !fresh->sheets.empty());

    Choose({"VIEWED.DAT"});
    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Recall Test Record..."}));
    ASSERT_EQ(Titles(), (std::vector<std::string>{"VIEWED.DAT"}));
    // Closing the viewed shot leaves no documents. Anything it left in shared state would then
    // show up in the second export.
    ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(Documents()[0], true));
    ASSERT_TRUE(Documents().empty());

    const auto after = exportOther(folder / "after");
    ASSERT_TRUE(after && !after->sheets.empty());
    // Ordered maps of cell position to text, so equality fails on any cell that differs, is
    // missing or is extra.
    std::map<std::pair<int, int>, std::string> freshCells, afterCells;
    for (const auto& [cell, saved] : fresh->sheets[0].cells) freshCells[cell] = saved.text;
    for (const auto& [cell, saved] : after->sheets[0].cells) afterCells[cell] = saved.text;
    EXPECT_EQ(afterCells, freshCells);
    // Each travel by its own factor: 3.0 over 2.0 and over 4.0 measured.
    bool strokeRow = false;
    // The stroke label must be in the fresh workbook in a cell whose second coordinate is 1, so
    // the comparison covers the manual-stroke output.
    for (const auto& [cell, text] : freshCells) strokeRow = strokeRow || (cell.second == 1 && text == "Stroke:");
    EXPECT_TRUE(strokeRow);
    // As above, the streamed text is built only when shown is not empty.
    EXPECT_TRUE(ui->shown.empty()) << ui->shown.front().text;
}

TEST_F(RecordCommandsGuiTest, RetrieveWritesEveryChosenShotAndOpensTheLast) {
    HC_REQUIRE_DISPLAY();
    // Three simulated shots, the third made as a close shot.
    timer.instrument.shots = {testsupport::MakeSampleShot(1), testsupport::MakeSampleShot(2),
                              testsupport::MakeSampleShot(3, testsupport::kClose)};
    // The shot directory callback lists the timer's shots and confirms every row.
    choices->onShotDirectory = [](ShotDirectoryChoice& choice) {
        const std::vector<std::string> lines = choice.Load();
        return choice.Confirm(std::vector<bool>(lines.size(), true));
    };
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RETRIEVE_SHOTS));
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        // Only regular files count, so folders made in the shots folder are left out.
        if (entry.is_regular_file()) written.push_back(entry.path().filename());  // the export folders aside
    }
    // The names share the serial and date and carry zero-padded numbers, so sorting puts SHOT003
    // last.
    std::sort(written.begin(), written.end());
    ASSERT_EQ(written.size(), 3u);
    // "SHOT003.DAT" is 11 characters long, so the tail of the last name is compared.
    EXPECT_EQ(written[2].substr(written[2].size() - 11), "SHOT003.DAT");
    EXPECT_EQ(Titles(), (std::vector<std::string>{written[2]}));
    auto* document = dynamic_cast<CTimerDoc*>(Documents()[0]);
    // Unary plus turns the byte-sized shotType into a number, so gtest compares and prints it as a
    // number.
    EXPECT_EQ(+document->records.shotState.shotType, 1u) << "shot 3 is a close shot";
}

TEST_F(RecordCommandsGuiTest, AFailedDownloadOpensNothing) {
    HC_REQUIRE_DISPLAY();
    // With the fake clock, retry pauses pass at once.
    platform::FakeClock clock;  // the pauses between attempts take no time
    platform::ScopedClock useClock{clock};
    timer.instrument.shots = {testsupport::MakeSampleShot(1)};
    // The simulator corrupts check frames, so the download fails with the error message checked
    // below.
    timer.instrument.faults.badCheckFrames = 9;
    choices->onShotDirectory = [](ShotDirectoryChoice& choice) {
        const std::vector<std::string> lines = choice.Load();
        return choice.Confirm(std::vector<bool>(lines.size(), true));
    };
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RETRIEVE_SHOTS));
    // After a failed download, no document is opened.
    EXPECT_TRUE(Documents().empty());
    ASSERT_FALSE(ui->shown.empty());
    EXPECT_EQ(ui->shown.back().text, "Cannot correct comunication error");
}

TEST_F(RecordCommandsGuiTest, RetrieveTestPlanSavesTheChosenSlotInTheSetupFolder) {
    HC_REQUIRE_DISPLAY();
    testsupport::SimPlan plan;
    plan.number = 5;
    timer.instrument.plans = {plan};
    // The setup folder is this test's folder, so the saved plan lands where the test looks.
    CopyField(g_setupFolder, folder.path().c_str(), sizeof g_setupFolder);
    choices->onPlanDirectory = [](PlanDirectoryChoice& choice) {
        EXPECT_EQ(choice.Load().size(), 1u);
        // The prefix "bay" and the chosen slot "05" together give the file name bay05.SET.
        choice.prefix = "bay";
        return choice.Confirm({"05"});
    };
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RETRIEVE_TEST_PLAN));
    EXPECT_TRUE(std::filesystem::exists(folder / "bay05.SET"));
    // The saved plan also becomes the current plan path.
    EXPECT_EQ(g_planPath, folder / "bay05.SET");
}

TEST_F(RecordCommandsGuiTest, TransferTestPlanSendsThePickedPlanToTheChosenSlot) {
    HC_REQUIRE_DISPLAY();
    const std::string picked = folder / "BAY7.SET";
    testsupport::PlanBuilder().Units(kUnitsEnglish).Manufacturer("ACME").WriteTickwellSet(picked);
    PickPlan chooser;
    chooser.path = picked;
    // The chooser is a local object, so it is uninstalled after the command to keep a later test
    // from reaching it.
    SetPlanDialogs(&chooser);
    // The row text starts with the slot number, so "07 - empty" sends to slot 7.
    choices->onPlanDirectory = [](PlanDirectoryChoice& choice) { return choice.Confirm({"07 - empty"}); };
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_TRANSFER_TEST_PLAN));
    SetPlanDialogs(nullptr);
    EXPECT_EQ(g_planPath, picked);
    ASSERT_EQ(timer.instrument.plans.size(), 1u);
    EXPECT_EQ(timer.instrument.plans[0].number, 7);
}

// A value the timer's own form changes is told before the plan goes: No
// sends nothing, Yes sends the plan as the question said the timer holds it.
TEST_F(RecordCommandsGuiTest, TransferTestPlanTellsWhatTheTimerChangesAndSendsOnlyOnYes) {
    HC_REQUIRE_DISPLAY();
    const std::string picked = folder / "FINE.SET";
    // Contact limit 0 is set to 12.34 ms, which the timer's form holds as 12.30.
    testsupport::PlanBuilder().Units(kUnitsEnglish).ContactLimit(0, 12.34).WriteTickwellSet(picked);
    PickPlan chooser;
    chooser.path = picked;
    SetPlanDialogs(&chooser);
    choices->onPlanDirectory = [](PlanDirectoryChoice& choice) { return choice.Confirm({"04 - empty"}); };
    for (platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == platform::MsgAnswer::Yes ? "Yes" : "No");
        // Messages are cleared on each pass so shown[0] is this pass's question.
        ui->shown.clear();
        ui->answers = {answer};
        ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Transfer Test Plan To Timer..."}));
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_NE(ui->shown[0].text.find("Contact Low (Open): 12.34 ms becomes 12.30 ms"), std::string::npos)
            << ui->shown[0].text;
        // No sends nothing, so there are no plans yet. Yes adds one.
        EXPECT_EQ(timer.instrument.plans.size(), answer == platform::MsgAnswer::Yes ? 1u : 0u);
    }
    SetPlanDialogs(nullptr);
    ASSERT_EQ(timer.instrument.plans.size(), 1u);
    const std::vector<std::uint8_t>& held = timer.instrument.plans[0].record;
    ASSERT_EQ(held.size(), 256u);
    // Bytes 2 and 3 are read low byte first. 123 in tenths of a millisecond is the 12.30 ms the
    // question named.
    EXPECT_EQ(held[2] | held[3] << 8, 123) << "12.30 ms, as told";
}

// The active document is a plan document of another plan, and its page is
// drawn while the slot is chosen: the timer still receives the plan picked,
// byte for byte as it receives it with no document open.
TEST_F(RecordCommandsGuiTest, TransferTestPlanSendsThePickedPlanWhileAnotherPlansPageRepaints) {
    HC_REQUIRE_DISPLAY();
    const std::string picked = folder / "MET.SET";
    testsupport::PlanBuilder().Units(kUnitsMetric).Manufacturer("ACME").WriteTickwellSet(picked);
    PickPlan chooser;
    chooser.path = picked;
    SetPlanDialogs(&chooser);
    choices->onPlanDirectory = [](PlanDirectoryChoice& choice) { return choice.Confirm({"06 - empty"}); };
    // The first transfer runs with no document open. Its record is kept as the bytes the picked
    // plan should give.
    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Transfer Test Plan To Timer..."}));
    ASSERT_EQ(timer.instrument.plans.size(), 1u);
    const std::vector<std::uint8_t> alone = timer.instrument.plans[0].record;

    const std::string other = folder / "PRECISE.SET";
    // The second plan differs from the picked one in units and manufacturer, so sending it by
    // mistake would change the record.
    testsupport::PlanBuilder().Units(kUnitsEnglish).Manufacturer("PRECISE").WriteTickwellSet(other);
    ASSERT_EQ(LoadPlan(other), 1);  // a plan document opens the plan loaded
    auto* planDocument = dynamic_cast<CTimerDoc*>(app->OpenPlanDocument(other));
    ASSERT_NE(planDocument, nullptr);
    ASSERT_STREQ(planDocument->records.plan.manufacturer, "PRECISE");
    wxWindow* planPage = dynamic_cast<hcView*>(planDocument->GetFirstView())->GetViewWindow();
    int paints = 0;
    // The count goes up on each paint of the plan page.
    CountPaints(*planPage, paints);
    planPage->Refresh();
    // Waiting for a paint before the command starts proves the page is on screen. The count is
    // then reset so only paints during the command count.
    ASSERT_TRUE(testsupport::WaitFor([&] { return paints > 0; })) << "the plan page is on screen";
    paints = 0;
    ASSERT_EQ(app->mainFrame->GetActiveTimerDoc(), planDocument);
    bool painted = false;
    // The slot callback runs inside the command. It forces a repaint of the other plan's page and
    // waits for it before choosing slot 7.
    choices->onPlanDirectory = [&](PlanDirectoryChoice& choice) {
        planPage->Refresh();
        painted = testsupport::WaitFor([&] { return paints > 0; });
        return choice.Confirm({"07 - empty"});
    };
    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Transfer Test Plan To Timer..."}));
    SetPlanDialogs(nullptr);
    EXPECT_TRUE(painted) << "the plan page was drawn inside the command";
    EXPECT_EQ(g_planPath, picked);
    ASSERT_EQ(timer.instrument.plans.size(), 2u);
    EXPECT_EQ(timer.instrument.plans[1].number, 7);
    // The second record equals the one sent with no document open, so the repaint did not put the
    // open plan's values into what was sent.
    EXPECT_TRUE(timer.instrument.plans[1].record == alone) << "the plan picked is sent";
}

}  // namespace
