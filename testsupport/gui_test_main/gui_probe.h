#pragma once
// For GUI tests: what a window shows at a point, and a bounded wait for a
// condition while events run.

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace testsupport {

// What the window shows in a rectangle of its client area.
inline wxImage ShownImage(wxWindow* window, const wxRect& rect) {
    wxBitmap shown(rect.GetSize());
    wxMemoryDC memory(shown);
    wxClientDC screen(window);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    return shown.ConvertToImage();
}

// With HC_GUI_PICTURES naming a folder, what the window shows (its client
// area) is saved there as <name>.png, for a person to look at.
inline void SaveShownPicture(wxWindow& window, const char* name) {
    const char* folder = std::getenv("HC_GUI_PICTURES");
    if (!folder) return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    ShownImage(&window, wxRect(window.GetClientSize())).SaveFile(wxString(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// The colour the window shows at a point of its client area.
inline wxColour ShownColour(wxWindow* window, wxPoint point) {
    const wxImage image = ShownImage(window, wxRect(point, wxSize(1, 1)));
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

// Lets events run until the condition holds or the time limit has passed;
// whether it holds in the end.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        wxTheApp->Yield(true);
        if (condition()) return true;
        wxMilliSleep(10);
    }
    return condition();
}

// Whether the window with the keys lies inside the window.
inline bool HoldsFocus(wxWindow& window) {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == &window || window.IsDescendant(focus));
}

// Has the window drawn anew and waits until it has been: by then it stands
// on the screen, where a click reaches it (a window manager maps a window a
// while after it is shown). Whether it was drawn within the time limit.
inline bool WaitUntilDrawn(wxWindow& window) {
    bool painted = false;
    const auto note = [&painted](wxPaintEvent& event) {
        event.Skip();
        painted = true;
    };
    window.Bind(wxEVT_PAINT, note);
    window.Refresh();
    const bool drawn = WaitFor([&] { return painted && window.IsShownOnScreen(); });
    window.Unbind(wxEVT_PAINT, note);
    return drawn;
}

// Presses the window's button id as a click does.
inline void PressButton(wxWindow& window, int id) {
    wxCommandEvent press(wxEVT_BUTTON, id);
    press.SetEventObject(window.FindWindow(id));
    window.ProcessWindowEvent(press);
}

// Runs what shows a modal dialog of type Dialog and hands the dialog, once it
// runs, to act, which must end it. False when none showed within the limit.
template <typename Dialog>
bool DriveModal(const std::function<void()>& show, const std::function<void(Dialog&)>& act,
                long limitMs = 10000) {
    bool seen = false;
    wxTimer poll;
    wxStopWatch watch;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<Dialog*>(window);
            if (!dialog || !dialog->IsModal()) continue;
            seen = true;
            act(*dialog);
            return;
        }
        if (watch.Time() < limitMs) poll.StartOnce(20);
    });
    poll.StartOnce(20);
    show();
    poll.Stop();
    return seen;
}

// Runs show and hands each modal dialog that comes up while it runs, one
// after another, to act, which must end it. The number of dialogs handed over.
inline int DriveModals(const std::function<void()>& show, const std::function<void(wxDialog&)>& act) {
    int count = 0;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (!dialog || !dialog->IsModal()) continue;
            ++count;
            act(*dialog);
            break;
        }
        poll.StartOnce(20);
    });
    poll.StartOnce(20);
    show();
    poll.Stop();
    return count;
}

