// Tickwell's keys and dialogs in the running program under Xvfb, with real
// keys and clicks: Escape closes Print Preview at once; Page Down leaves a
// SLOW-C results page where it stands; Analysis Point Setup is the same
// whole dialog, centred over the main window, from the results page's button
// and from the Setup menu.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/print.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/menu_walk.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/panel/CResultsPanel.h"
#include "tickwell/app/plansetup/PlanSetupDialogs.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/document/tests/timer_keys_fixture.h"
#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

using testsupport::WaitFor;

// How a dialog stood while it ran.
struct DialogPlace {
    wxSize size;
    wxRect rect;
    wxWindow* parent = nullptr;
    std::vector<wxString> shortButtons;  // labels of buttons smaller than their text needs
};

DialogPlace PlaceOf(wxDialog& dialog) {
    DialogPlace place{dialog.GetSize(), dialog.GetScreenRect(), dialog.GetParent(), {}};
    std::vector<wxWindow*> windows{&dialog};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        for (wxWindow* child : windows[i]->GetChildren()) windows.push_back(child);
        auto* button = dynamic_cast<wxButton*>(windows[i]);
        if (!button || !button->IsShown()) continue;
        const wxSize needs = button->GetBestSize();
        if (button->GetLabelText().empty() || button->GetSize().x < needs.x || button->GetSize().y < needs.y)
            place.shortButtons.push_back(button->GetLabelText());
    }
    return place;
}

// Print Preview from the menu; Escape, with the page never clicked, closes it
// and gives the main window back.
TEST_F(TimerKeysGuiTest, EscapeClosesPrintPreviewAtOnce) {
    ASSERT_NE(Open(WriteShot(folder / "SHOT01.DAT", 3)), nullptr);
    wxWeakRef<wxPreviewFrame> preview = OpenPrintPreview();
    ASSERT_TRUE(preview) << "no preview came";
    ASSERT_TRUE(testsupport::WaitUntilDrawn(*preview));
    EXPECT_FALSE(app->mainFrame->IsEnabled()) << "the preview holds the program";
    testsupport::SaveShownPicture(*preview, "print-preview");
    // The new window takes the keyboard, as a window manager gives it.
    preview->Raise();
    PressOver(*preview, WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !preview; })) << "Escape left the preview open";
    EXPECT_TRUE(WaitFor([&] { return app->mainFrame->IsEnabled(); }));
}

// A SLOW-C shot shows its results page only, taller than the window: Page
// Down neither scrolls it nor leaves it.
TEST_F(TimerKeysGuiTest, PageDownLeavesASlowCloseResultsPageWhereItStands) {
    app->mainFrame->SetSize(700, 460);
    CTimerView* view = Open(WriteShot(folder / "SLOW.DAT", kShotSlowClose));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Pages().graphMode, 0);
    wxWindow* page = view->GetViewWindow();
    ASSERT_TRUE(WaitFor([&] { return page->GetScrollRange(wxVERTICAL) > page->GetScrollThumb(wxVERTICAL); }))
        << "the page fits the window: nothing could scroll";
    view->FocusShownPage();
    ASSERT_TRUE(WaitFor([&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == page || page->IsDescendant(focus));
    })) << "the page has no keys";
    int released = 0;
    const auto count = [&released](wxKeyEvent& event) {
        event.Skip();
        if (event.GetKeyCode() == WXK_PAGEDOWN) ++released;
    };
    wxWindow* focus = wxWindow::FindFocus();
    focus->Bind(wxEVT_KEY_UP, count);
    const wxPoint origin = view->ScrollBars()->Origin();
    const int position = page->GetScrollPos(wxVERTICAL);
    for (int n = 1; n <= 2; ++n) {
        PressOver(*page, WXK_PAGEDOWN);
        ASSERT_TRUE(WaitFor([&] { return released == n; })) << "Page Down never came";
        wxYield();
        EXPECT_EQ(view->ScrollBars()->Origin(), origin);
        EXPECT_EQ(page->GetScrollPos(wxVERTICAL), position);
        EXPECT_EQ(view->Pages().graphMode, 0);
    }
    focus->Unbind(wxEVT_KEY_UP, count);
    testsupport::SaveShownPicture(*app->mainFrame, "slow-close-after-page-down");
}

// Analysis Point Setup from each of the results pages' buttons (clicked) and
// from the Setup menu's item of the same title: the same size, every button
// whole, the main window its parent, centred over it.
TEST_F(TimerKeysGuiTest, AnalysisPointSetupIsTheSameWholeDialogFromTheButtonAndTheMenu) {
    app->mainFrame->SetSize(1500, 1150);  // the plan page's buttons within the window
    CTimerView* view = Open(WriteShot(folder / "CLOSE.DAT", 1));  // a close: one travel section with its button
    ASSERT_NE(view, nullptr);
    if (view->Pages().graphMode != 0) { ASSERT_TRUE(app->mainFrame->RouteCommand(ID_GRAPH_RESULTS)); }
    ASSERT_EQ(view->Pages().graphMode, 0);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // The results page's button, then the two of the plan page after it.
    for (const int id : {200, 201, 202}) {
        SCOPED_TRACE(id);
        if (id == 201) view->HandleViewKey(WXK_PAGEDOWN);
        wxButton* button = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            view->GetViewWindow()->Refresh();
            button = view->Panel()->Button(id);
            return button && button->IsShownOnScreen();
        })) << "the button is not on the page";
        std::vector<DialogPlace> places;
        wxString title;
        const auto run = [&](const std::function<void()>& show) {
            const std::size_t before = places.size();
            EXPECT_TRUE(testsupport::DriveModal<CPtSetup>(
                [&] {
                    show();
                    WaitFor([&] { return places.size() > before; });
                },
                [&](CPtSetup& dialog) {
                    WaitFor([&] { return dialog.IsShownOnScreen(); });
                    wxYield();
                    places.push_back(PlaceOf(dialog));
                    title = dialog.GetTitle();
                    testsupport::SaveShownPicture(dialog, ("analysis-point-" + std::to_string(id) + "-" +
                                                           std::to_string(places.size())).c_str());
                    dialog.EndModal(wxID_CANCEL);
                }))
                << "no Analysis Point Setup came";
        };
        run([&] { testsupport::ClickAt(button->GetScreenRect().GetPosition() + button->GetSize() / 2); });
        ASSERT_EQ(places.size(), 1u);
        const char* item = title.StartsWith("Open") ? "Open..." : "Close...";
        run([&] {
            EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame,
                                                    {"Setup", "Travel Analysis", "Analysis Point Setup", item}));
        });
        ASSERT_EQ(places.size(), 2u);
        EXPECT_EQ(places[0].size, places[1].size) << "from the button and from the menu";
        const wxRect frame = app->mainFrame->GetScreenRect();
        for (const DialogPlace& place : places) {
            EXPECT_EQ(place.parent, app->mainFrame);
            EXPECT_TRUE(place.shortButtons.empty()) << place.shortButtons.front().utf8_string() << " is cut";
            // Centred over the main window, as far as the screen lets it.
            const int x = frame.x + (frame.width - place.rect.width) / 2;
            const int y = frame.y + (frame.height - place.rect.height) / 2;
            EXPECT_NEAR(place.rect.x, std::clamp(x, screen.x, screen.GetRight() - place.rect.width), 2);
            EXPECT_NEAR(place.rect.y, std::clamp(y, screen.y, screen.GetBottom() - place.rect.height), 2);
        }
    }
}

}  // namespace
