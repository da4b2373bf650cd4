#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "tickwell/app/maskededit/COXEdit.h"

// Last: Xlib defines macros (None, Status) that the headers above use as names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

void Type(COXEdit& edit, int key) {
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = key;
    down.SetEventObject(&edit);
    if (edit.ProcessWindowEvent(down) && key >= WXK_START) return;
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_keyCode = key;
    typed.m_uniChar = key;
    typed.SetEventObject(&edit);
    edit.ProcessWindowEvent(typed);
}

// Shows the frame with the edit focused for the simulator's keys; false when
// the edit does not get the focus.
bool ShowForKeys(wxFrame& frame, COXEdit& edit, wxUIActionSimulator& keys) {
    frame.Show();
    if (!testsupport::WaitFor([&] { return edit.IsShownOnScreen(); })) return false;
    frame.Raise();
    edit.SetFocus();
    if (!testsupport::WaitFor([&] { return wxWindow::FindFocus() == &edit; })) return false;
    // Without a window manager the keys go to the window under the pointer.
    keys.MouseMove(edit.GetScreenRect().GetPosition() + edit.GetSize() / 2);
    return true;
}

TEST(MaskedEditGuiTest, TypedTextKeepsTheLiteralsAndTellsItsChangesOnly) {
    HC_REQUIRE_DISPLAY();
    wxFrame frame(nullptr, wxID_ANY, "host");
    auto* edit = new COXEdit(&frame, 100);
    int changes = 0;
    edit->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++changes; });
    ASSERT_EQ(edit->SetMask("No. #"), 1);
    edit->SetMaxLength(3);
    EXPECT_EQ(edit->GetInsertionPoint(), 4);
    for (int key : {'1', '2', '3', '4'}) Type(*edit, key);
    EXPECT_EQ(edit->GetValue(), "No. 123") << "the fourth digit passes the limit";
    EXPECT_EQ(changes, 3);

    Type(*edit, WXK_INSERT);
    EXPECT_FALSE(edit->InsertMode());
    edit->SetInsertionPoint(4);
    Type(*edit, '9');
    EXPECT_EQ(edit->GetValue(), "No. 923");
    Type(*edit, WXK_BACK);
    EXPECT_EQ(edit->GetValue(), "No. 23");

    edit->SetValue("55");
    EXPECT_EQ(edit->GetValue(), "No. 55");
    EXPECT_EQ(edit->Input().Input(), "55");
    EXPECT_EQ(changes, 5) << "a value set from outside is not told";
}

TEST(MaskedEditGuiTest, ReadOnlyHasItsOwnColoursAndAClickPutsTheCaretOnTheInput) {
    HC_REQUIRE_DISPLAY();
    wxFrame frame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(300, 100));
    auto* edit = new COXEdit(&frame, 100, wxString(), wxPoint(10, 10), wxSize(200, 30));
    frame.Show();
    edit->SetTextColours(*wxBLUE, *wxWHITE);
    EXPECT_EQ(edit->GetForegroundColour(), *wxBLUE);
    EXPECT_EQ(edit->GetBackgroundColour(), *wxWHITE);
    edit->SetEditable(false);
    EXPECT_EQ(edit->GetForegroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    EXPECT_EQ(edit->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    edit->SetEditable(true);
    EXPECT_EQ(edit->GetForegroundColour(), *wxBLUE);

    edit->SetTooltipText("Limit in ms");
    ASSERT_NE(edit->GetToolTip(), nullptr);
    EXPECT_EQ(edit->GetToolTipText(), "Limit in ms");
    edit->SetTooltipText("");
    EXPECT_EQ(edit->GetToolTip(), nullptr);

    // A click on the prefix leaves the caret at the first input position.
    ASSERT_EQ(edit->SetMask("No. #"), 1);
    edit->SetValue("12");
    ASSERT_TRUE(testsupport::WaitFor([&] { return edit->IsShownOnScreen(); }));
    wxUIActionSimulator mouse;
    mouse.MouseMove(edit->ClientToScreen(wxPoint(4, 15)));
    mouse.MouseClick();
    EXPECT_TRUE(testsupport::WaitFor([&] { return edit->GetInsertionPoint() == 4; })) << edit->GetInsertionPoint();
}

// Keys pressed as the user presses them: Home, End and the arrows move the
// caret, and what is typed over a selection replaces it.
TEST(MaskedEditGuiTest, PressedKeysMoveTheCaretAndReplaceTheSelection) {
    HC_REQUIRE_DISPLAY();
    wxFrame frame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(300, 100));
    auto* edit = new COXEdit(&frame, 100, "Sample Utility", wxPoint(10, 10), wxSize(200, 30));
    wxUIActionSimulator keys;
    ASSERT_TRUE(ShowForKeys(frame, *edit, keys));
    // Each key's caret placement is done before the next key goes down.
    auto press = [&](int key, int modifiers, const std::function<bool()>& done) {
        keys.Char(key, modifiers);
        return testsupport::WaitFor(done);
    };
    const auto selection = [&] {
        long from = 0, to = 0;
        edit->GetSelection(&from, &to);
        return std::make_pair(from, to);
    };
    EXPECT_TRUE(press(WXK_END, wxMOD_NONE, [&] { return edit->GetInsertionPoint() == 14; }));
    EXPECT_TRUE(press(WXK_LEFT, wxMOD_NONE, [&] { return edit->GetInsertionPoint() == 13; }));
    EXPECT_TRUE(press(WXK_HOME, wxMOD_NONE, [&] { return edit->GetInsertionPoint() == 0; }));
    EXPECT_TRUE(press(WXK_END, wxMOD_SHIFT, [&] { return selection() == std::make_pair(0L, 14L); }));
    keys.Text("New Co");
    EXPECT_TRUE(testsupport::WaitFor([&] { return edit->GetValue() == "New Co"; })) << edit->GetValue();
    EXPECT_EQ(edit->Input().Input(), "New Co");
}

