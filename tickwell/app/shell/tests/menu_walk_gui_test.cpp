// Both menu bars walked whole: every command's enabled state, without a
// document and with a shot open, against the table of the commands that
// stay off, and every enabled command that needs no timer run through the
// frame, each dialog it shows cancelled. Both menu bars are also opened from
// the keyboard as a user does, every menu and submenu, and the commands that
// can end without doing anything are chosen from the keyboard to see them
// say why; a toolkit assertion on the way fails the test.

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "testsupport/common/fake_launcher.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/menu_walk.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/app/tests/window_events_ui.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// Off without a document: the shot dump needs an open shot.
const std::set<int> kOffWithoutDocument = {ID_DUMP_SHOT_DATA};
// Off with a shot open.
const std::set<int> kOffWithShot = {
    // The document windows are tabs here: they cannot be cascaded, tiled or
    // arranged as icons.
    ID_WINDOW_CASCADE,
    ID_WINDOW_TILE,
    ID_WINDOW_ARRANGE,
};
// Enabled but not run here: they talk to the timer, show the system's own
// file chooser or print dialog (which no test can cancel), open the print
// preview's window, or end the document or the program.
const std::set<int> kNotRun = {
    ID_TIME_BREAKER,       ID_RETRIEVE_SHOTS,   ID_RETRIEVE_TEST_PLAN, ID_IMPORT_DOBLE_PLAN, ID_FILE_PRINT_SETUP,
    ID_FILE_PRINT_PREVIEW, ID_PRINT_TEST_PLAN,  ID_PRINT_ALL,          ID_PRINT_TABULATED,   ID_PRINT_GRAPHIC,
    ID_APP_EXIT,           ID_FILE_CLOSE,
};

class MenuWalkGuiTest : public TimerAppGuiTest {
protected:
    void Start() {
        ASSERT_TRUE(app->InitInstance({"Tickwell"}));
        CopyField(g_shotFolder, folder.path().c_str(), sizeof g_shotFolder);
        CopyField(g_setupFolder, folder.path().c_str(), sizeof g_setupFolder);
        FreePlanList();
    }

    // A shot of one contact in the test's folder.
    std::string WriteShot() {
        return testsupport::ShotFileBuilder()
            .SetForm(testsupport::ShotFileBuilder::Form::Tickwell)
            .Type(3)
            .Channel(3, testsupport::ContactTrace(12000, {2000}))
            .Write(folder / "SHOT01.DAT");
    }

    // Every item of the menu: in the menu bar shown, and enabled unless the
    // table says off.
    void CheckEnabledStates(std::span<const MenuEntry> menu, const std::set<int>& off) {
        wxMenuBar* bar = app->mainFrame->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        for (const MenuEntry& entry : menu) {
            if (entry.kind != MenuEntryKind::Item) continue;
            EXPECT_NE(bar->FindItem(entry.id), nullptr) << entry.text;
            EXPECT_EQ(IsEnabled(entry.id), !off.contains(entry.id)) << entry.text;
        }
    }

    // Runs every enabled command of the menu once, cancelling each dialog it
    // shows: every one must be taken by a handler and leave the frame and
    // its document in place.
    void RunEnabledCommands(std::span<const MenuEntry> menu, const std::set<int>& off, CTimerDoc* document) {
        std::set<int> run;
        for (const MenuEntry& entry : menu) {
            if (entry.kind != MenuEntryKind::Item || off.contains(entry.id) || kNotRun.contains(entry.id)) continue;
            if (!run.insert(entry.id).second) continue;
            SCOPED_TRACE(entry.text);
            testsupport::DriveModals([&] { EXPECT_TRUE(app->mainFrame->RouteCommand(entry.id)); },
                                     [](wxDialog& dialog) { dialog.EndModal(wxID_CANCEL); });
            if (document) {
                EXPECT_EQ(app->mainFrame->GetActiveTimerDoc(), document);
            }
        }
        EXPECT_GT(run.size(), 20u);
    }
};

TEST_F(MenuWalkGuiTest, WithoutADocumentEveryCommandIsWiredAndRuns) {
    HC_REQUIRE_DISPLAY();
    Start();
    CheckEnabledStates(NoDocumentMenu(), kOffWithoutDocument);
    RunEnabledCommands(NoDocumentMenu(), kOffWithoutDocument, nullptr);
    EXPECT_FALSE(app->mainFrame->ShowsDocumentMenu()) << "no command opened a document when cancelled";
}

