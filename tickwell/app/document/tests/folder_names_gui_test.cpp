// Tickwell's shot commands in folders named with "ü", with a byte that is not
// UTF-8, and with "&", driven as the user drives them: Ctrl+S, Save As and
// Export Text through the toolkit's own chooser each write into that folder,
// the file reopens with what was typed, Recall and the plan list show the
// folder, and nothing is written into the program's working folder. Shots
// of names beyond ASCII read back from their tab, title and save question.
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "platform/text/file_name_text.h"
#include "testsupport/common/shown_names.h"
#include "testsupport/common/working_folder.h"
#include "testsupport/gui_test_main/save_question.h"
#include "testsupport/gui_test_main/screenshot.h"
#include "testsupport/gui_test_main/window_tabs.h"
#include "tickwell/app/document/tests/documents_in_step_fixture.h"
#include "tickwell/app/plans/CPlansel.h"
#include "tickwell/app/plans/ShotDescription.h"
#include "tickwell/app/retrieval/dlgOverwrite.h"
#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/app/shotfiles/CShotSel.h"
#include "tickwell/app/shotfiles/ShotFileList.h"

namespace {

// The company the plan stored in a shot file names.
std::string CompanyIn(const std::string& path) {
    const TestPlanRecord kept = g_testPlan;
    const ShotHeaderState keptState = g_shotState;
    const std::string company = LoadShotHeader(path) == 1 ? ReadShotDescription(g_testPlan)[0] : "(not read)";
    g_testPlan = kept;
    g_shotState = keptState;
    return company;
}

std::vector<std::string> ListedNames(wxListCtrl& list) {
    std::vector<std::string> names;
    for (long i = 0; i < list.GetItemCount(); ++i) names.push_back(Utf8(list.GetItemText(i)));
    std::sort(names.begin(), names.end());
    return names;
}

using FolderNamesGuiTest = DocumentsInStepGuiTest;

TEST_F(FolderNamesGuiTest, ShotCommandsWriteIntoAFolderOfAnyNameAndListsShowIt) {
    HC_REQUIRE_DISPLAY();
    testsupport::TempDir working;
    std::optional<testsupport::InWorkingFolder> inWorking(std::in_place, working.path());
    WindowEventsUi events(*ui);
    events.realChooser = true;
    int folderNumber = 0;
    for (const testsupport::ShownName& f : testsupport::FolderNames()) {
        SCOPED_TRACE(f.shown);
        ++folderNumber;
        const std::string dir = folder / f.bytes;
        std::filesystem::create_directory(dir);
        const std::string shot = WriteLevelShot(dir + "/SHOT.DAT", 200, 100);
        CTimerDoc* document = Open(shot);
        ASSERT_TRUE(document && Activate(document));
        CTimerView* view = ViewOf(document);
        ASSERT_TRUE(ShowResultsSide(view, 0));
        // The panel's fields are made once the page is laid out.
        ASSERT_TRUE(testsupport::WaitFor([&] { return view->Panel()->DescriptionField(0) != nullptr; }));
        COXEdit* company = view->Panel()->DescriptionField(0);
        ui->shown.clear();
        // The menu item chosen and a bare name typed into its chooser, Save clicked.
        const auto saveByChooser = [&](const char* item, const char* name) {
            return testsupport::AcceptSaveChooser(
                [&] { EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", item})); }, name);
        };

        // Ctrl+S with the company left mid-typing, answered Overwrite: saved in place.
        TypeOverField(company, "SAVED");
        EXPECT_TRUE(testsupport::DriveModal<dlgOverwrite>(
            [&] { Press('S', wxMOD_CONTROL); },
            [](dlgOverwrite& dialog) { EXPECT_TRUE(testsupport::PressLabelled(dialog, "Overwrite")); }));
        EXPECT_TRUE(testsupport::WaitFor([&] { return CompanyIn(shot) == "SAVED"; })) << CompanyIn(shot);

        // Save As: the chooser opens in the shot's folder; a bare name typed
        // is saved there and the document takes it.
        TypeOverField(company, "SAVEDAS");
        ASSERT_EQ(saveByChooser("Save Test Record As...", "COPY"), "");
        const std::string copy = dir + "/COPY.dat";
        EXPECT_EQ(CompanyIn(copy), "SAVEDAS");
        EXPECT_EQ(platform::PathFromWx(document->GetFilename()), copy);
        EXPECT_EQ(CompanyIn(shot), "SAVED") << "Save As leaves the shot it came from";

        // Export Text, its first time: the chooser opens in the shot's folder.
        store.WriteString(kAppInfoSection, "ExportDir", "");
        TypeOverField(company, "TEXTED");
        ASSERT_EQ(saveByChooser("Export Text...", "TEXT"), "");
        const std::string text = dir + "/TEXT.txt";
        EXPECT_NE(testsupport::ReadFile(text).find("Company: TEXTED\n"), std::string::npos) << text;
        EXPECT_EQ(store.GetString(kAppInfoSection, "ExportDir", ""), text);
        for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;

        // The copy reopens with what was typed into it.
        document->Modify(false);
        document->Close();
        document->DeleteAllViews();
        CTimerDoc* reopened = Open(copy);
        ASSERT_TRUE(reopened && Activate(reopened));
        ASSERT_TRUE(ShowResultsSide(ViewOf(reopened), 0));
        ASSERT_TRUE(testsupport::WaitFor([&] { return ViewOf(reopened)->Panel()->DescriptionField(0) != nullptr; }));
        EXPECT_EQ(Utf8(ViewOf(reopened)->Panel()->DescriptionField(0)->GetValue()), "SAVEDAS");
        reopened->Close();
        reopened->DeleteAllViews();

        // Recall (Ctrl+O) shows the folder and lists both shots.
        CopyField(g_shotFolder, dir.c_str(), sizeof g_shotFolder);
        ClearShotFileList();
        wxString recallFolder;
        std::vector<std::string> recalled;
        EXPECT_TRUE(testsupport::DriveModal<CShotSel>([&] { Press('O', wxMOD_CONTROL); },
                                                      [&](CShotSel& dialog) {
                                                          recallFolder = wxStaticText::GetLabelText(dialog.FindWindow(CShotSel::IDC_FOLDER)->GetLabel());
                                                          recalled = ListedNames(*dialog.List());
                                                          dialog.Move(0, 0);  // whole on the screen for its picture
                                                          dialog.Raise();
                                                          if (testsupport::WaitFor([&] { return dialog.GetScreenPosition() == wxPoint(0, 0); }) &&
                                                              testsupport::WaitUntilDrawn(dialog))
                                                              testsupport::SaveScreenshot(&dialog, "tickwell-recall-folder-" + std::to_string(folderNumber));
                                                          testsupport::PressButton(dialog, wxID_CANCEL);
                                                      }));
        EXPECT_EQ(Utf8(recallFolder), folder.path() + "/" + f.shown);
        EXPECT_EQ(recalled, (std::vector<std::string>{"COPY", "SHOT"}));

        // The plan list shows the folder and its plan.
        ASSERT_EQ(SavePlan(dir + "/PLAN.SET"), 1);
        CopyField(g_setupFolder, dir.c_str(), sizeof g_setupFolder);
        wxString planFolder;
        std::vector<std::string> plans;
        EXPECT_TRUE(testsupport::DriveModal<CPlansel>(
            [&] { EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Setup", "Use Test Plan..."})); },
            [&](CPlansel& dialog) {
                planFolder = wxStaticText::GetLabelText(dialog.FindWindow(CPlansel::IDC_FOLDER)->GetLabel());
                plans = ListedNames(*dialog.List());
                testsupport::PressButton(dialog, wxID_CANCEL);
            }));
        EXPECT_EQ(Utf8(planFolder), folder.path() + "/" + f.shown);
        EXPECT_EQ(plans, (std::vector<std::string>{"PLAN"}));
        ClearShotFileList();
    }
    inWorking.reset();
    EXPECT_TRUE(std::filesystem::is_empty(working.path())) << "written into the working folder";
}

// Shots named with "&", a TAB, a CR, "ü" or a byte that is not UTF-8, read
// from the widgets: the tab's label and the window's title show the name by
// the one name conversion (TAB and CR as their marks, "&" as itself), and so
// does the question whether to save the changes on closing.
TEST_F(FolderNamesGuiTest, TabsTitlesAndTheSaveQuestionShowANameByTheOneConversion) {
    HC_REQUIRE_DISPLAY();
    std::vector<testsupport::ShownName> names = testsupport::ShownNames();
    names.push_back({"A&B", "A&B"});
    for (const testsupport::ShownName& name : names) {
        SCOPED_TRACE(name.shown);
        const std::string shown = name.shown + ".DAT";
        CTimerDoc* document = Open(WriteLevelShot(folder / (name.bytes + ".DAT"), 200, 100));
        ASSERT_TRUE(document && Activate(document));
        auto* frame = dynamic_cast<wxMDIChildFrame*>(ViewOf(document)->GetFrame());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(Utf8(frame->GetTitle()), shown);
        EXPECT_EQ(testsupport::TabLabelOf(*frame), shown);

        EXPECT_EQ(testsupport::QuestionOnClosing(*document, *ui), "Do you want to save changes to " + shown + "?");
        document->DeleteAllViews();
    }
}

}  // namespace
