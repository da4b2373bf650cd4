/*
 * Converts file names between their system bytes and the toolkit's text through one UTF-8
 * conversion that keeps stray bytes reversible, and builds display and label text from
 * NameForDisplay.
 */
#include "platform/text/file_name_text.h"

#include <wx/strconv.h>

#include "platform/text/cp1252.h"

namespace platform {

namespace {

// The conversion the toolkit uses for file names in a UTF-8 system.
wxMBConv& FileNameConversion() {
    // A function-local static, built on first use, so both directions share the same conversion
    // and its mapping of bytes that are not UTF-8.
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

}  // namespace

wxString PathToWx(const std::string& path) { return wxString(path.data(), FileNameConversion(), path.size()); }

std::string PathFromWx(const wxString& path) {
    const wxCharBuffer bytes = path.mb_str(FileNameConversion());
    return std::string(bytes.data(), bytes.length());
}

wxString PathForDisplay(const std::string& path) { return wxString::FromUTF8(NameForDisplay(path)); }

wxString NameForLabel(const std::string& name) {
    wxString label = PathForDisplay(name);
    label.Replace("&", "&&");
    return label;
}

}  // namespace platform
