/*
 * Connects the main frame's test-plan menu items to the plan routines, and supplies the wxWidgets
 * windows behind two interfaces. WxPlanChooser runs CPlansel for the plan-file routines, and
 * WxWizardPages runs one setup dialog per wizard page for RunPlanWizardPages. BindPlanCommands
 * installs the chooser first and then binds each menu id, so every command's selection dialog is a
 * real window. The commands share g_testPlan, g_planPath and the plan list, and they call
 * FreePlanList whenever a saved plan or a changed folder would make that list stale.
 */
#include "tickwell/app/plans/PlanCommands.h"

#include <utility>

#include "ostaline/colorsetup/dlgColorSetup.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/plans/CPlansel.h"
#include "tickwell/app/plans/CShotDescrip.h"
#include "tickwell/app/plans/PlanFiles.h"
#include "tickwell/app/plans/PlanSelection.h"
#include "tickwell/app/plans/PlanWizard.h"
#include "tickwell/app/plans/ShotDescription.h"
#include "tickwell/app/plansetup/PlanSetupDialogs.h"
#include "tickwell/app/shell/CTimerApp.h"
#include "tickwell/app/plansetup/PlanSetupCommands.h"
#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/graph/twGraphPalette.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// Parented to the current top window, because the plan routines that call it have no frame.
class WxPlanChooser : public PlanChooser {
public:
    bool RunPlanSelection(PlanSelection& selection) override {
        CPlansel dialog(wxTheApp->GetTopWindow(), selection);
        return dialog.ShowModal() == wxID_OK;
    }
};

// Has static lifetime, because SetPlanDialogs keeps only the pointer.
WxPlanChooser g_wxPlanChooser;

// A page with Back: the dialog made from the arguments, run modally.
template <class Dialog, class... Args>
WizardPageResult RunPageDialog(Args&&... args) {
    Dialog dialog(std::forward<Args>(args)...);
    if (dialog.ShowModal() != wxID_OK) return WizardPageResult::Cancel;
    // Back is read only after OK, so a cancelled page never counts as Back.
    return dialog.Back() ? WizardPageResult::Back : WizardPageResult::Ok;
}

// For pages whose dialogs have no Back button.
WizardPageResult ResultWithoutBack(int modalResult) {
    return modalResult == wxID_OK ? WizardPageResult::Ok : WizardPageResult::Cancel;
}

class WxWizardPages : public WizardPages {
public:
    explicit WxWizardPages(CTimerMainFrame& frame) : frame_(frame) {}

    // Each open/close pair of pages shares one dialog class, and a bool argument selects the
    // record. The trailing true tells each dialog it is running inside the wizard.
    WizardPageResult RunPage(int page, TestPlanRecord& plan) override {
        wxWindow* parent = &frame_;
        switch (page) {
            case kWizardDescription: {
                CShotDescrip dialog(parent, plan);
                return ResultWithoutBack(dialog.ShowModal());
            }
            case kWizardContactOpen:
            case kWizardContactClose:
                return RunPageDialog<CCtAnalysis>(parent, plan, page == kWizardContactOpen, true);
            case kWizardLiveTime: return RunPageDialog<dlgLiveTime>(parent, plan, true);
            case kWizardDeadTime: return RunPageDialog<dlgDeadTime>(parent, plan, true);
            case kWizardTravelLimitOpen:
            case kWizardTravelLimitClose: {
                bool back = false;
                // The limits dialog reports Back through the pointer. Which travel record it edits
                // follows g_limitSetupOpen, which RunPlanWizardPages sets before calling this.
                if (LimitSetupLauncher(parent, plan, true, &back) != wxID_OK) return WizardPageResult::Cancel;
                return back ? WizardPageResult::Back : WizardPageResult::Ok;
            }
            case kWizardPointsOpen:
            case kWizardPointsClose:
                return RunPageDialog<CPtSetup>(parent, plan, page == kWizardPointsOpen, true);
            case kWizardManualOverride: return RunPageDialog<CManOver>(parent, plan, true);
            case kWizardRotaryEncoder: return RunPageDialog<CRotaryEncoderDlg>(parent, plan, true);
            case kWizardColors:
                return RunTimerColorSetup(parent, plan) ? WizardPageResult::Ok : WizardPageResult::Cancel;
            case kWizardChannelDisplay: return RunPageDialog<CGraphSetup>(parent, plan, true);
            // An unknown page number cancels, which ends the wizard walk.
            default: return WizardPageResult::Cancel;
        }
    }

