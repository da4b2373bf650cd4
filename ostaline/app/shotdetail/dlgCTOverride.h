#pragma once
// "Contact Override": for one contact at a time, the calculated times of each
// operation and the wipe beside override values with enable check boxes. The
// caller sets plan (a copy), results, record, time and travel, runs the dialog
// modally, and on wxID_OK copies the plan back and analyses the shot again
// (ApplyContactOverrides).

#include <wx/dialog.h>

#include "ostaline/app/shotdetail/ostaContactOverrideEdit.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

class dlgCTOverride : public wxDialog, public ostaContactOverrideEdit {
public:
    explicit dlgCTOverride(wxWindow* parent = nullptr);

    // The members into the controls, and back; reading stops with a message
    // at the first field that holds no number (false then).
    void PutMembers();
    bool ReadMembers();

    // The controls of one operation's rows, and the wipe row.
    struct OperationControls {
        wxStaticText* label = nullptr;
        wxStaticText* contactCalc = nullptr;
        wxTextCtrl* contactValue = nullptr;
        wxCheckBox* contactOn = nullptr;
        wxStaticText* resistorCalc = nullptr;
        wxTextCtrl* resistorValue = nullptr;
        wxCheckBox* resistorOn = nullptr;
    };
    OperationControls operations[3];
    wxStaticText* wipeCalcText = nullptr;
    wxTextCtrl* wipeValueEdit = nullptr;
    wxCheckBox* wipeOnBox = nullptr;
    wxChoice* contactList = nullptr;
    wxStaticText* timeLabel = nullptr;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSelchangeContact(wxCommandEvent& event);
    void OnEnable(EnableBox box);
    void OnOK(wxCommandEvent& event);
};
