// Ostaline's modal dialogs under a window manager, opened by keys only: each
// takes the keys itself, with no click (the main window under it is disabled
// while it shows): Tab moves among its controls and Escape closes it.

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <functional>
#include <string>

#include "ostaline/app/settings/dlgAppSettings.h"
#include "ostaline/app/shell/tests/osta_keyboard_fixture.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "testsupport/gui_test_main/gui_probe.h"

namespace {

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
        bool right = false;
        testsupport::DialogKeys taken;
        const int shown = testsupport::DriveModals(
            [&] {
                way.keys();
                WaitFor([&] { return taken.escapeClosed; });
            },
            [&](wxDialog& dialog) {
                right = way.isTheDialog(dialog);
                taken = testsupport::PressTabAndEscape(dialog);
            });
        ASSERT_EQ(shown, 1) << "no dialog came, or more than one";
        EXPECT_TRUE(right) << "another dialog came";
        EXPECT_TRUE(taken.hadKeys) << "the dialog has not the keys";
        EXPECT_TRUE(taken.tabMoved) << "Tab did not move in the dialog";
        EXPECT_TRUE(taken.escapeClosed) << "Escape left the dialog open";
        EXPECT_TRUE(Documents().empty()) << "Escape opened a document";
        EXPECT_TRUE(WaitFor([&] { return app->mainFrame->IsEnabled() && FrameHasKeys(); }))
            << "the keys did not come back to the main window";
    }
}

}  // namespace
