// Every menu and drop-down of the main window opened as a user opens them,
// with two shots open: each ribbon button with a menu clicked on its arrow,
// the graph's context menu, the list of open documents beside the tabs and
// the "Page" combo box. A toolkit assertion on the way fails the test.

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/ribbon/page.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>

#include "ostaline/app/graphview/OstaView.h"
#include "ostaline/app/shell/tests/osta_app_gui_fixture.h"
#include "platform/chart/chart_panel.h"
#include "platform/uiservices/wx_ui_services.h"
#include "testsupport/common/fake_launcher.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/menu_walk.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

using testsupport::ClickAt;
using testsupport::PopUpAndClose;

wxPoint CentreOnScreen(wxWindow& window) {
    return window.ClientToScreen(wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2));
}

class OstaMenuWalkGuiTest : public OstaAppGuiTest {
protected:
    // Starts the program with two shots open, both in the recent files.
    void StartWithTwoShots() {
        ASSERT_TRUE(app->InitInstance({"Ostaline"}));
        for (const char* name : {"Shot 1.dat", "Shot 2.dat"}) {
            const std::string shot = testsupport::ShotFileBuilder()
                                         .Type(1)
                                         .Channel(1, testsupport::ContactTrace(400, {100}))
                                         .Write(folder / name);
            ASSERT_NE(app->OpenDocumentFile(shot), nullptr) << name;
        }
        ASSERT_EQ(wxDocManager::GetDocumentManager()->GetFileHistory()->GetCount(), 2u);
        app->mainFrame->Raise();
        ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->IsShownOnScreen(); }));
    }

    // The arrow of a ribbon button: at the bottom right of the button, where
    // both a drop-down and the menu half of a split button take the click.
    wxPoint ArrowOf(int id) {
        for (wxRibbonButtonBar* bar : ButtonBars()) {
            if (!bar->GetItemById(id) || !bar->IsShownOnScreen()) continue;
            const wxRect rect = bar->GetItemRect(id);
            return bar->ClientToScreen(wxPoint(rect.GetRight() - 3, rect.GetBottom() - 3));
        }
        return wxDefaultPosition;
    }

    testsupport::TempDir folder;
    testsupport::MenuWatcher watcher;
};

TEST_F(OstaMenuWalkGuiTest, EveryRibbonMenuOpensOnItsArrow) {
    HC_REQUIRE_DISPLAY();
    StartWithTwoShots();
    wxRibbonBar* ribbon = app->mainFrame->GetRibbonBar();
    int menus = 0;
    for (const RibbonItem& item : RibbonItems()) {
        if (item.kind != RibbonItemKind::Hybrid && item.kind != RibbonItemKind::DropDown) continue;
        SCOPED_TRACE(item.text);
        ribbon->SetActivePage(static_cast<size_t>(std::strcmp(item.page, kRibbonFilePage) == 0 ? 0 : 1));
        wxPoint arrow;
        ASSERT_TRUE(testsupport::WaitFor([&] { return (arrow = ArrowOf(item.id)) != wxDefaultPosition; }));
        const int items = PopUpAndClose(watcher, [&] { ClickAt(arrow); });
        EXPECT_GT(items, 0) << "no menu, or an empty one";
        if (item.id == ID_FILE_MRU_MENU) {
            EXPECT_EQ(items, 2) << "one entry per recent file";
        }
        ++menus;
    }
    EXPECT_EQ(menus, 4) << "Recent Files, Print, Windows and Style";
}

