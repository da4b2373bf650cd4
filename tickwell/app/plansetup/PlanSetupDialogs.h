#pragma once
// The plan setup dialogs: each a window over its model. Those that serve as
// wizard pages show Back when made with wizard true; Back() tells whether the
// user left with it.

#include <utility>

#include "tickwell/app/plansetup/CFieldDialog.h"
#include "tickwell/app/plansetup/ContactLimitModels.h"
#include "tickwell/app/plansetup/ContactOverrideModel.h"
#include "tickwell/app/plansetup/GraphSetupModel.h"
#include "tickwell/app/plansetup/ResistorChoice.h"
#include "tickwell/app/plansetup/TravelLimitModels.h"
#include "tickwell/app/plansetup/TravelPointModels.h"

class wxRadioBox;

template <class Model>
class CModelDialog : public CFieldDialog {
public:
    template <class... Args>
    explicit CModelDialog(wxWindow* parent, Args&&... args) : model_(std::forward<Args>(args)...) {
        Build(parent, model_);
    }
    bool Back() const { return model_.back; }
    Model& GetModel() { return model_; }

protected:
    Model model_;
};

// (parent, plan, open, wizard)
class CCtAnalysis : public CModelDialog<ContactAnalysisModel> {
    using CModelDialog::CModelDialog;
};
// (parent, plan, wizard)
class dlgLiveTime : public CModelDialog<LiveTimeModel> {
    using CModelDialog::CModelDialog;
};
class dlgDeadTime : public CModelDialog<DeadTimeModel> {
    using CModelDialog::CModelDialog;
};
// (parent, plan)
class CThresholdDlg : public CModelDialog<ThresholdModel> {
    using CModelDialog::CModelDialog;
};
// (parent, plan, wizard)
class CGraphSetup : public CModelDialog<GraphSetupModel> {
    using CModelDialog::CModelDialog;
};
// (parent, plan, results, contact, cursor, shot type, display factor)
class COverride : public CModelDialog<ContactOverrideModel> {
    using CModelDialog::CModelDialog;
};
// (parent, title)
class PlusMinusDlg : public CModelDialog<PlusMinusModel> {
    using CModelDialog::CModelDialog;
};
// (parent, plan, open, wizard)
class CPtSetup : public CModelDialog<AnalysisPointModel> {
    using CModelDialog::CModelDialog;
};
// (parent, plan, wizard)
class CManOver : public CModelDialog<ManualOverrideModel> {
    using CModelDialog::CModelDialog;
};
class CRotaryEncoderDlg : public CModelDialog<RotaryEncoderModel> {
    using CModelDialog::CModelDialog;
};

// (parent, plan, open, wizard). Each row's Edit button opens PlusMinusDlg.
class CLimitSetup : public CModelDialog<LimitSetupModel> {
public:
    using CModelDialog::CModelDialog;

protected:
    void OnFieldButton(int buttonId) override;
};

// Runs CLimitSetup on the open record (g_limitSetupOpen 1) or the close
// record of plan, with the unit texts of that plan. Returns the dialog's
// result; outBack (when given) tells whether the user left with Back.
int LimitSetupLauncher(wxWindow* parent, TestPlanRecord& plan, bool wizard, bool* outBack = nullptr);

// The results panel's Edit buttons 200-203 on the document's plan copy: the
// analysis points of the operation the shot starts with (200), of the open
// (201) or close (202) record, the manual override (203). True when the
// dialog ended with OK (the caller then analyses and redraws).
bool RunPanelButtonDialog(wxWindow* parent, int buttonId, TestPlanRecord& plan, bool startsClosed);

// "Toggle Resistor": the insertion-resistor range as one radio group.
class CResDlg : public wxDialog {
public:
    CResDlg(wxWindow* parent, ResistorChoice choice);
    ResistorChoice Choice() const;

private:
    wxRadioBox* choices_;
};

// "Select Unit": English, Metric or Degrees (0, 1, 2). The caller writes the
// unit word and converts the plan.
class CUnitDlg : public wxDialog {
public:
    CUnitDlg(wxWindow* parent, int unit, bool wizard);
    int Unit() const;
    bool Back() const { return back_; }

private:
    wxRadioBox* units_;
    bool back_ = false;
};
