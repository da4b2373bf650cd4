#pragma once
// "Select System Settings": the system configuration's port, USB, line
// frequency, velocity curve, folders (each with Browse) and plan printout.
// Save stores and writes SYSTEM.CNF and stays open; OK stores and takes a
// changed folder into use; Cancel keeps what Save already stored.

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "tickwell/app/setup/SysSetupForm.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

class CSysSetup : public wxDialog {
public:
    enum : int {
        IDC_SHOT_PATH = 1000,
        IDC_SETUP_PATH = 1001,
        IDC_COM_PORT = 1020,
        IDC_BROWSE_SHOTS = 1024,
        IDC_BROWSE_SETUP = 1025,
        IDC_PLOT_VELOCITY = 1026,
        IDC_CYCLES = 1027,
        IDC_SAVE = 1034,
        IDC_PRINT_PLAN = 1071,
        IDC_ENABLE_USB = 1075,
    };

    // The dialog edits g_systemConfig.
    explicit CSysSetup(wxWindow* parent);

private:
    SysSetupForm ReadFields() const;
    void OnBrowse(wxTextCtrl* field, const char* title);
    // True, after the message and with the field focused, when a folder is
    // longer than SYSTEM.CNF keeps.
    bool RefuseLongFolder(const SysSetupForm& form);
    void OnSave(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    std::vector<std::string> devices_;  // the serial devices the port list shows, by number
    std::string openedShotFolder_;
    std::string openedSetupFolder_;
    wxChoice* port_;
    wxChoice* cycles_;
    wxCheckBox* plotVelocity_;
    wxTextCtrl* shotFolder_;
    wxTextCtrl* setupFolder_;
    wxCheckBox* printPlan_;
    wxCheckBox* usb_;
};
