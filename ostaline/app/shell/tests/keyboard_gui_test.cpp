// Ostaline worked from the keyboard alone, with real keys: Open Test from
// each of its keys, and Enter in its file name field opens the shot named;
// Alt then a tab's key tip reaches that ribbon page (or menu) and a command
// on it; Alt, F, X ends the program; and after a click on a document's tab
// the page keys still turn the graph's pages.

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/ribbon/page.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/dialogs/dlgHCOpenTest.h"
#include "ostaline/app/document/CChildFrame.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/graphview/OstaView.h"
#include "ostaline/app/shell/RibbonKeyTips.h"
#include "ostaline/app/shell/tests/osta_keyboard_fixture.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/menu_walk.h"
#include "testsupport/gui_test_main/window_tabs.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

using testsupport::DriveModal;
using testsupport::WaitFor;

// Open Test from each of its keys: a name typed in the file name field and
// Enter open the shot.
TEST_F(KeyboardGuiTest, ANameTypedInOpenTestAndEnterOpenTheShot) {
    const std::string shot = Shot("Test_2.dat");
    Shot("Test_1.dat");
    struct Way {
        const char* name;
        std::function<void()> keys;
    };
    const Way ways[] = {
        {"Ctrl+O", [&] { Press('O', wxMOD_CONTROL); }},
        {"Alt, F, O", [&] {
             EXPECT_TRUE(ShowTips());
             Type("F" + TipOf(kRibbonFilePage, ID_FILE_OPEN_TEST));
         }},
        {"Alt, H, Open", [&] {
             EXPECT_TRUE(ShowTips());
             Type("H" + TipOf(kRibbonHomePage, ID_TEST_OPEN));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        bool typed = false;
        DriveModal<ostaOpenTest>(
            [&] {
                way.keys();
                WaitFor([&] { return !Documents().empty(); });
            },
            [&](ostaOpenTest& dialog) {
                auto* name = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(dlgHCOpenTest::kFileNameId));
                ASSERT_TRUE(name);
                name->SetFocus();
                name->Clear();
                wxUIActionSimulator keys;
                keys.MouseMove(name->GetScreenRect().GetPosition() + wxPoint(4, 4));
                keys.Text("Test_2");
                keys.Char(WXK_RETURN);
                typed = true;
            });
        ASSERT_TRUE(typed) << "no Open Test came";
        const auto documents = Documents();
        ASSERT_EQ(documents.size(), 1u);
        EXPECT_EQ(dynamic_cast<OstaDoc*>(documents[0])->TestPath, shot);
        CloseAll();
        ASSERT_TRUE(WaitFor([&] { return FrameHasKeys(); })) << "the closed document took the keys with it";
    }
}

// Alt, then each key tip beside the tabs: F and H show their page, and a
// command's tip on it sends the command; S and W open their menus, where an
// item's letter sends it; A sends About at once. The commands are held back,
// so that none opens a dialog.
TEST_F(KeyboardGuiTest, AltThenATabsKeyReachesItsPageAndACommandOnIt) {
    ASSERT_NE(Open(Shot("Test_1.dat")), nullptr);  // the Window menu's commands need a document
    struct Case {
        const char* tab;
        const char* page;  // the page the tab's key shows; none for a menu or a command
        int command;       // sent by the page's tip of the command, or the item's key of the menu
        int menuKey;       // 0 where no menu opens
    };
    const Case cases[] = {
        {"F", kRibbonFilePage, ID_FILE_NEW, 0},
        {"F", kRibbonFilePage, ID_APP_EXIT, 0},
        {"H", kRibbonHomePage, ID_TEST_RUN, 0},
        {"H", kRibbonHomePage, ID_GRAPH_OVERRIDE_CT, 0},
        {"S", nullptr, ID_VIEW_APPLOOK_OFF_2007_BLACK, 'l'},
        {"A", nullptr, ID_APP_ABOUT, 0},
        {"W", nullptr, ID_WINDOW_NEW, 'n'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.command));
        testsupport::MenuWatcher watcher;
        watcher.heldBack = {c.command};
        wxRibbonBar* ribbon = app->mainFrame->GetRibbonBar();
        // From the other page, so that the tab's key is seen to change it.
        ribbon->SetActivePage(static_cast<size_t>(c.page && std::string(c.page) == kRibbonHomePage ? 0 : 1));
        const wxString before = ShownPage();

        ASSERT_TRUE(ShowTips()) << "Alt shows no key tips";
        if (c.page) {
            Press(c.tab[0]);
            ASSERT_TRUE(WaitFor([&] { return ShownPage() == c.page; })) << "shown: " << ShownPage();
            EXPECT_EQ(app->mainFrame->GetKeyTips().GetLevel(), RibbonKeyTips::Level::Page);
            const std::string tip = TipOf(c.page, c.command);
            ASSERT_FALSE(tip.empty());
            Type(tip);
        } else if (c.menuKey) {
            EXPECT_GT(testsupport::PopUpAndClose(watcher, [&] { Press(c.tab[0]); }, c.menuKey), 0) << "no menu";
            EXPECT_EQ(ShownPage(), before) << "a menu's key shows no page";
        } else {
            Press(c.tab[0]);
        }
        EXPECT_TRUE(WaitFor([&] {
            return std::count(watcher.commands.begin(), watcher.commands.end(), c.command) == 1;
        })) << "the command never came";
        EXPECT_FALSE(app->mainFrame->GetKeyTips().IsOn()) << "a command ends the tips";
    }
    CloseAll();
}

