// Ostaline's modal dialogs under a window manager, opened by keys only: each
// takes the keys itself, with no click (the main window under it is disabled
// while it shows): Tab moves among its controls and Escape closes it.

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

#include "ostaline/app/settings/dlgAppSettings.h"
#include "ostaline/app/shell/tests/osta_keyboard_fixture.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "testsupport/gui_test_main/dialog_keys.h"
#include "testsupport/gui_test_main/dialog_layout.h"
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
        std::vector<std::string> cut;
        testsupport::DialogKeys taken;
        const int shown = testsupport::DriveModals(
            [&] {
                way.keys();
                WaitFor([&] { return taken.escapeClosed; });
            },
            [&](wxDialog& dialog) {
                right = way.isTheDialog(dialog);
                cut = testsupport::CutControlsOnceActive(dialog);
                taken = testsupport::PressTabAndEscape(dialog);
            });
        ASSERT_EQ(shown, 1) << "no dialog came, or more than one";
        EXPECT_TRUE(right) << "another dialog came";
        EXPECT_TRUE(cut.empty()) << "controls the dialog's layout cuts:" << testsupport::Describe(cut);
        EXPECT_TRUE(taken.hadKeys) << "the dialog has not the keys";
        EXPECT_TRUE(taken.tabMoved) << "Tab did not move in the dialog";
        EXPECT_TRUE(taken.escapeClosed) << "Escape left the dialog open";
        EXPECT_TRUE(taken.keysReachedOnlyIt) << "a key went to another window";
        EXPECT_TRUE(Documents().empty()) << "Escape opened a document";
        EXPECT_TRUE(WaitFor([&] { return app->mainFrame->IsEnabled() && FrameHasKeys(); }))
            << "the keys did not come back to the main window";
    }
}

// A modal dialog of the program's own that a command of the ribbon shows
// with a test open and no instrument: the command and the dialog's title.
// (The instrument's downloads and the test's export show only a wait box
// here.)
struct RibbonDialog {
    int id;
    const char* title;
};

void PrintTo(const RibbonDialog& row, std::ostream* out) { *out << row.title; }

const RibbonDialog kRibbonDialogs[] = {
    {ID_TEST_RUN, "Time Breaker"},
    {ID_TEST_OVERLAY, "Open Test"},
    {ID_MERGE_TESTS, "Open Test"},
    {ID_DUMP_DATA, "Shot Dump"},
    {ID_CHANNEL_SETUP, "Select Channels to Display"},
    {ID_GRAPH_COLORS, "Color Setup"},
    {ID_TESTPLAN_OPEN, "Select Test Plan(s)"},
    {ID_TESTPLAN_IMPORT, "Select Test Plan(s)"},
    {ID_TESTPLAN_UPLOAD, "Select Test Plan(s)"},
    {ID_TESTPLAN_EXPORT, "Export Test Plan"},
};

// The key tips that reach a command: its tip on the row of page tabs, or
// the Home page's tip and its own.
std::string KeysOf(int id) {
    for (const KeyTip& tip : TabKeyTips())
        if (tip.id == id) return tip.keys;
    return "H" + TipOf(kRibbonHomePage, id);
}

class RibbonDialogKeysTest : public KeyboardGuiTest, public testing::WithParamInterface<RibbonDialog> {};

// Each modal dialog of the ribbon, chosen by its key tips with the
// pointer away: the dialog comes with the keys, Tab moves in it, Escape
// closes it with the test as it was and no key goes to another window, and
// the keys come back to the main window.
TEST_P(RibbonDialogKeysTest, TakesTheKeysAndEscapeChangesNothing) {
    OstaDoc* document = Open(Shot("Test_1.dat"));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(WaitFor([&] { return FrameHasKeys(); })) << "the main window has the keys at first";
    const testsupport::OpenedDialog opened = testsupport::OpenAndPressTabAndEscape([&] {
        ASSERT_TRUE(ShowTips());
        Type(KeysOf(GetParam().id));
    });
    ASSERT_EQ(opened.shown, 1) << "no dialog came, or more than one";
    EXPECT_EQ(opened.title.utf8_string(), GetParam().title) << "another dialog came";
    EXPECT_TRUE(opened.cut.empty()) << "controls the dialog's layout cuts:" << testsupport::Describe(opened.cut);
    EXPECT_TRUE(opened.keys.hadKeys) << "the dialog has not the keys";
    EXPECT_TRUE(opened.keys.tabMoved) << "Tab did not move in the dialog";
    EXPECT_TRUE(opened.keys.escapeClosed) << "Escape left the dialog open";
    EXPECT_TRUE(opened.keys.keysReachedOnlyIt) << "a key went to another window";
    EXPECT_TRUE(WaitFor([&] { return app->mainFrame->IsEnabled() && FrameHasKeys(); }))
        << "the keys did not come back to the main window";
    EXPECT_EQ(Documents().size(), 1u) << "Escape opened or closed a document";
    EXPECT_FALSE(document->IsModified()) << "Escape changed the test";
    EXPECT_TRUE(ui->shown.empty()) << ui->shown.front().text;
}

INSTANTIATE_TEST_SUITE_P(EachDialog, RibbonDialogKeysTest, testing::ValuesIn(kRibbonDialogs));

}  // namespace
