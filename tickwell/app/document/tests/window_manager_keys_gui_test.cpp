// Tickwell's windows under a window manager, driven by keys only: a window
// the program opens over the main window (Print Preview, each modal dialog of
// its menu bar) takes the keys itself, with no click (the main window under
// it is disabled while it shows).

#include <gtest/gtest.h>
#include <wx/print.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/dialog_keys.h"
#include "testsupport/gui_test_main/dialog_layout.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/menu_walk.h"
#include "testsupport/gui_test_main/window_manager_display.h"
#include "tickwell/app/document/CTimerDoc.h"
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
    EXPECT_TRUE(taken.keysReachedOnlyIt) << "a key went to another window";
    EXPECT_TRUE(WaitFor([&] { return app->mainFrame->IsEnabled() && HoldsFocus(*app->mainFrame); }))
        << "the keys did not come back to the main window";
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) files[entry.path().string()] = testsupport::ReadFile(entry.path().string());
    return files;
}

// A modal dialog of the program's own that a menu command shows with a shot
// open and no instrument: the labels that lead to it, its title, whether it
// has more than one control for Tab to move among, and the message that the
// instrument's absence shows before it, if any.
struct MenuDialog {
    std::vector<wxString> path;
    const char* title;
    bool tabMoves = true;
    const char* noInstrument = nullptr;
};

void PrintTo(const MenuDialog& row, std::ostream* out) {
    for (const wxString& label : row.path) *out << label.utf8_string() << " > ";
}

const MenuDialog kMenuDialogs[] = {
    {{"File", "Recall Test Record..."}, "Select Test Record"},
    {{"File", "Overlay Test Records..."}, "Select Test Record"},
    {{"File", "Transfer Test Plan To Timer..."}, "Test Plan Selection"},
    {{"File", "Setup", "Use Test Plan..."}, "Test Plan Selection"},
    {{"File", "Setup", "Create Test Plan..."}, "Shot Description"},
    {{"File", "Setup", "Modify Test Plan..."}, "Test Plan Selection"},
    {{"File", "Setup", "Copy Test Plan..."}, "Test Plan Selection"},
    {{"File", "Setup", "Graph Color..."}, "Color Setup"},
    {{"File", "Setup", "Channel Display..."}, "Select Channel Display"},
    {{"File", "Setup", "Travel Analysis", "Limit Setup", "Open..."}, "Open Travel Limit Setup"},
    {{"File", "Setup", "Travel Analysis", "Limit Setup", "Close..."}, "Close Travel Limit Setup"},
    {{"File", "Setup", "Travel Analysis", "Analysis Point Setup", "Open..."}, "Open Analysis Point Setup"},
    {{"File", "Setup", "Travel Analysis", "Analysis Point Setup", "Close..."}, "Close Analysis Point Setup"},
    {{"File", "Setup", "Travel Analysis", "Manual Override..."}, "Manual Override"},
    {{"File", "Setup", "Travel Analysis", "Rotary Encoder"}, "Rotary Encoder Setup"},
    {{"File", "Setup", "Contact Analysis", "Open..."}, "Open Contact Analysis"},
    {{"File", "Setup", "Contact Analysis", "Close..."}, "Close Contact Analysis"},
    {{"File", "Setup", "Test Record Description..."}, "Shot Description"},
    {{"File", "Diagnostics", "Dump Shot Data..."}, "Shot Dump"},
    {{"File", "System Config", "System Setup..."}, "Select System Settings"},
    {{"File", "File Utilities", "Copy Test Record..."}, "Select Test Record"},
    {{"File", "File Utilities", "RenameTest Record..."}, "Select Test Record"},
    {{"File", "File Utilities", "Delete Test Record..."}, "Select Test Record"},
    {{"File", "File Utilities", "Merge Test Record..."}, "Select Test Record"},
    {{"File", "Application Setup..."}, "Application Setup"},
    // Its only control is OK; it asks the instrument for its firmware first.
    {{"Help", "About Tickwell..."}, "About", false, "Timer not available\ror\rnot under computer control.  Retry command ?"},
};

class TimerMenuDialogKeysTest : public TimerKeysGuiTest, public testing::WithParamInterface<MenuDialog> {};

// Each modal dialog of the menu bar, chosen by keys from it with the pointer
// away: the dialog comes with the keys, Tab moves in it, Escape closes it
// with the shot, the plan in hand and every file as they were, no key goes to
// another window, and the keys come back to the main window.
TEST_P(TimerMenuDialogKeysTest, TakesTheKeysAndEscapeChangesNothing) {
    ASSERT_NE(Open(WriteShot(folder / "SHOT01.DAT", 3)), nullptr);
    ASSERT_TRUE(WaitFor([&] { return HoldsFocus(*app->mainFrame); })) << "the main window has the keys at first";
    CTimerDoc* document = app->mainFrame->GetActiveTimerDoc();
    ASSERT_NE(document, nullptr);
    const TestPlanRecord planBefore = *app->mainFrame->GetCurrentPlan();
    const auto filesBefore = FilesBelow(folder.path());
    const auto userFilesBefore = FilesBelow(runTimeFolder);
    testsupport::MenuWatcher watcher;
    const testsupport::OpenedDialog opened = testsupport::OpenAndPressTabAndEscape([&] {
        ASSERT_TRUE(testsupport::ChooseFromMenuBar(watcher, *app->mainFrame, GetParam().path));
    });
    ASSERT_EQ(opened.shown, 1) << "no dialog came, or more than one";
    EXPECT_EQ(opened.title.utf8_string(), GetParam().title) << "another dialog came";
    EXPECT_TRUE(opened.cut.empty()) << "controls the dialog's layout cuts:" << testsupport::Describe(opened.cut);
    EXPECT_TRUE(opened.keys.hadKeys) << "the dialog has not the keys";
    EXPECT_EQ(opened.keys.tabMoved, GetParam().tabMoves) << "Tab did not move in the dialog, or moved out of its one control";
    EXPECT_TRUE(opened.keys.escapeClosed) << "Escape left the dialog open";
    EXPECT_TRUE(opened.keys.keysReachedOnlyIt) << "a key went to another window";
    EXPECT_TRUE(WaitFor([&] { return app->mainFrame->IsEnabled() && HoldsFocus(*app->mainFrame); }))
        << "the keys did not come back to the main window";
    EXPECT_FALSE(document->IsModified()) << "Escape changed the shot";
    const TestPlanRecord planAfter = *app->mainFrame->GetCurrentPlan();
    EXPECT_EQ(std::memcmp(&planBefore, &planAfter, sizeof planAfter), 0) << "Escape changed the plan in hand";
    EXPECT_EQ(FilesBelow(folder.path()), filesBefore) << "Escape changed a file of the shot folder";
    EXPECT_EQ(FilesBelow(runTimeFolder), userFilesBefore) << "Escape changed a file of the program's";
    std::vector<std::string> messages;
    for (const auto& message : ui->shown) messages.push_back(message.text);
    EXPECT_EQ(messages, GetParam().noInstrument ? std::vector<std::string>{GetParam().noInstrument}
                                                : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EachDialog, TimerMenuDialogKeysTest, testing::ValuesIn(kMenuDialogs));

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