    WizardPageResult RunUnitPage(int& unit) override {
        CUnitDlg dialog(&frame_, unit, true);
        if (dialog.ShowModal() != wxID_OK) return WizardPageResult::Cancel;
        // The chosen unit is copied out only after OK; on Cancel the caller's value stays as it
        // was.
        unit = dialog.Unit();
        return dialog.Back() ? WizardPageResult::Back : WizardPageResult::Ok;
    }

    void RefreshView() override { frame_.RefreshActiveView(); }

private:
    CTimerMainFrame& frame_;
};

CTimerApp& App() { return *GetTimerApp(); }

// With a document open, the shot keeps its flags and, when the user wants,
// its description; without one the plan opens as a plan document.
void UseTestPlan(CTimerMainFrame& frame) {
    // The snapshot, flags and description are taken first, because SelectAndLoadPlan overwrites
    // current with the loaded plan.
    TestPlanRecord& current = *frame.GetCurrentPlan();
    const TestPlanRecord before = current;
    const std::uint8_t flags = current.rateFlags;
    const ShotDescriptionTexts description = ReadShotDescription(current);
    if (!SelectAndLoadPlan(current)) return;
    // Without an open document there is no shot to keep anything for.
    if (!frame.GetActiveTimerDoc()) {
        App().OpenPlanDocument(g_planPath);
        return;
    }
    // The loaded plan's rate flags are replaced by those the shot already had.
    current.rateFlags = flags;
    if (QuestionBox(platform::MsgButtons::YesNo, platform::MsgIcon::Question, "Keep existing shot description?") ==
        platform::MsgAnswer::Yes) {
        WriteShotDescription(current, description);
    }
    // The document is fetched again rather than reusing the earlier check, and it gets the
    // pre-load snapshot so the edit can be recorded against it.
    if (CTimerDoc* document = frame.GetActiveTimerDoc()) document->NotePlanEdit(before);
    frame.RefreshActiveView();
}

void CreateTestPlan(CTimerMainFrame& frame) {
    // The wizard edits g_testPlan in place, and SavePlanAs writes g_testPlan.
    if (!frame.RunPlanWizard(g_testPlan)) return;
    // The wizard's plan lives nowhere else: a cancelled or refused name is
    // asked about before the plan is dropped.
    while (!SavePlanAs()) {
        if (QuestionBox(platform::MsgAnswer::Yes, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                        "The new test plan is not saved. Discard it?") == platform::MsgAnswer::Yes) {
            return;
        }
    }
    App().OpenPlanDocument(g_planPath);
}

// The plan is edited in the plan document opened for it, so that its window
// shows every page's changes; what is saved is that document's plan.
void ModifyTestPlan(CTimerMainFrame& frame) {
    // Loads into g_testPlan; the document opened next is where the editing happens.
    if (!SelectAndLoadPlan(g_testPlan)) return;
    App().OpenPlanDocument(g_planPath);
    // Read after OpenPlanDocument, so this is the new document's plan rather than g_testPlan.
    TestPlanRecord& plan = *frame.GetCurrentPlan();
    const TestPlanRecord before = plan;
    // The result is ignored: pages finished before a Cancel keep their changes, and the save
    // question still follows.
    frame.RunPlanWizard(plan);
    CTimerDoc* document = frame.GetActiveTimerDoc();
    // Kept in the plan window when not saved now: Close and Exit ask.
    if (document) document->NotePlanEdit(before);
    using platform::MsgAnswer;
    using platform::MsgButtons;
    using platform::MsgIcon;
    // Both No and Cancel leave the edits only in the open document.
    if (QuestionBox(MsgButtons::YesNoCancel, MsgIcon::Question, "Save Test Plan ?") != MsgAnswer::Yes) return;
    const MsgAnswer update = QuestionBox(MsgButtons::YesNoCancel, MsgIcon::Question, "Update Existing Plan ?");
    // SavePlan and SavePlanAs write g_testPlan, so the edited plan is copied there first.
    g_testPlan = plan;
    if (update == MsgAnswer::Yes) {
        // The document's own path is preferred over g_planPath. The document counts as unmodified
        // only if that write succeeded.
        if (SavePlan(document ? std::string(document->records.planPath) : g_planPath) && document) {
            document->Modify(false);
        }
        // The listed rows show each plan's text fields, so the list is dropped to be read again.
        FreePlanList();
    } else if (update == MsgAnswer::No) {
        SavePlanAs();
    }
}

