#pragma once
// "Select Test Record": the shots of the shot-file list with their header
// data, sortable, searchable and printable; OK checks the chosen rows
// against the operation (ShotSelection does the work).

#include <wx/dialog.h>

class ShotSelection;
class wxListCtrl;
class wxStaticText;
class wxTextCtrl;
class wxRadioButton;

class CShotSel : public wxDialog {
public:
    enum ControlId : int {
        IDC_SEARCH = 1000,
        IDC_FOLDER = 1050,
        IDC_COUNT = 1054,
        IDC_SORT_DATE = 1080,
        IDC_SORT_MFR = 1081,
        IDC_SORT_STATION = 1082,
        IDC_LIST = 1097,
        IDC_PRINT = 1098,
        IDC_PATH = 1106,
    };

    CShotSel(wxWindow* parent, ShotSelection& selection);

    wxListCtrl* List() const { return list_; }

private:
    void FillList();
    void ShowFolderAndCount();
    void OnSort(wxCommandEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnPath(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    ShotSelection& selection_;
    wxListCtrl* list_ = nullptr;
    wxStaticText* folder_ = nullptr;
    wxStaticText* count_ = nullptr;
    wxTextCtrl* search_ = nullptr;
};