TEST_F(MenuWalkGuiTest, WithAShotOpenEveryCommandIsWiredAndRuns) {
    HC_REQUIRE_DISPLAY();
    Start();
    const std::string shot = WriteShot();
    auto* document = dynamic_cast<CTimerDoc*>(app->OpenDocumentFile(shot));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(app->mainFrame->ShowsDocumentMenu());
    CheckEnabledStates(DocumentMenu(), kOffWithShot);
    RunEnabledCommands(DocumentMenu(), kOffWithShot, document);
}

// The number of menus and submenus in the menu, itself included.
int CountMenus(const wxMenu& menu) {
    int count = 1;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu()) count += CountMenus(*item->GetSubMenu());
    }
    return count;
}

int CountMenus(const wxMenuBar& bar) {
    int count = 0;
    for (size_t i = 0; i < bar.GetMenuCount(); ++i) count += CountMenus(*bar.GetMenu(i));
    return count;
}

TEST_F(MenuWalkGuiTest, EveryMenuAndSubmenuOpensFromTheKeyboard) {
    HC_REQUIRE_DISPLAY();
    Start();
    testsupport::MenuWatcher watcher;
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->IsShownOnScreen(); }));
    EXPECT_EQ(testsupport::WalkMenuBar(watcher, *app->mainFrame), CountMenus(*app->mainFrame->GetMenuBar()))
        << "without a document";

    const std::string shot = WriteShot();
    ASSERT_NE(app->OpenDocumentFile(shot), nullptr);
    ASSERT_TRUE(app->mainFrame->ShowsDocumentMenu());
    EXPECT_EQ(testsupport::WalkMenuBar(watcher, *app->mainFrame), CountMenus(*app->mainFrame->GetMenuBar()))
        << "with a shot open";
}

// With a shot open and the defaults, chosen from the keyboard: Test Export,
// with no export format ticked, says which setting turns the exports on; the
// Explore commands, when the desktop's launcher finds no program for the
// folder (it ends with 3), say so and name the folder it was given.
TEST_F(MenuWalkGuiTest, TestExportAndExploreChosenFromTheMenuSayWhyNothingHappened) {
    HC_REQUIRE_DISPLAY();
    Start();
    WindowEventsUi windowEvents(*ui);
    windowEvents.realDesktop = true;
    const std::string asked = folder / "launcher-asked";
    const testsupport::FakeLauncher launcher("printf '%s' \"$1\" > '" + asked + "'\nexit 3\n", true);
    const std::string shot = WriteShot();
    ASSERT_NE(app->OpenDocumentFile(shot), nullptr);
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->IsShownOnScreen(); }));
    testsupport::MenuWatcher watcher;

    const std::size_t before = ui->shown.size();
    ASSERT_TRUE(testsupport::ChooseFromMenuBar(watcher, *app->mainFrame, {"File", "File Utilities", "Test Export"}));
    ASSERT_TRUE(testsupport::WaitFor([&] { return ui->shown.size() > before; })) << "Test Export said nothing";
    EXPECT_NE(ui->shown.back().text.find(app->ExportSettingsPlace), std::string::npos) << ui->shown.back().text;

    for (const char* command : {"Explore Shot Directory...", "Explore Test Plan Directory..."}) {
        SCOPED_TRACE(command);
        std::remove(asked.c_str());
        const std::size_t shownBefore = ui->shown.size();
        ASSERT_TRUE(testsupport::ChooseFromMenuBar(watcher, *app->mainFrame, {"File", "System Config", command}));
        ASSERT_TRUE(testsupport::WaitFor([&] { return ui->shown.size() > shownBefore; }))
            << "the failure passed in silence";
        const std::string folderAsked = testsupport::ReadFile(asked);
        ASSERT_FALSE(folderAsked.empty()) << "the launcher was not run";
        const std::string& text = ui->shown.back().text;
        EXPECT_NE(text.find("no program"), std::string::npos) << text;
        EXPECT_NE(text.find(folderAsked), std::string::npos) << text;
    }
}

TEST_F(MenuWalkGuiTest, HelpHoldsTheAboutCommand) {
    HC_REQUIRE_DISPLAY();
    Start();
    wxMenuBar* bar = app->mainFrame->GetMenuBar();
    const int help = bar->FindMenu("Help");
    ASSERT_NE(help, wxNOT_FOUND);
    wxMenu* menu = bar->GetMenu(static_cast<size_t>(help));
    ASSERT_EQ(menu->GetMenuItemCount(), 1u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), ID_APP_ABOUT);
}

}  // namespace
