#pragma once
// File names between the system, which knows a name as bytes, and the
// toolkit's text. A name copied from older media may hold bytes that are not
// UTF-8: it is opened by its own bytes and shown (and written into reports)
// as UTF-8 text.

#include <wx/string.h>

#include <string>

namespace platform {

// The name as the toolkit's text. Bytes that are not UTF-8 become characters
// of a private range, as the toolkit's own file dialogs give them, so that
// PathFromWx gives the same bytes back.
wxString PathToWx(const std::string& path);
// The bytes of a name that the toolkit or PathToWx gave.
std::string PathFromWx(const wxString& path);
// The name for the eye (window titles, tab labels, questions): the one name
// conversion, NameForDisplay, so stray bytes read as their 8-bit characters
// and TAB or CR show as their marks instead of breaking the line.
wxString PathForDisplay(const std::string& path);
// The name in a label that takes "&" as its mnemonic mark (menu items, static
// labels): PathForDisplay with each "&" doubled, so it shows as itself.
wxString NameForLabel(const std::string& name);

}  // namespace platform
