// The diagnostics commands of the main frame: the dumps on the active
// document's shot, and the contact test and transducer read-out with the
// timer on USB.

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/diagnostics/DiagnosticsDialogs.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/tests/timer_on_usb_gui_fixture.h"
#include "tickwell/records/files/twPlanStore.h"

namespace {

using testsupport::DriveModal;
using testsupport::PressButton;

// Label of the dialog's child with that id; the id must name a child of the dialog, since
// FindWindow's result is dereferenced directly.
wxString Label(wxWindow& dialog, int id) { return dialog.FindWindow(id)->GetLabel(); }

// Each test starts the simulated timer on USB first. A test that needs a shot then opens one
// through the document manager, so the main frame's active document holds it.
class DiagnosticsGuiTest : public TimerOnUsbGuiTest {
protected:
    // A shot of contact 1, V1 and travel 1 opened as the active document.
    void OpenShot() {
        // Writes a Tickwell-form shot into the temporary folder with four samples on each of
        // channels 1, 25 and 28; channel 28 holds 16-bit words.
        const std::string path = testsupport::ShotFileBuilder()
                                     .SetForm(testsupport::ShotFileBuilder::Form::Tickwell)
                                     .Channel(1, {0, 0, 255, 255})
                                     .Channel(25, {0x10, 0xFF, 3, 4})
                                     .Channel(28, {0x8000, 0x1234, 0x0001, 0xFFFF})
                                     .Write(shots / "s.dat");
        // wxDOC_SILENT opens without asking anything; the next assertion checks that the new
        // document became the one the diagnostics commands act on.
        ASSERT_NE(wxDocManager::GetDocumentManager()->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT), nullptr);
        ASSERT_NE(app->mainFrame->GetActiveTimerDoc(), nullptr);
    }

    // Folder that receives the shot file and the dump files.
    testsupport::TempDir shots;
};

// With no document open, the shot dump is disabled but still routed: each command answers with its
// own message, the shot dump's first.
TEST_F(DiagnosticsGuiTest, TheDumpsNeedAnOpenShot) {
    HC_REQUIRE_DISPLAY();
    StartWithTimer();
    EXPECT_FALSE(IsEnabled(ID_DUMP_SHOT_DATA));
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_DUMP_SHOT_DATA));
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_DUMP_CHANNEL));
    EXPECT_EQ(testsupport::ShownTexts(*ui), (std::vector<std::string>{"Restore shot first", "Open shot first"}));
}

// Clearing g_shotState after the open checks that the command puts the active document's records
// in hand itself, instead of paging whatever state was left.
TEST_F(DiagnosticsGuiTest, ShotDumpPagesTheActiveDocumentsShot) {
    HC_REQUIRE_DISPLAY();
    StartWithTimer();
    OpenShot();
    EXPECT_TRUE(IsEnabled(ID_DUMP_SHOT_DATA));
    g_shotState = ShotHeaderState{};  // another window drew last
    // Queued answer for the prompt raised by the Index button, the third button pressed below.
    ui->promptAnswers.push_back(std::string("50.4 ms"));
    std::vector<wxString> rows;
    std::vector<wxString> indexes;
    ASSERT_TRUE(DriveModal<CShotDumpDlg>([&] { app->mainFrame->RouteCommand(ID_DUMP_SHOT_DATA); },
                                         [&](CShotDumpDlg& dump) {
                                             EXPECT_EQ(Label(dump, CShotDumpDlg::IDC_HEADING),
                                                       "C1  C2  C3  C4  C5  C6  V1  V2  I1   T1   T2   T3");
                                             auto* list = static_cast<wxListBox*>(dump.FindWindow(CShotDumpDlg::IDC_LIST));
                                             for (unsigned i = 0; i < list->GetCount(); ++i) rows.push_back(list->GetString(i));
                                             indexes.push_back(Label(dump, CShotDumpDlg::IDC_INDEX));
                                             // Next, End, then Index: after each press the index
                                             // label is read; it shows the page's first sample
                                             // counted from 1, so the first page reads 1 and the
                                             // next reads 11.
                                             for (int id : {CShotDumpDlg::IDC_NEXT, CShotDumpDlg::IDC_END,
                                                            CShotDumpDlg::IDC_INDEX_BUTTON}) {
                                                 PressButton(dump, id);
                                                 indexes.push_back(Label(dump, CShotDumpDlg::IDC_INDEX));
                                             }
                                             PressButton(dump, wxID_CANCEL);
                                         }));
    // Only the first page's rows were read, ten to a page. Row 1 is the second sample: 255 under
    // V1 is channel 25's 0xFF, and 1234 under T1 is channel 28's second word.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[1], "000 000 000 000 000 000 255 000 000 1234 0000 0000");
    // The fixture's shot is a low-rate one: its last page starts at 9989, and 50.4 ms lies on the page from 500.
    EXPECT_EQ(indexes, (std::vector<wxString>{"1", "11", "9990", "501"}));
    // No message was shown: every step, the prompt answer included, succeeded.
    EXPECT_TRUE(ui->shown.empty());
}

