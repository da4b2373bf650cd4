#include "framework/controls/hcPlanTextInput.h"

#include <wx/clipbrd.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

#include "framework/text/hcPlanTextCharacters.h"
#include "platform/uiservices/ui_services.h"

bool RefusePlanTextInput(const wxString& text) {
    const std::string refusal = PlanTextRefusal(text.utf8_string());
    if (refusal.empty()) return false;
    platform::Ui().MessageBox("Test Plan", refusal, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    return true;
}

wxString ClipboardText() {
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

bool HoldsPlanText(const wxString& text) { return PlanTextRefusal(text.utf8_string()).empty(); }

void KeepPlanTextInput(wxTextCtrl& edit) {
    edit.Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        const wxChar typed = event.GetUnicodeKey();
        if (typed >= 0x20 && !event.ControlDown() && RefusePlanTextInput(wxString(typed))) return;
        event.Skip();
    });
    edit.Bind(wxEVT_TEXT_PASTE, [](wxClipboardTextEvent& event) {
        if (RefusePlanTextInput(ClipboardText())) return;
        event.Skip();
    });
    // Text also arrives without a key or a clipboard paste (the primary
    // selection's middle-button paste, a drop): the text is checked after any
    // change, and a refused one goes back to the last text it could keep,
    // which is noted whenever the control idles or is entered.
    auto kept = std::make_shared<wxString>(edit.GetValue());
    auto note = [&edit, kept](wxEvent& event) {
        if (const wxString now = edit.GetValue(); now != *kept && HoldsPlanText(now)) *kept = now;
        event.Skip();
    };
    edit.Bind(wxEVT_UPDATE_UI, note);
    edit.Bind(wxEVT_SET_FOCUS, note);
    edit.Bind(wxEVT_MIDDLE_DOWN, note);
    edit.Bind(wxEVT_TEXT, [&edit, kept](wxCommandEvent& event) {
        const wxString now = edit.GetValue();
        if (HoldsPlanText(now)) {
            *kept = now;
            event.Skip();
            return;
        }
        const long caret = std::min(edit.GetInsertionPoint(), static_cast<long>(kept->length()));
        edit.ChangeValue(*kept);
        edit.SetInsertionPoint(caret);
        RefusePlanTextInput(now);
    });
}