// Alt, F, X: Exit ends the program, its window gone.
TEST_F(KeyboardGuiTest, AltFXExits) {
    wxWeakRef<wxWindow> frame(app->mainFrame);
    ASSERT_TRUE(ShowTips());
    Type("F" + TipOf(kRibbonFilePage, ID_APP_EXIT));
    EXPECT_TRUE(WaitFor([&] { return !frame; })) << "the main window stayed";
    if (!frame) app->mainFrame = nullptr;
}

// A click on a document's tab, the one in front or the one behind, leaves
// the page keys with that document's graph: Page Down and Page Up turn its
// pages, and F8 overrides its contact times, with no other document brought
// to the front.
TEST_F(KeyboardGuiTest, AClickOnADocumentsTabLeavesThePageKeysWithItsGraph) {
    OstaDoc* documents[] = {Open(Shot("Test_1.dat")), Open(Shot("Test_2.dat"))};
    ASSERT_TRUE(documents[0] && documents[1]);
    wxAuiNotebook* tabs = app->mainFrame->GetNotebook();
    for (OstaDoc* clicked : {documents[1], documents[0]}) {  // the front tab first, then the one behind
        SCOPED_TRACE(clicked->GetTitle().utf8_string());
        CChildFrame* child = clicked->GetChildFrame();
        OstaView* view = GraphOf(*clicked);
        ASSERT_TRUE(view && view->chart);
        ASSERT_EQ(view->page, 0);
        const std::optional<wxPoint> tab = testsupport::TabPointOf(*tabs, *child);
        ASSERT_TRUE(tab) << "the tab is not on the screen";
        bool released = false;
        const auto release = [&released](wxMouseEvent& event) {
            event.Skip();
            released = true;
        };
        wxWindow* strip = wxFindWindowAtPoint(*tab);
        ASSERT_NE(strip, nullptr);
        strip->Bind(wxEVT_LEFT_UP, release);
        testsupport::ClickAt(*tab);
        ASSERT_TRUE(WaitFor([&] { return released; })) << "the tab had no click";
        strip->Unbind(wxEVT_LEFT_UP, release);
        ASSERT_TRUE(WaitFor([&] { return app->mainFrame->GetActiveChild() == child; }));
        wxYield();  // what the click left to do once it is over

        for (const auto& [key, page] : {std::pair{WXK_PAGEDOWN, 1}, std::pair{WXK_PAGEDOWN, 2}, std::pair{WXK_PAGEUP, 1}}) {
            Press(key);
            EXPECT_TRUE(WaitFor([&] { return view->page == page; }))
                << "key " << key << ": page " << view->page << ", not " << page;
            EXPECT_EQ(app->mainFrame->GetActiveChild(), child) << "another document came to the front";
        }
        int overrides = 0;
        testsupport::DriveModals(
            [&] {
                Press(WXK_F8);
                WaitFor([&] { return overrides > 0; });
            },
            [&](wxDialog& dialog) {
                ++overrides;
                dialog.EndModal(wxID_CANCEL);
            });
        EXPECT_EQ(overrides, 1) << "F8 showed no Override CT";
        EXPECT_EQ(app->mainFrame->GetActiveChild(), child);
        testsupport::SaveShownPicture(*app->mainFrame, "tab-clicked-page-keys");
        Press(WXK_PAGEUP);
        ASSERT_TRUE(WaitFor([&] { return view->page == 0; }));
    }
    CloseAll();
}

}  // namespace