TEST_F(DiagnosticsGuiTest, ChannelDumpWritesTheActiveDocumentsChannel) {
    HC_REQUIRE_DISPLAY();
    StartWithTimer();
    OpenShot();
    // With g_shotState cleared, the dump can find channel 25 only in the active document's shot.
    g_shotState = ShotHeaderState{};
    const std::string file = shots / "v1.txt";
    ASSERT_TRUE(DriveModal<CDumpChan>([&] { app->mainFrame->RouteCommand(ID_DUMP_CHANNEL); },
                                      [&](CDumpChan& dump) {
                                          static_cast<wxTextCtrl*>(dump.FindWindow(CDumpChan::IDC_FILE_NAME))
                                              ->ChangeValue(wxString::FromUTF8(file));
                                          auto* channel = static_cast<wxTextCtrl*>(dump.FindWindow(CDumpChan::IDC_CHANNEL));
                                          // 2^32 + 25 names no channel: it must not wrap onto V1.
                                          channel->ChangeValue("4294967321");
                                          // This press is refused: no file is created, and the one
                                          // message is "ID is not in shot".
                                          PressButton(dump, CDumpChan::IDC_GENERATE);
                                          EXPECT_FALSE(std::filesystem::exists(file));
                                          channel->ChangeValue("25");
                                          PressButton(dump, CDumpChan::IDC_GENERATE);
                                          PressButton(dump, wxID_CANCEL);
                                      }));
    // The file begins with its title line, naming the channel and the first index.
    EXPECT_EQ(testsupport::ReadFile(file).substr(0, 31), " Dump of Channel ID 25 Index 1\n");
    EXPECT_EQ(testsupport::ShownTexts(*ui), (std::vector<std::string>{"ID is not in shot"}));
}

TEST_F(DiagnosticsGuiTest, ContactTestListsEachContactAgainstTheCurrentPlan) {
    HC_REQUIRE_DISPLAY();
    StartWithTimer();
    timer.contactCount = 3;
    timer.contactLevels = {200, 5, 21};
    g_testPlan.stateThreshold = 20;
    // Each level is compared with the plan's threshold of 20: 200 and 21 lie above it and read
    // OPEN, while 5 lies below and reads CLOSED.
    EXPECT_EQ(RunContactTest(), (std::vector<wxString>{"CT  1 is OPEN", "CT  2 is CLOSED", "CT  3 is OPEN"}));
}

TEST_F(DiagnosticsGuiTest, TransducerReadOutRunsUntilCloseAndClearsTheStop) {
    HC_REQUIRE_DISPLAY();
    StartWithTimer();
    // One record for transducer '1'; with 200 counts a unit, the dialog shows it as 0.50.
    timer.transducerRecords = {testsupport::TransducerRecord('1', 32868)};
    g_countsPerUnit = 200.0;
    wxString shown;
    ASSERT_TRUE(DriveModal<CTestTrav>([&] { app->mainFrame->RouteCommand(ID_CHECK_TRANSDUCER); },
                                      [&](CTestTrav& test) {
                                          // Close while the read-out runs: it stops and closes the dialog.
                                          ui->Post([&] { PressButton(test, wxID_CANCEL); });
                                          // Start runs the read-out and returns only after the
                                          // Cancel posted above has stopped it; the label read
                                          // next holds the last value shown.
                                          PressButton(test, CTestTrav::IDC_START);
                                          shown = Label(test, CTestTrav::IDC_TR1);
                                      }));
    EXPECT_EQ(shown, "0.50");
    EXPECT_EQ(g_abort, 0) << "the read-out's stop does not cancel the next command";
    EXPECT_TRUE(ui->shown.empty());
}

}  // namespace
