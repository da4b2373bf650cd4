// Ostaline's modal dialogs under a window manager, opened by keys only: each
// takes the keys itself, with no click (the main window under it is disabled
// while it shows): Tab moves among its controls and Escape closes it.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>

#include "ostaline/app/settings/dlgAppSettings.h"
#include "ostaline/app/shell/tests/osta_keyboard_fixture.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "testsupport/gui_test_main/gui_probe.h"

namespace {

using testsupport::HoldsFocus;

TEST_F(KeyboardGuiTest, ModalDialogsOpenedByKeysTakeTheKeysWithNoClick) {
    Shot("Test_1.dat");
    struct Way {
        const char* name;
        std::function<void()> keys;
        std::function<bool(wxDialog&)> isTheDialog;
    };
    const auto openTest = [](wxDialog& dialog) { return dynamic_cast<ostaOpenTest*>(&dialog) != nullptr; };
    const Way ways[] = {
        {"Open Test, Ctrl+O", [&] { Press('O', wxMOD_CONTROL); }, openTest},
        {"Open Test, Alt, H, Open", [&] {
             ASSERT_TRUE(ShowTips());
             Type("H" + TipOf(kRibbonHomePage, ID_TEST_OPEN));
         }, openTest},
        {"Settings, Alt, H, Settings", [&] {
             ASSERT_TRUE(ShowTips());
             Type("H" + TipOf(kRibbonHomePage, ID_APPLICATION_SETTINGS));
         }, [](wxDialog& dialog) { return dynamic_cast<dlgAppSettings*>(&dialog) != nullptr; }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        bool right = false, hadKeys = false, tabMoved = false, escapeClosed = false;
        const int shown = testsupport::DriveModals(
            [&] {
                way.keys();
                WaitFor([&] { return escapeClosed; });
            },
            [&](wxDialog& dialog) {
                right = way.isTheDialog(dialog);
                hadKeys = WaitFor([&] { return HoldsFocus(dialog); });
                // The pointer away from the dialog: the window manager, not
                // the pointer, gives it the keys.
                wxUIActionSimulator keys;
                keys.MouseMove(0, 0);
                wxWindow* before = wxWindow::FindFocus();
                keys.Char(WXK_TAB);
                tabMoved = WaitFor([&] { return wxWindow::FindFocus() != before && HoldsFocus(dialog); });
                keys.Char(WXK_ESCAPE);
                escapeClosed = WaitFor([&] { return !dialog.IsModal(); });
                if (!escapeClosed) dialog.EndModal(wxID_CANCEL);
            });
        ASSERT_EQ(shown, 1) << "no dialog came, or more than one";
        EXPECT_TRUE(right) << "another dialog came";
        EXPECT_TRUE(hadKeys) << "the dialog has not the keys";
        EXPECT_TRUE(tabMoved) << "Tab did not move in the dialog";
        EXPECT_TRUE(escapeClosed) << "Escape left the dialog open";
        EXPECT_TRUE(Documents().empty()) << "Escape opened a document";
        EXPECT_TRUE(WaitFor([&] { return app->mainFrame->IsEnabled() && FrameHasKeys(); }))
            << "the keys did not come back to the main window";
    }
}

}  // namespace
