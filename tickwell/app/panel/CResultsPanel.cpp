/*
 * Places the masked edit fields and buttons of a report page on a view, at the page's rectangles
 * moved by origin_. Controls are made at their first Place call and kept in fixed slots. Later
 * calls only resize them and reapply font, editability and length limit, refilling the text only
 * when refill_ is set. Each field keeps the text it was filled with, so Texts can mark which
 * fields the user left unchanged. All fields share one key handler that moves Tab through order_
 * and calls the panel's actions, and readOnly_ hides and disables the buttons and makes the fields
 * non-editable.
 */
#include "tickwell/app/panel/CResultsPanel.h"

#include <wx/button.h>
#include <wx/font.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "platform/text/cp1252.h"
#include "tickwell/app/maskededit/COXEdit.h"

namespace {

std::string FieldText(const COXEdit* field) {
    // A missing field reads as empty; a present field's UTF-8 value is converted by
    // platform::Utf8ToCp1252.
    return field ? platform::Utf8ToCp1252(std::string(field->GetValue().utf8_str())) : std::string();
}

}  // namespace

CResultsPanel::CResultsPanel(wxWindow* view, Actions actions) : view_(view), actions_(std::move(actions)) {
    // The toolkit's frame round a text control's text (border and padding),
    // taken from a control made for the measure alone.
    wxTextCtrl probe;
    // The probe is hidden before Create so it never shows; it is a child of view_ only for the
    // measure and goes when the constructor returns.
    probe.Hide();
    probe.Create(view_, wxID_ANY);
    // The width for zero text is the frame alone; FieldWidth adds the digits to it.
    fieldFrame_ = probe.GetSizeFromTextSize(0).x;
    MeasureFields();
}

void CResultsPanel::SetFont(const wxFont& font) {
    wxFont readable = font;
    // The desktop's small text: the toolkit's small stock font.
    const double smallest = wxSMALL_FONT->GetFractionalPointSize();
    // A font smaller than the stock small font is raised to that size, so a tiny page font still
    // gives readable fields.
    if (readable.GetFractionalPointSize() < smallest) readable.SetFractionalPointSize(smallest);
    // An unchanged font skips the remeasure; controls take font_ at their next Place, not here.
    if (font_.IsOk() && readable == font_) return;
    font_ = readable;
    MeasureFields();
}

void CResultsPanel::MeasureFields() {
    const wxFont font = font_.IsOk() ? font_ : view_->GetFont();
    int height = 0;
    // The width of "0" in the font is the one digit that FieldWidth counts; the height is not
    // kept.
    view_->GetTextExtent("0", &digitWidth_, &height, nullptr, nullptr, &font);
}

// Frame 12 and digit 7 with maxLength 5 give 12 + 35 = 47 pixels.
int CResultsPanel::FieldWidth(int maxLength) const { return fieldFrame_ + maxLength * digitWidth_; }

wxRect CResultsPanel::WindowRect(const tickwell::ReportRect& rect) const {
    // Page rectangles are relative to origin_, which moves them into the view.
    return wxRect(origin_.x + rect.left, origin_.y + rect.top, rect.Width(), rect.Height());
}

