#pragma once
// Values between dialog members and controls: record texts (Windows-1252)
// shown as they read, and decimal numbers in edit fields written and read
// in the C locale.

#include <string>

#include <wx/string.h>

class wxTextCtrl;

wxString DialogText(const std::string& cp1252);
// As many digits as the number needs ("12.346", "0"); blank for a value
// that is no plan number (OverrideNumberText).
wxString NumberText(double value);
// The field's decimal number into value (ReadOverrideField: a blank field
// that showed a value that is no plan number keeps it); a field that holds
// no number the editors take is told why, gets the focus, and value stays: false.
bool ReadNumber(wxTextCtrl* field, double& value);
