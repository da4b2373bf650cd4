/*
 * Shows an open chooser that takes several existing files, with a wildcard whose patterns match
 * names in either case; returns the chosen paths, or none on cancel.
 */
#include "framework/dialogs/hcChooseFiles.h"

#include <wx/filedlg.h>

#include "platform/uiservices/chooser_paths.h"
#include "platform/uiservices/chooser_wildcard.h"

std::vector<std::string> ChooseFilesToOpen(wxWindow* parent, const std::string& wildcard) {
    wxFileDialog chooser(parent, "Open", wxString(), wxString(), wxString::FromUTF8(platform::CaseBlindWildcard(wildcard)),
                         wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK) return {};
    return platform::ChosenPaths(chooser);
}
