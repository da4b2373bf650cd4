#pragma once
// For tests: text put into an edit field by the toolkit's own editing, as a
// drop or an input method puts it, so that neither a key nor a paste event
// comes before the change.

#include <wx/string.h>
#include <wx/textctrl.h>

namespace testsupport {

// Inserts the text at the field's cursor and puts the cursor after it; false when the field is neither a
// one-line entry nor a text view.
bool InsertAsTheToolkitDoes(wxTextCtrl& field, const wxString& text);

}  // namespace testsupport
