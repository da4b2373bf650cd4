#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/plan_text_paste.h"
#include "tickwell/app/maskededit/COXEdit.h"

// Last: Xlib defines macros (None, Status) that the headers above use as names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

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

// Keys of the test display's keyboard for any character: each character is
// given a key code that no key uses (the keysym on both shift levels, so no
// modifier is needed), and XTest presses and releases that key, so that the
// toolkit gets the key events a keyboard that has the character sends. The
// key codes lose their keysyms again at the end.
class SpareKeys {
public:
    SpareKeys() : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) return;
        int first = 0, last = 0, perCode = 0;
        XDisplayKeycodes(display_, &first, &last);
        KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &perCode);
        for (int code = last; code >= first; --code) {
            const KeySym* syms = map + (code - first) * perCode;
            if (std::none_of(syms, syms + perCode, [](KeySym s) { return s != NoSymbol; })) spare_.push_back(code);
        }
        XFree(map);
        ready_ = true;
    }
    ~SpareKeys() {
        if (!display_) return;
        for (const auto& [keysym, code] : given_) {
            KeySym none[2] = {NoSymbol, NoSymbol};
            XChangeKeyboardMapping(display_, code, 2, none, 1);
        }
        XSync(display_, False);
        XCloseDisplay(display_);
    }
    bool Ready() const { return ready_; }

    // Gives every character of text its key, before any is pressed: the
    // toolkit reads the new keyboard map while the test waits.
    bool Prepare(const wxString& text) {
        for (const wxUniChar c : text) {
            const KeySym keysym = KeysymOf(c);
            if (given_.count(keysym)) continue;
            if (spare_.empty()) return false;
            KeySym both[2] = {keysym, keysym};
            XChangeKeyboardMapping(display_, spare_.back(), 2, both, 1);
            given_[keysym] = spare_.back();
            spare_.pop_back();
        }
        XSync(display_, False);
        return true;
    }
    void Press(wxUniChar c) {
        const unsigned code = static_cast<unsigned>(given_.at(KeysymOf(c)));
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XFlush(display_);
    }

private:
    // Latin-1 characters are their own keysyms; others take Unicode's keysyms.
    static KeySym KeysymOf(wxUniChar c) {
        const auto code = static_cast<KeySym>(c.GetValue());
        return code < 0x100 ? code : 0x1000000 | code;
    }

    Display* display_;
    bool ready_ = false;
    std::vector<int> spare_;
    std::map<KeySym, int> given_;
};

// Letters beyond ASCII typed as the user types them, every one a key pressed
// on the display's keyboard: every letter stays and the caret follows; a
// character a plan text cannot hold in Windows-1252 is refused with a message
// where it is typed, not stored as "?".
TEST(MaskedEditGuiTest, LettersBeyondAsciiAreTypedAndOnesOutsideTheCodePageRefused) {
    HC_REQUIRE_DISPLAY();
    platform::ScopedScriptedUi ui;
    SpareKeys keyboard;
    if (!keyboard.Ready()) GTEST_SKIP() << "the display has no XTest extension";
    const wxString typed = wxString::FromUTF8("A \xC3\xBC B \xC3\x9F C \xE2\x82\xAC D");
    const wxString refused = wxString::FromUTF8("\xC5\x81");  // Ł
    ASSERT_TRUE(keyboard.Prepare(typed + refused)) << "no key codes left to give";
    wxFrame frame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(400, 100));
    auto* edit = new COXEdit(&frame, 100, wxString(), wxPoint(10, 10), wxSize(350, 30));
    wxUIActionSimulator pointer;
    ASSERT_TRUE(ShowForKeys(frame, *edit, pointer));
    wxString expected;
    for (const wxUniChar c : typed) {
        keyboard.Press(c);
        expected += c;
        EXPECT_TRUE(testsupport::WaitFor([&] { return edit->GetValue() == expected; }))
            << edit->GetValue().utf8_string() << " for " << expected.utf8_string();
        EXPECT_EQ(edit->GetInsertionPoint(), static_cast<long>(expected.length()));
    }
    EXPECT_EQ(edit->Input().Input(), "A \xFC B \xDF C \x80 D");
    EXPECT_TRUE(ui->shown.empty());

    keyboard.Press(refused[0]);
    EXPECT_TRUE(testsupport::WaitFor([&] { return ui->shown.size() == 1; })) << "Ł is refused with a message";
    EXPECT_EQ(edit->GetValue(), expected);
    EXPECT_EQ(edit->Input().Input(), "A \xFC B \xDF C \x80 D");
}

// The primary selection's middle-button paste, and a text the toolkit
// inserts itself (as a drop does), pass no key and no clipboard paste: the text after it is checked, a refused one put back with
// the message, a taken one kept in the field and in the Windows-1252 text the
// shot stores.
TEST(MaskedEditGuiTest, MiddleButtonPasteIsCheckedAfterTheChange) {
    HC_REQUIRE_DISPLAY();
    platform::ScopedScriptedUi ui;
    testsupport::FieldOnScreen<COXEdit> shown(100, testsupport::kPlanTextBeforePastes);
    COXEdit& edit = shown.Get();
    ASSERT_TRUE(shown.Show());

    for (const auto how : {testsupport::PlanTextInsert::MiddleButton, testsupport::PlanTextInsert::ByTheToolkit}) {
        SCOPED_TRACE(how == testsupport::PlanTextInsert::MiddleButton ? "middle button" : "by the toolkit");
        edit.ChangeValue(testsupport::kPlanTextBeforePastes);
        edit.SetInsertionPointEnd();
        for (const testsupport::PlanTextPaste& paste : testsupport::kPlanTextPastes) {
            ASSERT_NO_FATAL_FAILURE(testsupport::CheckPlanTextPaste(edit, paste, *ui, how));
            EXPECT_EQ(edit.Input().Input(), paste.stored) << paste.pasted;
        }
    }
}

}  // namespace
