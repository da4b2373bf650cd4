#pragma once
// The Application Setup dialog: window and overlay colours, the report font,
// the report logo file, the automatic exports, the graph pages to print and
// printing in colour. OK applies the choices for this run; Save writes them to
// the profile and leaves the dialog open.

#include <wx/dialog.h>

#include "tickwell/app/settings/DisplaySettings.h"

class wxCheckBox;
class wxColourPickerCtrl;
class wxComboBox;
class wxTextCtrl;

class CAppSetup : public wxDialog {
public:
    enum ControlId {
        IDC_BROWSE = 3,
        IDC_SAVE = 1024,
        IDC_FONT = 1108,
        IDC_LOGO_FILE = 1117,
        IDC_EXPORT_PDF = 1118,
        IDC_EXPORT_XML = 1119,
        IDC_EXPORT_EXCEL = 1120,
        IDC_PRINT_PAGE1 = 1121,  // to 1126 for page 6
        IDC_FOREGROUND = 1127,
        IDC_BACKGROUND = 1128,
        IDC_SHOT1 = 1129,
        IDC_SHOT2 = 1130,
        IDC_OVERLAY_BACKGROUND = 1131,
        IDC_PRINT_IN_COLOR = 1132,
    };

    explicit CAppSetup(wxWindow* parent = nullptr);

    // The choices as the controls hold them.
    AppSetupChoices GetChoices() const;

private:
    void SetChoices(const AppSetupChoices& choices);
    void FillFontCombo();
    void OnOK(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);

    wxColourPickerCtrl* colours_[5] = {};
    wxComboBox* font_ = nullptr;
    wxTextCtrl* logo_ = nullptr;
    wxCheckBox* exports_[3] = {};
    wxCheckBox* pages_[kPrintedGraphPages] = {};
    wxCheckBox* printInColor_ = nullptr;
};
