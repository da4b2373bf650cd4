#pragma once
// Edit controls of plan texts: a character the plan cannot keep in
// Windows-1252 is refused where it is typed or pasted, with a message.

#include <wx/string.h>

class wxTextCtrl;

// True, after the message, when text holds a character a plan text cannot keep.
bool RefusePlanTextInput(const wxString& text);
// The text of the clipboard, as a paste would insert it.
wxString ClipboardText();
// Refuses such characters typed or pasted into edit.
void KeepPlanTextInput(wxTextCtrl& edit);
