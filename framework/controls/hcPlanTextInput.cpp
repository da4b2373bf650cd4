#include "framework/controls/hcPlanTextInput.h"

#include <wx/clipbrd.h>
#include <wx/textctrl.h>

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
}