wxButton* CResultsPanel::Button(int buttonId) const {
    // Button ids run from kFirstButtonId; an id outside the kButtonCount buttons gives null.
    const int index = buttonId - kFirstButtonId;
    return index >= 0 && index < kButtonCount ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

COXEdit* CResultsPanel::Place(COXEdit*& slot, std::string& filled, const tickwell::ReportRect& rect,
                              const std::string& text, int maxLength) {
    const bool created = !slot;
    if (created) {
        // Every field shares kFieldId; Tab and Enter are asked for so that they reach OnFieldKey
        // as key events.
        slot = new COXEdit(view_, kFieldId, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER);
        slot->Bind(wxEVT_KEY_DOWN, &CResultsPanel::OnFieldKey, this);
        // order_ is the Tab order, the order in which the fields were first placed.
        order_.push_back(slot);
    }
    if (font_.IsOk()) slot->SetFont(font_);
    slot->SetSize(WindowRect(rect));
    slot->SetEditable(!readOnly_);
    slot->SetMaxLength(static_cast<unsigned long>(maxLength));
    // Text is written only at creation or when refill_ is set, so a later place keeps what the
    // user typed; filled keeps the converted text for Texts.
    if (created || refill_) {
        slot->ChangeValue(wxString::FromUTF8(text));  // the report's texts are UTF-8
        filled = FieldText(slot);
    }
    return slot;
}

void CResultsPanel::PlaceTextField(const tickwell::ReportRect& rect, int field, const std::string& text,
                                   int maxLength) {
    // Fields are numbered from 1; other numbers are ignored.
    if (field < 1 || field > kDescriptionFieldCount) return;
    const auto index = static_cast<std::size_t>(field - 1);
    Place(descriptions_[index], filledDescriptions_[index], rect, text, maxLength);
}

void CResultsPanel::PlaceValueField(const tickwell::ReportRect& rect, int field, const std::string& text,
                                    int maxLength) {
    if (field < 1 || field > kValueFieldCount) return;
    const auto index = static_cast<std::size_t>(field - 1);
    Place(values_[index], filledValues_[index], rect, text, maxLength);
}

void CResultsPanel::PlaceButton(const tickwell::ReportRect& rect, int button, const std::string& caption) {
    const int index = button - kFirstButtonId;
    if (index < 0 || index >= kButtonCount) return;
    wxButton*& slot = buttons_[static_cast<std::size_t>(index)];
    if (!slot) {
        slot = new wxButton(view_, button, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize,
                            wxBU_EXACTFIT);
        // The lambda keeps the button's id, so actions_.button learns which button was pressed.
        slot->Bind(wxEVT_BUTTON, [this, button](wxCommandEvent&) {
            if (actions_.button) actions_.button(button);
        });
    }
    if (font_.IsOk()) slot->SetFont(font_);
    // The toolkit's button needs room round its caption: it grows downwards
    // from the page's cell when the cell is too small to show it.
    wxRect place = WindowRect(rect);
    const wxSize best = slot->GetBestSize();
    place.width = std::max(place.width, best.x);
    place.height = std::max(place.height, best.y);
    slot->SetSize(place);
    if (readOnly_) slot->Hide();  // see ShowButton
    slot->Enable(!readOnly_);
}

void CResultsPanel::ShowField(COXEdit* field, bool show) {
    if (!field) return;
    field->Show(show);
    // A hidden field is disabled too; editability follows readOnly_ whatever show is.
    field->Enable(show);
    field->SetEditable(!readOnly_);
}

// An overlay's shots are read-only: their pages carry no "Edit" button.
void CResultsPanel::ShowButton(int buttonId, bool show) {
    if (wxButton* button = Button(buttonId)) {
        button->Show(show && !readOnly_);
        button->Enable(show && !readOnly_);
    }
}

void CResultsPanel::ShowDescriptionFields(bool show, bool firstPage) {
    for (COXEdit* field : descriptions_) ShowField(field, show);
    // Only the first button goes with the description fields, and only on the first page.
    ShowButton(kFirstButtonId, show && firstPage);
}

void CResultsPanel::ShowValueFields(bool show) {
    for (COXEdit* field : values_) ShowField(field, show);
    // The buttons after the first belong to the value fields.
    for (int id = kFirstButtonId + 1; id < kFirstButtonId + kButtonCount; ++id) ShowButton(id, show);
}

void CResultsPanel::HideAll() {
    ShowDescriptionFields(false, false);
    ShowValueFields(false);
}

PanelTexts CResultsPanel::Texts() const {
    PanelTexts texts;
    // Texts are given only for a group whose first field exists; a missing field in that group
    // reads as empty and counts as changed.
    if (descriptions_[0]) {
        texts.descriptions.emplace();
        for (std::size_t i = 0; i < kDescriptionFieldCount; ++i) {
            (*texts.descriptions)[i] = FieldText(descriptions_[i]);
            texts.descriptionUnchanged[i] = descriptions_[i] && (*texts.descriptions)[i] == filledDescriptions_[i];
        }
    }
    if (values_[0]) {
        texts.values.emplace();
        for (std::size_t i = 0; i < kValueFieldCount; ++i) {
            (*texts.values)[i] = FieldText(values_[i]);
            texts.valueUnchanged[i] = values_[i] && (*texts.values)[i] == filledValues_[i];
        }
    }
    return texts;
}

void CResultsPanel::OnFieldKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_TAB) {
        // Tab moves the focus with NextPanelField from the field's index in order_ (-1 when it is
        // not found), then applies, and is not skipped, so it is handled no further.
        const auto at = std::find(order_.begin(), order_.end(), event.GetEventObject());
        const int current = at == order_.end() ? -1 : static_cast<int>(at - order_.begin());
        const int next = NextPanelField(current, static_cast<int>(order_.size()), event.ShiftDown());
        if (next >= 0) order_[static_cast<std::size_t>(next)]->SetFocus();
        if (actions_.apply) actions_.apply();
        return;
    }
    // Enter applies; like any other key, it then goes to viewKey and on to the field.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && actions_.apply) actions_.apply();
    if (actions_.viewKey) actions_.viewKey(key);
    event.Skip();
}