TEST_F(OstaMenuWalkGuiTest, TheGraphsContextMenuTheWindowListAndThePageListOpen) {
    HC_REQUIRE_DISPLAY();
    StartWithTwoShots();
    auto* view = dynamic_cast<OstaView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->chart, nullptr);
    EXPECT_EQ(PopUpAndClose(watcher, [&] { ClickAt(CentreOnScreen(*view->chart), wxMOUSE_BTN_RIGHT); }), 3)
        << "Cut, Copy, Paste";

    // The button at the right end of the tabs lists the open documents.
    std::vector<wxWindow*> windows;
    CollectWindows(app->mainFrame->GetNotebook(), windows);
    wxAuiTabCtrl* tabs = nullptr;
    for (wxWindow* window : windows) {
        if (auto* found = dynamic_cast<wxAuiTabCtrl*>(window)) tabs = found;
    }
    ASSERT_NE(tabs, nullptr);
    const wxSize tabRow = tabs->GetClientSize();
    EXPECT_EQ(PopUpAndClose(watcher,
                            [&] { ClickAt(tabs->ClientToScreen(wxPoint(tabRow.x - 10, tabRow.y / 2))); }),
              2);

    wxComboBox* pages = app->mainFrame->GetPageCombo();
    ASSERT_TRUE(testsupport::WaitFor([&] { return pages->IsEnabled(); }));
    bool dropped = false, closed = false;
    pages->Bind(wxEVT_COMBOBOX_DROPDOWN, [&](wxCommandEvent&) {
        dropped = true;
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    pages->Bind(wxEVT_COMBOBOX_CLOSEUP, [&](wxCommandEvent&) { closed = true; });
    // On its arrow.
    ClickAt(pages->ClientToScreen(wxPoint(pages->GetClientSize().x - 8, pages->GetClientSize().y / 2)));
    EXPECT_TRUE(testsupport::WaitFor([&] { return dropped; })) << "the page list did not drop down";
    EXPECT_TRUE(testsupport::WaitFor([&] { return closed; })) << "the page list did not close";
}

// Browse Tests clicked on the ribbon while the desktop's launcher takes 12 s
// to find no program for the folder: the window keeps drawing meanwhile, and
// the failure is told when it comes, naming the folder.
TEST_F(OstaMenuWalkGuiTest, BrowseTestsIsToldWhenTheLauncherFailsLateAndTheWindowDrawsMeanwhile) {
    HC_REQUIRE_DISPLAY();
    StartWithTwoShots();
    platform::WxUiServices desktop;
    ui->openWithDesktop = [&desktop](const std::string& path, std::function<void()> whenNotOpened) {
        desktop.OpenWithDesktop(path, std::move(whenNotOpened));
    };
    const testsupport::FakeLauncher launcher("sleep 12\nexit 3\n", true);
    wxRibbonBar* ribbon = app->mainFrame->GetRibbonBar();
    ribbon->SetActivePage(static_cast<size_t>(0));
    wxPoint button = wxDefaultPosition;
    ASSERT_TRUE(testsupport::WaitFor([&] {
        for (wxRibbonButtonBar* bar : ButtonBars()) {
            if (!bar->GetItemById(ID_TEST_UTILITIES) || !bar->IsShownOnScreen()) continue;
            const wxRect rect = bar->GetItemRect(ID_TEST_UTILITIES);
            button = bar->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 3));
        }
        return button != wxDefaultPosition;
    }));
    int paints = 0;
    ribbon->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });

    ClickAt(button);
    ASSERT_TRUE(testsupport::WaitFor([&] { return !ui->opened.empty(); })) << "the launcher was not run";
    EXPECT_EQ(ui->opened.back(), app->TestFolder);
    for (int round = 0; round < 3; ++round) {
        const int before = paints;
        ribbon->Refresh();
        EXPECT_TRUE(testsupport::WaitFor([&] { return paints > before; })) << "the window froze";
    }
    EXPECT_TRUE(ui->shown.empty()) << "told before the launcher ended";
    ASSERT_TRUE(testsupport::WaitFor([&] { return !ui->shown.empty(); }, std::chrono::seconds(40)))
        << "the late failure passed in silence";
    const std::string& text = ui->shown.back().text;
    EXPECT_NE(text.find("no program"), std::string::npos) << text;
    EXPECT_NE(text.find(app->TestFolder), std::string::npos) << text;
}

}  // namespace