// Gives the X server's keyboard keys for the keysyms it lacks (the test
// display's keyboard has no ü or ß), on key codes no key uses, so that the
// simulator can press them as a user of such a keyboard does.
void AddKeysToKeyboard(std::initializer_list<KeySym> keysyms) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    int first = 0, last = 0, perCode = 0;
    XDisplayKeycodes(display, &first, &last);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    auto keysym = keysyms.begin();
    for (int code = last; code >= first && keysym != keysyms.end(); --code) {
        const KeySym* syms = map + (code - first) * perCode;
        if (std::any_of(syms, syms + perCode, [](KeySym s) { return s != NoSymbol; })) continue;
        if (XKeysymToKeycode(display, *keysym) == 0) {
            KeySym both[2] = {*keysym, *keysym};
            XChangeKeyboardMapping(display, code, 2, both, 1);
        }
        ++keysym;
    }
    XFree(map);
    XSync(display, False);
    XCloseDisplay(display);
}

// Letters beyond ASCII typed as the user types them: every letter stays and
// the caret follows; a character a plan text cannot hold in Windows-1252 is
// refused with a message where it is typed, not stored as "?".
TEST(MaskedEditGuiTest, LettersBeyondAsciiAreTypedAndOnesOutsideTheCodePageRefused) {
    HC_REQUIRE_DISPLAY();
    platform::ScopedScriptedUi ui;
    AddKeysToKeyboard({XK_udiaeresis, XK_ssharp});
    wxFrame frame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(400, 100));
    auto* edit = new COXEdit(&frame, 100, wxString(), wxPoint(10, 10), wxSize(350, 30));
    wxUIActionSimulator keys;
    ASSERT_TRUE(ShowForKeys(frame, *edit, keys));
    const wxString typed = wxString::FromUTF8("A \xC3\xBC B \xC3\x9F C \xE2\x82\xAC D");
    wxString expected;
    for (const wxUniChar c : typed) {
        const int code = static_cast<int>(c.GetValue());
        if (code > 0xFF) {
            // A key of the test display's keyboard made to give € reaches the
            // toolkit without its character: its events as a keyboard with an
            // € key sends them.
            Type(*edit, code);
        } else {
            ASSERT_TRUE(keys.Char(code, code >= 'A' && code <= 'Z' ? wxMOD_SHIFT : wxMOD_NONE)) << code;
        }
        expected += c;
        EXPECT_TRUE(testsupport::WaitFor([&] { return edit->GetValue() == expected; }))
            << edit->GetValue().utf8_string() << " for " << expected.utf8_string();
        EXPECT_EQ(edit->GetInsertionPoint(), static_cast<long>(expected.length()));
    }
    EXPECT_EQ(edit->Input().Input(), "A \xFC B \xDF C \x80 D");
    EXPECT_TRUE(ui->shown.empty());

    // No keyboard key makes Ł here: its character event as the toolkit sends it.
    Type(*edit, 0x141);
    EXPECT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(edit->GetValue(), expected);
    EXPECT_EQ(edit->Input().Input(), "A \xFC B \xDF C \x80 D");
}

}  // namespace
