// Tickwell's windows under a window manager, driven by keys only: a window
// the program opens over the main window (Print Preview, Recall Test Record)
// takes the keys itself, with no click (the main window under it is
// disabled while it shows).

#include <gtest/gtest.h>
#include <wx/print.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/menu_walk.h"
#include "testsupport/gui_test_main/window_manager_display.h"
#include "tickwell/app/document/tests/timer_keys_fixture.h"

namespace {

using testsupport::HoldsFocus;
using testsupport::WaitFor;

// Print Preview, from the menu, takes the keys at once: Tab moves among its
// controls and Escape closes it, the pointer left where it was.
TEST_F(TimerKeysGuiTest, PrintPreviewTakesTheKeysWhenItShows) {
    ASSERT_NE(Open(WriteShot(folder / "SHOT01.DAT", 3)), nullptr);
    ASSERT_TRUE(WaitFor([&] { return HoldsFocus(*app->mainFrame); })) << "the main window has the keys at first";
    wxWeakRef<wxPreviewFrame> preview = OpenPrintPreview();
    ASSERT_TRUE(preview) << "no preview came";
    ASSERT_TRUE(testsupport::WaitUntilDrawn(*preview));
    ASSERT_TRUE(WaitFor([&] { return HoldsFocus(*preview); })) << "the preview has not the keys";

    wxUIActionSimulator keys;
    wxWindow* before = wxWindow::FindFocus();
    keys.Char(WXK_TAB);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != before && HoldsFocus(*preview); }))
        << "Tab did not move in the preview";
    keys.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !preview; })) << "Escape left the preview open";
    EXPECT_TRUE(WaitFor([&] { return app->mainFrame->IsEnabled() && HoldsFocus(*app->mainFrame); }))
        << "the keys did not come back to the main window";
}

// Recall Test Record by Ctrl+O takes the keys at once: Tab moves among its
// controls and Escape closes it, the pointer away from it.
TEST_F(TimerKeysGuiTest, RecallTestRecordByCtrlOTakesTheKeysWhenItShows) {
    ASSERT_NE(Open(WriteShot(folder / "SHOT01.DAT", 3)), nullptr);
    ASSERT_TRUE(WaitFor([&] { return HoldsFocus(*app->mainFrame); })) << "the main window has the keys at first";
    testsupport::DialogKeys taken;
    const int shown = testsupport::DriveModals(
        [&] {
            wxUIActionSimulator().Char('O', wxMOD_CONTROL);
            WaitFor([&] { return taken.escapeClosed; });
        },
        [&](wxDialog& dialog) { taken = testsupport::PressTabAndEscape(dialog); });
    ASSERT_EQ(shown, 1) << "no dialog came, or more than one";
    EXPECT_TRUE(taken.hadKeys) << "the dialog has not the keys";
    EXPECT_TRUE(taken.tabMoved) << "Tab did not move in the dialog";
    EXPECT_TRUE(taken.escapeClosed) << "Escape left the dialog open";
    EXPECT_TRUE(WaitFor([&] { return app->mainFrame->IsEnabled() && HoldsFocus(*app->mainFrame); }))
        << "the keys did not come back to the main window";
}

// The preview closed from its window frame, after the pointer has passed
// over its buttons, gives the program back with no toolkit assertion.
TEST_F(TimerKeysGuiTest, PrintPreviewClosedFromItsWindowFrameGivesTheProgramBack) {
    ASSERT_NE(Open(WriteShot(folder / "SHOT01.DAT", 3)), nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        wxWeakRef<wxPreviewFrame> preview = OpenPrintPreview();
        ASSERT_TRUE(preview) << "no preview came";
        ASSERT_TRUE(testsupport::WaitUntilDrawn(*preview));
        wxUIActionSimulator mouse;
        const wxRect bar = preview->GetScreenRect();
        for (int x = bar.x + 5; x < bar.GetRight(); x += 25) {
            mouse.MouseMove(x, bar.y + 30);
            wxYield();
        }
        ASSERT_TRUE(testsupport::CloseFromWindowFrame(*preview));
        EXPECT_TRUE(WaitFor([&] { return !preview; })) << "the preview stayed open";
        EXPECT_TRUE(WaitFor([&] { return app->mainFrame->IsEnabled(); }));
    }
}

}  // namespace
