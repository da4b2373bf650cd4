// The ribbon's panels as a user works them with the mouse: a panel collapsed
// for want of room opens its commands in a drop-down, and the ribbon's
// minimise arrow hides and brings back the panels, commands and all.

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>

#include <chrono>
#include <vector>

#include "ostaline/app/shell/tests/osta_app_gui_fixture.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/menu_walk.h"

namespace {

using testsupport::ClickAt;
using testsupport::MovePointer;
using testsupport::WaitFor;
using testsupport::WaitUntilDrawn;

class RibbonPanelGuiTest : public OstaAppGuiTest {
protected:
    wxRibbonPanel* PanelNamed(const wxString& label) {
        std::vector<wxWindow*> windows;
        CollectWindows(app->mainFrame->GetRibbonBar(), windows);
        for (wxWindow* window : windows) {
            auto* panel = dynamic_cast<wxRibbonPanel*>(window);
            if (panel && panel->GetLabel() == label && !panel->GetExpandedDummy()) return panel;
        }
        return nullptr;
    }

    // The command's button where the user sees it: on the ribbon or on an
    // open drop-down of a collapsed panel.
    wxRibbonButtonBar* ShownBarOf(int id) {
        std::vector<wxWindow*> windows;
        for (wxWindow* top : wxTopLevelWindows) CollectWindows(top, windows);
        for (wxWindow* window : windows) {
            auto* bar = dynamic_cast<wxRibbonButtonBar*>(window);
            if (bar && bar->GetItemById(id) && bar->IsShownOnScreen() && bar->GetScreenRect().GetWidth() > 0) return bar;
        }
        return nullptr;
    }

    wxPoint CentreOf(wxWindow& window) { return window.GetScreenRect().GetPosition() + window.GetSize() / 2; }

    // The ribbon's minimise arrow, at the right end of the tab row, left of
    // the help button: found by moving the pointer along the row until the
    // ribbon says the arrow is under it.
    bool ClickMinimiseArrow() {
        wxRibbonBar* ribbon = app->mainFrame->GetRibbonBar();
        const wxRect bar = ribbon->GetScreenRect();
        for (int x = bar.GetRight() - 4; x > bar.GetRight() - 80; x -= 4) {
            for (int y = bar.y + 4; y < bar.y + 30; y += 6) {
                MovePointer(wxPoint(x, y));
                if (!WaitFor([&] { return ribbon->IsToggleButtonHovered(); }, std::chrono::milliseconds(50)))
                    continue;
                wxUIActionSimulator().MouseClick();
                return true;
            }
        }
        return false;
    }
};

TEST_F(RibbonPanelGuiTest, ACollapsedPanelKeepsItsCommandsThroughItsDropDownAndTheMinimiseArrow) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Ostaline"}));
    ASSERT_TRUE(WaitFor([&] { return app->mainFrame->IsShownOnScreen(); }));
    wxRibbonPanel* plans = PanelNamed("Test Plan");
    ASSERT_NE(plans, nullptr);
    ASSERT_TRUE(WaitFor([&] { return plans->IsShownOnScreen() && plans->IsMinimised(); }))
        << "the panel is not collapsed at the first window size";
    ASSERT_TRUE(WaitUntilDrawn(*plans)) << "the panel was not drawn";

    // Its drop-down opens on a click; a second click on the panel's button
    // closes it, and it stays closed.
    const auto dropDownHasFocus = [&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && plans->GetExpandedPanel() && wxGetTopLevelParent(focus) == wxGetTopLevelParent(plans->GetExpandedPanel());
    };
    ClickAt(CentreOf(*plans));
    ASSERT_TRUE(WaitFor([&] { return plans->GetExpandedPanel() && ShownBarOf(ID_TESTPLAN_NEW); }))
        << "the drop-down did not open";
    WaitFor(dropDownHasFocus);
    ClickAt(CentreOf(*plans));
    ASSERT_TRUE(WaitFor([&] { return !plans->GetExpandedPanel(); })) << "a second click left the drop-down open";
    EXPECT_FALSE(WaitFor([&] { return plans->GetExpandedPanel() != nullptr; }, std::chrono::milliseconds(300)))
        << "the drop-down opened again after the second click";

    // It opens again and closes on a click beside it.
    ClickAt(CentreOf(*plans));
    ASSERT_TRUE(WaitFor([&] { return plans->GetExpandedPanel() && ShownBarOf(ID_TESTPLAN_NEW); }))
        << "the drop-down did not open again";
    // It closes when it loses the focus, once it has had it.
    WaitFor(dropDownHasFocus);
    ClickAt(CentreOf(*app->mainFrame->GetClientWindow()));
    ASSERT_TRUE(WaitFor([&] { return !plans->GetExpandedPanel(); })) << "the drop-down did not close";

    // Escape closes it too; its commands are still at hand below.
    ClickAt(CentreOf(*plans));
    ASSERT_TRUE(WaitFor([&] { return plans->GetExpandedPanel() && ShownBarOf(ID_TESTPLAN_NEW); }))
        << "the drop-down did not open a third time";
    WaitFor(dropDownHasFocus);
    wxUIActionSimulator().Char(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !plans->GetExpandedPanel(); })) << "Escape did not close the drop-down";


    wxRibbonBar* ribbon = app->mainFrame->GetRibbonBar();
    ASSERT_TRUE(ClickMinimiseArrow()) << "no minimise arrow";
    ASSERT_TRUE(WaitFor([&] { return !ribbon->ArePanelsShown(); })) << "the panels were not hidden";
    ASSERT_TRUE(ClickMinimiseArrow());
    ASSERT_TRUE(WaitFor([&] { return ribbon->ArePanelsShown() && plans->IsShownOnScreen(); }))
        << "the panels did not come back";

    // New is at hand: on the panel, or on its drop-down when it is collapsed.
    if (plans->IsMinimised()) ClickAt(CentreOf(*plans));
    wxRibbonButtonBar* bar = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (bar = ShownBarOf(ID_TESTPLAN_NEW)) != nullptr; }))
        << "the Test Plan panel shows no commands";
    ASSERT_TRUE(WaitUntilDrawn(*bar));
    const wxRect button = bar->GetItemRect(ID_TESTPLAN_NEW);
    ClickAt(bar->ClientToScreen(button.GetPosition() + button.GetSize() / 2));
    EXPECT_TRUE(WaitFor([&] { return wxDocManager::GetDocumentManager()->GetDocumentsVector().size() == 1; }))
        << "New made no plan";
}

}  // namespace
