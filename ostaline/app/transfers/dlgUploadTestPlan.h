#pragma once
// Plans sent to the instrument: dlgUploadTestPlan lets the user pick the
// instrument position the first plan goes to (a listed plan to overwrite, a
// typed number, or nothing for the next free position); ostaPlanUpload is
// the working dialog that uploads the chosen plan files to that position
// and the ones after it.

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "framework/dialogs/dlgHCWorking.h"

class CSortListCtrl;
class dlgHCOpenTest;
class ostaDevice;
class wxTextCtrl;

class dlgUploadTestPlan : public wxDialog {
public:
    static constexpr int kListId = 4338;
    static constexpr int kHintId = 4163;
    static constexpr int kRecordId = 4339;

    explicit dlgUploadTestPlan(ostaDevice& device, wxWindow* parent = nullptr);

    int record = -1;          // the chosen position after OK
    CSortListCtrl* list = nullptr;
    std::string recordText;   // the edit "Upload To Record:"

    // Reads the instrument's plan listing, then shows the dialog (not while
    // it comes up: reading pumps window events and may show other dialogs).
    // When the listing failed (and was told) the dialog does not show:
    // wxID_CANCEL.
    int ShowModal() override;
    // A click on the list: the selected row's record number into the edit.
    void OnClickList();
    // Settles the position; closes with OK when it lies within 1 - 99.
    void OnOK();
    void EndModal(int returnCode) override;

private:
    void OnInitDialog(wxInitDialogEvent& event);

    ostaDevice& device_;
    wxTextCtrl* recordEdit_ = nullptr;
    bool closed_ = false;
};

class ostaPlanUpload : public dlgHCWorking {
public:
    ostaPlanUpload(ostaDevice& device, dlgHCOpenTest& planDialog, int firstPosition, wxWindow* parent = nullptr);

    int firstPosition;
    dlgHCOpenTest* planDialog;  // its selectedPaths are uploaded

    int InitText() override;
    int DoWork() override;

private:
    ostaDevice& device_;
};
