#pragma once
// Edit controls of plan texts: a character the plan cannot keep in
// Windows-1252 is refused where it is typed or pasted, or by whatever else
// changed the text, with a message.

#include <wx/string.h>

class wxTextCtrl;

// True, after the message, when text holds a character a plan text cannot keep.
bool RefusePlanTextInput(const wxString& text);
// The text of the clipboard, as a paste would insert it.
wxString ClipboardText();
// Whether a plan text can keep every character of text.
bool HoldsPlanText(const wxString& text);
// Refuses such characters typed or pasted into edit, and puts back the text
// before any other change that brought one.
void KeepPlanTextInput(wxTextCtrl& edit);
