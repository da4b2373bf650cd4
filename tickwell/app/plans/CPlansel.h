#pragma once
// "Test Plan Selection": the plans of the setup folder with their
// manufacturer, model and first comment; several rows can be chosen. OK (or
// a double click) checks the rows against the mode (PlanSelection does the
// work).

#include <wx/dialog.h>

class PlanSelection;
class wxListCtrl;
class wxStaticText;

class CPlansel : public wxDialog {
public:
    enum ControlId : int {
        IDC_FOLDER = 1050,
        IDC_COUNT = 1054,
        IDC_HINT = 1076,
        IDC_LIST = 1097,
        IDC_PRINT = 1098,
        IDC_PATH = 1107,
    };

    CPlansel(wxWindow* parent, PlanSelection& selection);

    wxListCtrl* List() const { return list_; }

private:
    void FillList();
    void ShowFolderAndCount();
    void OnPrint(wxCommandEvent& event);
    void OnPath(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    PlanSelection& selection_;
    wxListCtrl* list_ = nullptr;
    wxStaticText* folder_ = nullptr;
    wxStaticText* count_ = nullptr;
};
