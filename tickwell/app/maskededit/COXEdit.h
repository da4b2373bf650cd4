#pragma once
// The masked edit control of the results panel: an edit control whose text
// is its MaskedInput's (literals around the typed input). Keys, characters,
// cut and paste go to the model; the control shows the model's text after
// each change, with the caret where the model puts it, and beeps where the
// model refuses a key. Its own changes are told with wxEVT_TEXT; a value set
// from outside replaces the input without telling. It draws its text in
// colours of its own, others while read-only, and may carry a tooltip.

#include <wx/textctrl.h>

#include <optional>
#include <utility>

#include "tickwell/app/maskededit/MaskedInput.h"

class COXEdit : public wxTextCtrl {
public:
    COXEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // 1 when the mask was taken (see MaskedInput).
    int SetMask(const std::string& mask);
    // The limit of the input's length (0: none).
    void SetMaxLength(unsigned long length) override;

    // The colours of the text and its background while editable; a read-only
    // control shows grey text on the button face.
    void SetTextColours(const wxColour& text, const wxColour& back);
    void SetEditable(bool editable) override;
    // The tooltip's text; empty shows none.
    void SetTooltipText(const wxString& text);

    const MaskedInput& Input() const { return model_; }
    bool InsertMode() const { return model_.insertMode; }

protected:
    void DoSetValue(const wxString& value, int flags) override;

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnCut(wxClipboardTextEvent& event);
    void OnPaste(wxClipboardTextEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void ApplyColours();
    // Shows the model's text; tells the parent when the input changed.
    void ShowEdit(const MaskedInput::Edit& edit);
    void ShowText();
    // A whole new text (the literals in it are dropped) as the input, through
    // the mask, the caret after position caret.
    void TakeWholeText(std::string text, int caret);
    void CurrentSelection(int& start, int& end) const;

    MaskedInput model_;
    // The selection when the last key went down, until its character comes.
    std::optional<std::pair<int, int>> keySelection_;
    int updating_ = 0;
    wxColour textColour_;
    wxColour backColour_;
};
