#pragma once
// The Shot Description dialog: the nine description texts of a test plan.
// It has no default button; Enter moves to the next field (from the last back
// to the first). Its OK button (1046) writes the texts into the plan.

#include <wx/dialog.h>

#include <array>

#include "tickwell/app/plans/ShotDescription.h"

class wxTextCtrl;

class CShotDescrip : public wxDialog {
public:
    static constexpr int IDC_OK = 1046;

    CShotDescrip(wxWindow* parent, TestPlanRecord& plan);

private:
    void OnEnter(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    TestPlanRecord& plan_;
    std::array<wxTextCtrl*, kShotDescriptionFieldCount> edits_{};
};