// Chooses an item of the frame's menu bar as a click does: the menu and its
// submenus by their titles, then the item by its label (mnemonics and keys
// left out), each menu's items updated as when it opens. False when the path
// leads to no enabled item or no handler took the command.
inline bool ChooseMenuItem(wxFrame& frame, const std::vector<wxString>& path) {
    wxMenuBar* bar = frame.GetMenuBar();
    if (!bar || path.size() < 2) return false;
    const int top = bar->FindMenu(*path.begin());
    if (top == wxNOT_FOUND) return false;
    wxMenu* menu = bar->GetMenu(static_cast<size_t>(top));
    for (auto label = path.begin() + 1; label != path.end(); ++label) {
        menu->UpdateUI();
        wxMenuItem* found = nullptr;
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->GetItemLabelText() == *label) found = item;
            if (found) break;
        }
        if (!found || !found->IsEnabled()) return false;
        if (label + 1 == path.end()) {
            return menu->SendEvent(found->GetId(), found->IsCheckable() ? !found->IsChecked() : -1);
        }
        menu = found->GetSubMenu();
        if (!menu) return false;
    }
    return false;
}
inline bool ChooseMenuItem(wxFrame& frame, std::initializer_list<wxString> path) {
    return ChooseMenuItem(frame, std::vector<wxString>(path));
}

// The button with the label (mnemonics left out) inside the window.
inline wxButton* FindLabelledButton(wxWindow& window, const wxString& label) {
    for (wxWindow* child : window.GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabelText() == label) return button;
        if (wxButton* inner = FindLabelledButton(*child, label)) return inner;
    }
    return nullptr;
}

// Presses the dialog's button with the label; false when it has none.
inline bool PressLabelled(wxDialog& dialog, const wxString& label) {
    wxButton* button = FindLabelledButton(dialog, label);
    if (button) PressButton(dialog, button->GetId());
    return button != nullptr;
}

// Clicks the middle of the window with the mouse, as a user does. The
// caller waits for what the click does.
inline void ClickOn(wxWindow& window) {
    wxUIActionSimulator user;
    user.MouseMove(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
    wxTheApp->Yield(true);
    user.MouseClick();
    wxTheApp->Yield(true);
}

// Presses a key on the keyboard with the mouse over the window (a corner of
// it, clear of its controls), so the key goes to that window as it does for
// a user. The caller waits for what the key does.
inline void PressKeyOver(wxWindow& window, int key) {
    wxUIActionSimulator user;
    user.MouseMove(window.GetScreenRect().GetPosition() + wxPoint(3, 3));
    wxTheApp->Yield(true);
    user.Char(key);
    wxTheApp->Yield(true);
}

// Clicks into the window and, once it has the focus, types the text on the
// keyboard; false when it never got the focus.
inline bool TypeInto(wxWindow& window, const char* text) {
    ClickOn(window);
    if (!WaitFor([&] { return wxWindow::FindFocus() == &window; })) return false;
    wxUIActionSimulator().Text(text);
    wxTheApp->Yield(true);
    return true;
}

// Pastes the text as a user does with the primary selection: the text is
// selected elsewhere (it becomes the primary selection) and the middle button
// is clicked on the window. The caller waits for what the paste does.
// The toolkit takes a second press near the first within the double-click
// time as a double click, which pastes nothing: each paste clicks 12 pixels
// (beyond the double-click distance) beside the one before.
inline void PasteByMiddleButton(wxWindow& window, const wxString& text) {
    wxTheClipboard->UsePrimarySelection(true);
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    wxTheClipboard->UsePrimarySelection(false);
    static int pastes = 0;
    wxUIActionSimulator user;
    user.MouseMove(window.GetScreenRect().GetPosition() + window.GetSize() / 2 + wxPoint(12 * (pastes++ % 2), 0));
    wxTheApp->Yield(true);
    user.MouseClick(wxMOUSE_BTN_MIDDLE);
    wxTheApp->Yield(true);
}

// A frame at the screen's top-left corner holding one edit field, for a test
// that pastes into the field as a user does. The field is made as
// Field(frame, args..., place, size).
template <class Field>
class FieldOnScreen {
public:
    template <class... Args>
    explicit FieldOnScreen(Args&&... args)
        : frame_(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(400, 100)),
          field_(new Field(&frame_, std::forward<Args>(args)..., wxPoint(10, 10), wxSize(350, 30))) {}

    Field& Get() { return *field_; }
    // Shows the frame; whether it stands drawn on the screen in time.
    bool Show() {
        frame_.Show();
        return WaitUntilDrawn(frame_);
    }

private:
    wxFrame frame_;
    Field* field_;  // a child of the frame
};

}  // namespace testsupport
