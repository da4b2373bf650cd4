/*
 * GUI tests that start the application through InitInstance in the TimerAppGuiTest fixture, then
 * work it as a user would by routing menu commands through the main frame. DriveModal runs the
 * command and hands the modal dialog it opens to a callback. The callback reads the controls, sets
 * choices and ends the dialog with OK or EndModal, and the checks on globals and on the settings
 * store come after it returns. Tests that point g_shotFolder at a temporary folder clear the shot
 * list and that folder again at their end.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"
#include "platform/text/file_name_text.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/outsized_inputs.h"
#include "testsupport/common/shown_names.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/screenshot.h"
#include "tickwell/app/settings/CAppSetup.h"
#include "tickwell/app/plans/CShotDescrip.h"
#include "tickwell/app/shell/CTimerApp.h"
#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/app/retrieval/CTimerAboutDlg.h"
#include "tickwell/app/shotfiles/CShotSel.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

using testsupport::DriveModal;

TEST_F(TimerAppGuiTest, StartsMaximisedWithItsMenusAndClosesCleanly) {
    HC_REQUIRE_DISPLAY();
    // The first argument stands for the program's name; the DEBUG after it is what turns
    // g_debugLogOn on.
    ASSERT_TRUE(app->InitInstance({"Tickwell", "DEBUG"}));

    CTimerMainFrame* frame = app->mainFrame;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
    EXPECT_TRUE(frame->IsShown());
    // Polled with WaitFor rather than read once, so a maximise the window system applies after
    // InitInstance returns still counts.
    EXPECT_TRUE(testsupport::WaitFor([&] { return frame->IsMaximized(); })) << "shown maximised";
    EXPECT_EQ(frame->GetTitle(), "Tickwell Breaker Timer Series Version 3.6");
    EXPECT_EQ(app->ProgramName, "Ostaline");
    EXPECT_EQ(app->Version, "3.6");
    // The unary plus promotes a narrow integer field, so gtest compares and prints it as a number.
    EXPECT_EQ(+app->ReportViewEnabled, 0);
    EXPECT_EQ(app->AppTitle(), "Ostaline Application");
    EXPECT_EQ(app->RegistryKey(), "Halcyra-inc");
    EXPECT_EQ(g_debugLogOn, 1);
    // The program folder global names the user's run-time data folder, not the fixture's program
    // folder, which must stay empty.
    EXPECT_EQ(std::string(g_programFolder), runTimeFolder);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "nothing in the program's folder";
    EXPECT_FALSE(std::filesystem::exists(user.Data("Ostaline Application")))
        << "none of Ostaline's test and plan folders";
    // The run-time folder has no SYSTEM.CNF at this point, so its missing-file message is the only
    // one that may appear.
    ASSERT_EQ(ui->shown.size(), 1u) << "no SYSTEM.CNF in the run-time folder";
    EXPECT_EQ(ui->shown[0].text, "Cannot open System Setup File");

    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) titles.push_back(bar->GetMenuLabelText(i));
    EXPECT_EQ(titles, (std::vector<wxString>{"File", "Recall Test", "Time-CB", "Retrieve", "Test-Plan", "File-Util",
                                             "Sys-Config", "Help", "About Tickwell"}));
    EXPECT_EQ(frame->GetToolBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar(), nullptr);

    // Every plain item of the no-document table must be in the bar and be enabled exactly when it
    // is wired, apart from the shot dump, which needs an open shot.
    for (const MenuEntry& entry : NoDocumentMenu()) {
        if (entry.kind != MenuEntryKind::Item) continue;
        EXPECT_NE(bar->FindItem(entry.id), nullptr) << entry.text;
        const bool needsShot = entry.id == ID_DUMP_SHOT_DATA;
        EXPECT_EQ(IsEnabled(entry.id), entry.wired && !needsShot) << entry.text;
    }
    EXPECT_TRUE(IsEnabled(ID_RECALL_TEST_RECORD));
    EXPECT_TRUE(IsEnabled(ID_APPLICATION_SETUP));

    CloseMainFrame();
}

TEST_F(TimerAppGuiTest, ExitClosesTheMainFrame) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    // A weak reference turns null once the frame is destroyed, so the wait below can test for
    // deletion without reading a freed pointer.
    wxWeakRef<wxWindow> frame(app->mainFrame);
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_APP_EXIT));
    EXPECT_TRUE(testsupport::WaitFor([&] { return !frame; })) << "the main frame did not go";
    // Cleared because the frame it pointed at is gone.
    app->mainFrame = nullptr;
}

TEST_F(TimerAppGuiTest, StartsFromSystemCnfInTheRunTimeFolder) {
    HC_REQUIRE_DISPLAY();
    // SYSTEM.CNF with COM port 4 is written to the run-time folder of the fixture's folder; the
    // in-memory config is then reset, so 4 can only come back from reading that file at start.
    ResetSystemConfig(RunTimeFilesFolder(folder.path()));
    g_systemConfig.comPort = 4;
    ASSERT_EQ(WriteSystemConfig(), 1);
    ResetSystemConfig("");
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    // The file is found, so no message is shown.
    EXPECT_TRUE(ui->shown.empty());
    EXPECT_EQ(+g_systemConfig.comPort, 4);
    // Without DEBUG in the arguments the log flag stays off.
    EXPECT_EQ(g_debugLogOn, 0);
}

TEST_F(TimerAppGuiTest, TheAboutBoxShowsTheVersionAndTheTimersFirmware) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    // Set after start and before the dialog opens, so the device label can only take it from this
    // global.
    g_timerRevText = "KR5100 SN:B77";  // from an earlier identification; no timer answers now
    wxString version;
    wxString firmware;
    wxString device;
    ASSERT_TRUE(DriveModal<CTimerAboutDlg>([&] { EXPECT_TRUE(app->mainFrame->RouteCommand(ID_APP_ABOUT)); },
                                           [&](CTimerAboutDlg& about) {
                                               version = about.FindWindow(CTimerAboutDlg::IDC_VERSION)->GetLabel();
                                               firmware = about.FindWindow(CTimerAboutDlg::IDC_FIRMWARE)->GetLabel();
                                               device = about.FindWindow(CTimerAboutDlg::IDC_DEVICE)->GetLabel();
                                               about.EndModal(wxID_OK);
                                           }))
        << "the About box did not show";
    // Cleared as soon as the dialog has closed, so the text does not reach later tests.
    g_timerRevText.clear();
    EXPECT_EQ(version, "3.5");
    // No firmware text is shown, while the device line keeps the stored identification.
    EXPECT_EQ(firmware, "N/A");
    EXPECT_EQ(device, "KR5100 SN:B77");
}

TEST_F(TimerAppGuiTest, RecallShowsTheShotFolderAndTakesTheChosenShot) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    testsupport::TempDir shots;
    for (const char* name : {"first.dat", "second.dat"}) {
        // Two shot files are written; the dialog lists them by name without the .dat ending.
        testsupport::ShotFileBuilder().SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Write(shots / name);
    }
    // Recall reads the folder named by g_shotFolder; the shot file list is cleared here and again
    // at the end, so no list from another test carries over.
    std::strcpy(g_shotFolder, shots.path().c_str());
    ClearShotFileList();
    std::vector<wxString> names;
    wxString count;
    ASSERT_TRUE(DriveModal<CShotSel>([&] { EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RECALL_TEST_RECORD)); },
                                     [&](CShotSel& dialog) {
                                         wxListCtrl* list = dialog.List();
                                         for (long i = 0; i < list->GetItemCount(); ++i) names.push_back(list->GetItemText(i));
                                         count = dialog.FindWindow(CShotSel::IDC_COUNT)->GetLabel();
                                         // Row 1 is second. Choosing it and pressing OK opens
                                         // second.dat, whose full path is then in
                                         // g_shotState.filePath.
                                         list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                                         wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                         dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
                                     }))
        << "the selection dialog did not show";
    EXPECT_EQ(names, (std::vector<wxString>{"first", "second"}));
    EXPECT_EQ(count, "Num Shots: 2");
    EXPECT_EQ(std::string(g_shotState.filePath), shots / "second.dat");
    ClearShotFileList();
    // Emptied so later tests do not read this temporary folder.
    g_shotFolder[0] = '\0';
}

// Names beyond ASCII, with a TAB or a CR, or not UTF-8: Recall lists each on
// one row as the file system gives it (a TAB or CR as its visible mark) and
// opens the one chosen by its own bytes.
TEST_F(TimerAppGuiTest, RecallListsEveryNameWholeAndOpensIt) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    testsupport::TempDir shots;
    std::vector<wxString> expected;
    for (const testsupport::ShownName& name : testsupport::ShownNames()) {
        // Each file is named by its raw bytes, while expected holds the text the list should show
        // for it.
        testsupport::ShotFileBuilder().SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Write(
            shots / (name.bytes + ".dat"));
        expected.push_back(wxString::FromUTF8(name.shown));
    }
    std::strcpy(g_shotFolder, shots.path().c_str());
    ClearShotFileList();
    std::vector<wxString> names;
    long chosen = -1;
    ASSERT_TRUE(DriveModal<CShotSel>([&] { EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RECALL_TEST_RECORD)); },
                                     [&](CShotSel& dialog) {
                                         wxListCtrl* list = dialog.List();
                                         for (long i = 0; i < list->GetItemCount(); ++i) {
                                             names.push_back(list->GetItemText(i));
                                             // The row whose text carries this mark is the one
                                             // chosen; the path check below expects it to be the
                                             // file whose name holds a TAB.
                                             if (names.back().Contains(wxString::FromUTF8("\xE2\x90\x89"))) chosen = i;
                                         }
                                         dialog.Move(0, 0);  // whole on the screen and on top for its picture
                                         dialog.Raise();
                                         // The picture is saved only once the dialog has been
                                         // drawn.
                                         if (testsupport::WaitUntilDrawn(dialog))
                                             testsupport::SaveScreenshot(&dialog, "tickwell-recall-names");
                                         list->SetItemState(chosen, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                                         wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                         dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
                                     }))
        << "the selection dialog did not show";
    // Both are sorted, so the comparison ignores the order in which the dialog lists its rows.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(std::string(g_shotState.filePath), shots / "Tab\tName.dat") << "the TAB name is opened whole";
    ClearShotFileList();
    g_shotFolder[0] = '\0';
}

// A shot named with a byte that is not UTF-8 is listed by its name as the eye
// reads it, and opened by its own bytes.
TEST_F(TimerAppGuiTest, RecallListsAndOpensAShotWhoseNameIsNotUtf8) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    testsupport::TempDir shots;
    // Write returns the path it wrote, raw name bytes included, and the document's file name must
    // match it.
    const std::string shot = testsupport::ShotFileBuilder()
                                 .SetForm(testsupport::ShotFileBuilder::Form::Tickwell)
                                 .Write(shots / testsupport::kLatin1ShotName);
    std::strcpy(g_shotFolder, shots.path().c_str());
    ClearShotFileList();
    std::vector<wxString> names;
    ASSERT_TRUE(DriveModal<CShotSel>([&] { EXPECT_TRUE(app->mainFrame->RouteCommand(ID_RECALL_TEST_RECORD)); },
                                     [&](CShotSel& dialog) {
                                         wxListCtrl* list = dialog.List();
                                         for (long i = 0; i < list->GetItemCount(); ++i) names.push_back(list->GetItemText(i));
                                         // The only row is chosen.
                                         list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                                         wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                         dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
                                     }))
        << "the selection dialog did not show";
    // The row holds a valid UTF-8 form of the name rather than the raw bytes.
    EXPECT_EQ(names, (std::vector<wxString>{wxString::FromUTF8("Pr\xC3\xBC" "fung")}));
    // Opening a shot from Recall creates exactly one document. Its file name, converted back to a
    // path, must give the original bytes, while its title is the readable form.
    const wxDocVector documents = wxDocManager::GetDocumentManager()->GetDocumentsVector();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(platform::PathFromWx(documents.front()->GetFilename()), shot);
    EXPECT_EQ(documents.front()->GetTitle(), wxString::FromUTF8(testsupport::kLatin1ShotNameUtf8));
    ClearShotFileList();
    g_shotFolder[0] = '\0';
}

TEST_F(TimerAppGuiTest, MeasureUnitsCheckTheCurrentPlansUnit) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    // Set to English first, since Metric acts only from English.
    g_testPlan.unitSystem = kUnitsEnglish;
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_UNIT_METRIC));
    EXPECT_EQ(+g_testPlan.unitSystem, kUnitsMetric);
    // An update-UI event through the frame asks the Metric item's handler for its check mark; the
    // handler must both set a check state and set it on.
    wxUpdateUIEvent update(ID_UNIT_METRIC);
    app->mainFrame->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetSetChecked() && update.GetChecked());
}

TEST_F(TimerAppGuiTest, ApplicationSetupOkAppliesTheChoices) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    // Printing of the third graph page starts on.
    EXPECT_EQ(g_displaySettings.PrintGraphPage[2], 1);
    ASSERT_TRUE(DriveModal<CAppSetup>(
        [&] { EXPECT_TRUE(app->mainFrame->RouteCommand(ID_APPLICATION_SETUP)); },
        [&](CAppSetup& setup) {
            EXPECT_EQ(static_cast<wxComboBox*>(setup.FindWindow(CAppSetup::IDC_FONT))->GetValue(), "MS Sans Serif");
            // IDC_PRINT_PAGE1 + 2 is the third page's box, matching PrintGraphPage[2]; it and the
            // XML export box are changed before OK.
            static_cast<wxCheckBox*>(setup.FindWindow(CAppSetup::IDC_PRINT_PAGE1 + 2))->SetValue(false);
            static_cast<wxCheckBox*>(setup.FindWindow(CAppSetup::IDC_EXPORT_XML))->SetValue(true);
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            setup.ProcessWindowEvent(ok);
        }));
    EXPECT_EQ(g_displaySettings.PrintGraphPage[2], 0);
    EXPECT_EQ(+g_displaySettings.TextBackGround, -1);
    EXPECT_EQ(+app->AutoExportXml, 1);
    // The export choice is written to the settings store under kSettingsSection as well as to the
    // app.
    EXPECT_EQ(store.GetInt(kSettingsSection, "AutoExportXml", 0), 1);
    EXPECT_FALSE(store.HasEntry(kAppInfoSection, "PrintGraphPage3")) << "OK writes no AppInfo value";
}

TEST_F(TimerAppGuiTest, ShotDescriptionEnterMovesOnAndOkWritesTheCurrentPlan) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    // Set before the command, so the dialog's company box starts with this text.
    std::memcpy(g_testPlan.company, "Old company", 11);
    bool modalAfterEnters = false;
    ASSERT_TRUE(DriveModal<CShotDescrip>(
        [&] { EXPECT_TRUE(app->mainFrame->RouteCommand(ID_SHOT_DESCRIPTION)); },
        [&](CShotDescrip& dialog) {
            // Control 1009 is the company box, as the value checked next shows.
            auto* company = static_cast<wxTextCtrl*>(dialog.FindWindow(1009));
            EXPECT_EQ(company->GetValue(), "Old company");
            // Enter in every field, the last one included, leaves the dialog open.
            for (const ShotDescriptionField& field : ShotDescriptionFields()) {
                wxCommandEvent enter(wxEVT_TEXT_ENTER, field.controlId);
                // Each Enter event carries its own control as its source, as one typed in that
                // field would.
                enter.SetEventObject(dialog.FindWindow(field.controlId));
                dialog.FindWindow(field.controlId)->ProcessWindowEvent(enter);
            }
            // Read inside the callback, after all the Enters, while the dialog is still running.
            modalAfterEnters = dialog.IsModal();
            auto* comment1 = static_cast<wxTextCtrl*>(dialog.FindWindow(1007));
            // ChangeValue sets the text without raising a text-changed event; the UTF-8 input must
            // come back as the single-byte text checked below.
            comment1->ChangeValue(wxString::FromUTF8("Checked by R\xc3\xa9mi"));
            wxCommandEvent ok(wxEVT_BUTTON, CShotDescrip::IDC_OK);
            dialog.ProcessWindowEvent(ok);
        }));
    EXPECT_TRUE(modalAfterEnters);
    // Only the comment was edited, so the company is written back as it was.
    EXPECT_EQ(std::string(g_testPlan.company), "Old company");
    EXPECT_EQ(std::string(g_testPlan.comment1), "Checked by R\xe9mi") << "stored in Windows-1252";
    // The plan global is reset for the tests that follow.
    g_testPlan = TestPlanRecord{};
}

}  // namespace
