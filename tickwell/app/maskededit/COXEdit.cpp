#include "tickwell/app/maskededit/COXEdit.h"

#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <tuple>

#include "framework/controls/hcPlanTextInput.h"
#include "platform/text/cp1252.h"

namespace {

std::string ToRecord(const wxString& text) { return platform::Utf8ToCp1252(std::string(text.utf8_str())); }
wxString FromRecord(const std::string& text) { return wxString::FromUTF8(platform::Cp1252ToUtf8(text)); }

}  // namespace

COXEdit::COXEdit(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxTextCtrl(parent, id, wxString(), pos, size, style),
      textColour_(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)),
      backColour_(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)) {
    ApplyColours();
    model_.SetInputText(ToRecord(value), 0);
    ShowText();
    Bind(wxEVT_KEY_DOWN, &COXEdit::OnKeyDown, this);
    Bind(wxEVT_CHAR, &COXEdit::OnChar, this);
    Bind(wxEVT_TEXT_CUT, &COXEdit::OnCut, this);
    Bind(wxEVT_TEXT_PASTE, &COXEdit::OnPaste, this);
    Bind(wxEVT_TEXT, &COXEdit::OnTextChanged, this, GetId());
    Bind(wxEVT_SET_FOCUS, &COXEdit::OnSetFocus, this);
    Bind(wxEVT_LEFT_DOWN, &COXEdit::OnLeftDown, this);
}

void COXEdit::SetTextColours(const wxColour& text, const wxColour& back) {
    textColour_ = text;
    backColour_ = back;
    ApplyColours();
}

void COXEdit::SetEditable(bool editable) {
    const bool changed = editable != IsEditable();
    wxTextCtrl::SetEditable(editable);
    if (changed) ApplyColours();
}

void COXEdit::ApplyColours() {
    const bool editable = IsEditable();
    SetForegroundColour(editable ? textColour_ : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    SetBackgroundColour(editable ? backColour_ : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Refresh();
}

void COXEdit::SetTooltipText(const wxString& text) {
    if (text.empty()) {
        UnsetToolTip();
    } else {
        SetToolTip(text);
    }
}

int COXEdit::SetMask(const std::string& mask) {
    if (!model_.SetMask(mask)) return 0;
    ShowText();
    SetInsertionPoint(model_.NextInputPosition(0));
    return 1;
}

void COXEdit::SetMaxLength(unsigned long length) {
    // The model keeps the limit: a change beyond it is undone there.
    model_.SetLimit(length);
}

void COXEdit::DoSetValue(const wxString& value, int flags) {
    if (updating_) {
        wxTextCtrl::DoSetValue(value, flags);
        return;
    }
    // From outside: the text becomes the input, without a change event.
    model_.ClearInput(true);
    model_.SetInputText(ToRecord(value), 0);
    ShowText();
}

void COXEdit::ShowText() {
    ++updating_;
    ChangeValue(FromRecord(model_.FullText()));
    --updating_;
}

void COXEdit::ShowEdit(const MaskedInput::Edit& edit) {
    if (edit.beep) wxBell();
    if (edit.changed) {
        ShowText();
        wxCommandEvent changed(wxEVT_TEXT, GetId());
        changed.SetEventObject(this);
        changed.SetString(GetValue());
        ProcessWindowEvent(changed);
    }
    SetInsertionPoint(edit.caret);
}

void COXEdit::CurrentSelection(int& start, int& end) const {
    long from = 0, to = 0;
    GetSelection(&from, &to);
    start = static_cast<int>(from);
    end = static_cast<int>(to);
}

void COXEdit::OnKeyDown(wxKeyEvent& event) {
    // The character of this key, if it makes one, replaces the selection as
    // it stands now: this toolkit's edit control drops the selection before
    // the character event comes.
    int start = 0, end = 0;
    CurrentSelection(start, end);
    keySelection_ = {start, end};
    if (!IsEditable() || event.ShiftDown()) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            keySelection_.reset();  // the key is done: no character follows
            ShowEdit(model_.DeleteKey(start, end));
            return;
        case WXK_INSERT:
        case WXK_NUMPAD_INSERT:
            if (event.ControlDown()) break;
            keySelection_.reset();
            model_.insertMode = !model_.insertMode;
            return;
        case WXK_HOME:
        case WXK_RIGHT:
        case WXK_DOWN:
            event.Skip();
            CallAfter([this] { SetInsertionPoint(model_.NextInputPosition(static_cast<int>(GetInsertionPoint()))); });
            return;
        case WXK_END:
        case WXK_LEFT:
        case WXK_UP:
            event.Skip();
            CallAfter([this] {
                SetInsertionPoint(model_.PreviousInputPosition(static_cast<int>(GetInsertionPoint())));
            });
            return;
        default: break;
    }
    event.Skip();
}

void COXEdit::OnChar(wxKeyEvent& event) {
    // The character the key makes: a character beyond Latin-1 has no key
    // code of its own, only its Unicode one.
    const wxChar code = event.GetUnicodeKey();
    int start = 0, end = 0;
    if (keySelection_) {
        std::tie(start, end) = *keySelection_;
        keySelection_.reset();
    } else {
        CurrentSelection(start, end);
    }
    // Enter, Tab and the control keys keep their meaning, and so do the keys
    // that make no character (Home, End, the arrows), for which this toolkit
    // sends a character event too.
    if (!IsEditable() || event.ControlDown() || code == WXK_NONE || (code < 0x20 && code != WXK_BACK)) {
        event.Skip();
        return;
    }
    if (code == WXK_BACK) {
        ShowEdit(model_.Backspace(start, end));
        return;
    }
    if (RefusePlanTextInput(wxString(code))) {
        SetSelection(start, end);  // as it stood before the key
        return;
    }
    ShowEdit(model_.TypeChar(ToRecord(wxString(code))[0], start, end));
}

void COXEdit::OnCut(wxClipboardTextEvent&) {
    int start = 0, end = 0;
    CurrentSelection(start, end);
    if (start == end) return;
    Copy();
    const int removed = model_.DeleteInputRange(start, end);
    ShowEdit({start, removed > 0, false});
}

void COXEdit::OnPaste(wxClipboardTextEvent&) {
    const wxString pasted = ClipboardText();
    if (RefusePlanTextInput(pasted)) return;
    int start = 0, end = 0;
    CurrentSelection(start, end);
    // The text as a plain paste would leave it.
    std::string text = model_.FullText();
    text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), ToRecord(pasted));
    TakeWholeText(std::move(text), start);
}