void SaveTestPlan(CTimerMainFrame& frame) {
    CTimerDoc* document = frame.GetActiveTimerDoc();
    // The active document's plan is saved, whichever document was drawn last.
    g_testPlan = *frame.GetCurrentPlan();
    // A plan that does not belong to a plan document has no file of its own, so a name is asked
    // for.
    if (!document || document->Kind() != tickwell::DocKind::Plan) {
        SavePlanAs();
        return;
    }
    if (!SavePlan(document->records.planPath)) return;
    // Dropping the list makes the next dialog show the saved plan's new texts.
    FreePlanList();
    document->Modify(false);
}

// "Select TestPlan Folder": the folder is used until the program ends
// (SYSTEM.CNF keeps its own).
void ChoosePlanFolder() {
    std::string chosen;
    if (!SelectFolder("Select TestPlan Folder", ConfiguredSetupFolder(), chosen)) return;
    if (RefuseConfigFolder("setup", chosen)) return;
    // CopyField is given the buffer size, so a long path cannot overrun g_setupFolder.
    CopyField(g_setupFolder, chosen.c_str(), sizeof g_setupFolder);
    // The cached list belongs to the old folder.
    FreePlanList();
}

}  // namespace

bool RunTimerColorSetup(wxWindow* parent, TestPlanRecord& plan) {
    // The stored palette or custom colour, as the graph draws it.
    auto lookup = [](const TestPlanRecord& p, int code) { return GetTraceColor(p, code, kTraceColour); };
    // The lookup gives each channel the colour it starts with, taken from the plan being edited.
    dlgColorSetup dialog(parent, &plan, TickwellColorLayout(), lookup);
    return dialog.ShowModal() == wxID_OK;
}

int CTimerMainFrame::RunPlanWizard(TestPlanRecord& plan) {
    WxWizardPages pages(*this);
    // Each run gets fresh pages bound to this frame; the page dialogs are parented to it.
    return RunPlanWizardPages(plan, pages);
}

void BindPlanCommands(CTimerMainFrame& frame) {
    // Installed before any command can open a selection; until then, PlanDialogs would cancel
    // every selection.
    SetPlanDialogs(&g_wxPlanChooser);
    // Each handler captures the frame by reference; this is safe because the bindings belong to
    // that same frame.
    auto on = [&frame](int id, auto run) {
        frame.Bind(wxEVT_MENU, [&frame, run](wxCommandEvent&) { run(frame); }, id);
    };
    on(ID_USE_TEST_PLAN, UseTestPlan);
    on(ID_CREATE_TEST_PLAN, CreateTestPlan);
    on(ID_MODIFY_TEST_PLAN, ModifyTestPlan);
    on(ID_SAVE_TEST_PLAN, SaveTestPlan);
    on(ID_COPY_TEST_PLAN, [](CTimerMainFrame&) { CopyTestPlans(); });
    on(ID_COPY_PLAN_FROM_FLOPPY, [](CTimerMainFrame&) { CopyTestPlansFromFolder(); });
    on(ID_DELETE_TEST_PLAN, [](CTimerMainFrame&) { DeleteTestPlans(); });
    on(ID_SET_PLAN_FOLDER, [](CTimerMainFrame&) { ChoosePlanFolder(); });
    on(ID_GRAPH_COLOR, [](CTimerMainFrame& f) {
        // EditCurrentPlan receives whether the colour dialog ended with OK.
        EditCurrentPlan(f, [&f](TestPlanRecord& plan) { return RunTimerColorSetup(&f, plan) != 0; });
    });
}
