/*
 * Builds the plan setup dialogs that are not plain field models, and the entry points that run
 * them. DialogButtons and LayOut give the resistor and unit dialogs one layout: the radio group
 * sits above OK and Cancel, with Back first on a wizard page. LimitSetupLauncher sets the global
 * unit system before the limit dialog opens. RunPanelButtonDialog maps the results panel's buttons
 * to the analysis point or override dialogs.
 */
#include "tickwell/app/plansetup/PlanSetupDialogs.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// The standard row of OK and Cancel, with Back first on a wizard page.
wxSizer* DialogButtons(wxDialog& dialog, bool back) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Back gets kBackId so handlers and models can tell it from OK and Cancel.
    if (back) buttons->Add(new wxButton(&dialog, FieldDialogModel::kBackId, "Back"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"));
    return buttons;
}

void LayOut(wxDialog& dialog, wxWindow* group, wxSizer* buttons) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(group, 0, wxEXPAND | wxALL, 8);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    // Sizes the dialog to fit its group and buttons.
    dialog.SetSizerAndFit(column);
}

}  // namespace

void CLimitSetup::OnFieldButton(int buttonId) {
    PlusMinusDlg plusMinus(this, std::string(LimitSetupModel::PlusMinusTitle(buttonId)));
    // Cancel leaves the limits as they were.
    if (plusMinus.ShowModal() != wxID_OK) return;
    PlusMinusModel& values = plusMinus.GetModel();
    model_.ApplyPlusMinus(buttonId, values.Expected(), values.Plus(), values.Minus());
}

int LimitSetupLauncher(wxWindow* parent, TestPlanRecord& plan, bool wizard, bool* outBack) {
    // The unit texts and the display factor follow the plan being edited.
    g_testPlan.unitSystem = plan.unitSystem;
    SetUnits();
    CLimitSetup dialog(parent, plan, g_limitSetupOpen != 0, wizard);
    const int result = dialog.ShowModal();
    // Read after ShowModal returns, once the dialog has ended.
    if (outBack) *outBack = dialog.Back();
    return result;
}

bool RunPanelButtonDialog(wxWindow* parent, int buttonId, TestPlanRecord& plan, bool startsClosed) {
    switch (buttonId) {
        // startsClosed goes in as the open argument, so true opens the same record as 201.
        case 200: return CPtSetup(parent, plan, startsClosed, false).ShowModal() == wxID_OK;
        case 201: return CPtSetup(parent, plan, true, false).ShowModal() == wxID_OK;
        case 202: return CPtSetup(parent, plan, false, false).ShowModal() == wxID_OK;
        case 203: return CManOver(parent, plan, false).ShowModal() == wxID_OK;
        // Unknown ids open nothing and report no OK.
        default: return false;
    }
}

CResDlg::CResDlg(wxWindow* parent, ResistorChoice choice) : wxDialog(parent, wxID_ANY, "Toggle Resistor") {
    // The group's fifth button, "20 - 200 OHMS", is never offered.
    const wxString texts[] = {"> 2000 OHMS", "1000-2000 OHMS", "< 1000 OHMS", "No Resistor"};
    choices_ = new wxRadioBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 4, texts, 1);
    // The enum's values 0-3 are the radio indices in the order of texts, so each choice selects
    // its own button.
    choices_->SetSelection(choice);
    LayOut(*this, choices_, DialogButtons(*this, false));
}

ResistorChoice CResDlg::Choice() const { return static_cast<ResistorChoice>(choices_->GetSelection()); }

CUnitDlg::CUnitDlg(wxWindow* parent, int unit, bool wizard) : wxDialog(parent, wxID_ANY, "Select Unit") {
    const wxString texts[] = {"English", "Metric", "Degrees"};
    units_ = new wxRadioBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 3, texts, 1);
    // A unit outside 0-2 shows English.
    units_->SetSelection(unit >= 0 && unit <= 2 ? unit : 0);
    LayOut(*this, units_, DialogButtons(*this, wizard));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        back_ = true;
        // Back ends the dialog with OK, so a caller can tell Back from OK only through Back().
        EndModal(wxID_OK);
    }, FieldDialogModel::kBackId);
}

int CUnitDlg::Unit() const { return units_->GetSelection(); }