void COXEdit::TakeWholeText(std::string text, int caret) {
    // Less the literals, the text becomes the input through the mask.
    const std::string prefix = model_.FullText().substr(0, static_cast<std::size_t>(model_.PrefixLength()));
    const std::string suffix = model_.FullText().substr(model_.PrefixLength() + model_.Input().size());
    if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
    if (text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
        text.erase(text.size() - suffix.size());
    }
    const std::string before = model_.Input();
    model_.ClearInput(true);
    model_.SetInputText(text, 0);
    ShowText();  // also when the input came out as it was: the field shows the model's text
    ShowEdit({model_.NextInputPosition(caret), model_.Input() != before, false});
}

void COXEdit::OnTextChanged(wxCommandEvent& event) {
    const wxString shown = GetValue();
    // The model's own text, shown and then told: the parent hears of it.
    if (updating_ || shown == FromRecord(model_.FullText())) {
        event.Skip();
        return;
    }
    // A change that no key and no clipboard paste brought (the primary
    // selection's middle-button paste, a drop): the whole text is checked,
    // and a refused one goes back to the model's; a kept one passes the mask
    // as a paste does, which tells the parent when the input changed.
    const int caret = static_cast<int>(GetInsertionPoint());
    if (!HoldsPlanText(shown)) {
        ShowText();
        SetInsertionPoint(std::min(caret, static_cast<int>(GetLastPosition())));
        RefusePlanTextInput(shown);
        return;
    }
    TakeWholeText(ToRecord(shown), caret);
}

void COXEdit::OnSetFocus(wxFocusEvent& event) {
    event.Skip();
    // A field entered with its whole text selected gets a caret at the start
    // of its input instead.
    CallAfter([this] {
        long from = 0, to = 0;
        GetSelection(&from, &to);
        if (from == 0 && to == GetLastPosition() && to > 0) SetInsertionPoint(model_.NextInputPosition(0));
    });
}

void COXEdit::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    // A click that leaves the caret on a literal puts it at the first input position.
    CallAfter([this] {
        long from = 0, to = 0;
        GetSelection(&from, &to);
        if (from == to && !model_.IsInputPosition(static_cast<int>(from))) {
            SetInsertionPoint(model_.NextInputPosition(0));
        }
    });
}
