#pragma once
// The two lists of the timer's memory: "Timer Test Record Directory"
// (CShotDir, the shots to download) and "Test Plan Directory" (CTestPlanDir,
// the plan slots to read or write). ShotDirectoryChoice and
// PlanDirectoryChoice do the work.

#include <wx/dialog.h>

#include "tickwell/app/retrieval/ShotRetrieval.h"

class wxListBox;
class wxTextCtrl;

class CShotDir : public wxDialog {
public:
    enum ControlId : int { IDC_PREFIX = 1000, IDC_TOGGLE_ALL = 1024, IDC_LIST = 1028 };

    CShotDir(wxWindow* parent, ShotDirectoryChoice& choice);
    wxListBox* List() const { return list_; }

private:
    void OnOK(wxCommandEvent& event);

    ShotDirectoryChoice& choice_;
    wxListBox* list_ = nullptr;
    wxTextCtrl* prefix_ = nullptr;
};

class CTestPlanDir : public wxDialog {
public:
    enum ControlId : int { IDC_PREFIX = 1000, IDC_TOGGLE_ALL = 1024, IDC_LIST = 1028 };

    CTestPlanDir(wxWindow* parent, PlanDirectoryChoice& choice);
    wxListBox* List() const { return list_; }

private:
    void OnOK(wxCommandEvent& event);

    PlanDirectoryChoice& choice_;
    wxListBox* list_ = nullptr;
    wxTextCtrl* prefix_ = nullptr;
};
