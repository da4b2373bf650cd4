#include "tickwell/app/plansetup/PlanSetupCommands.h"

#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/plansetup/PlanSetupDialogs.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// Runs a plan dialog made on the current plan. Nothing reaches a file: a plan
// edited this way is saved with the plan or with the shot.
template <class Dialog, class... Args>
void RunPlanDialog(CTimerMainFrame& frame, Args... args) {
    Dialog dialog(&frame, *frame.GetCurrentPlan(), args...);
    if (dialog.ShowModal() == wxID_OK) frame.RefreshActiveView();
}

void ToggleResistorFlag(CTimerMainFrame& frame) {
    TestPlanRecord& plan = *frame.GetCurrentPlan();
    CResDlg dialog(&frame, ResistorChoiceOf(plan.rateFlags));
    if (dialog.ShowModal() != wxID_OK) return;
    plan.rateFlags = ApplyResistorChoice(plan.rateFlags, dialog.Choice());
    frame.GetCurrentShotState()->resistorFlag = ResistorFlagOf(dialog.Choice());
    frame.RefreshActiveView();
}

void RunLimitSetup(CTimerMainFrame& frame, bool open) {
    g_limitSetupOpen = open ? 1 : 0;
    if (LimitSetupLauncher(&frame, *frame.GetCurrentPlan(), false) == wxID_OK) frame.RefreshActiveView();
}

}  // namespace

void BindPlanSetupCommands(CTimerMainFrame& frame) {
    auto on = [&frame](int id, auto run) {
        frame.Bind(wxEVT_MENU, [&frame, run](wxCommandEvent&) { run(frame); }, id);
    };
    on(ID_CONTACT_OPEN, [](CTimerMainFrame& f) { RunPlanDialog<CCtAnalysis>(f, true, false); });
    on(ID_CONTACT_CLOSE, [](CTimerMainFrame& f) { RunPlanDialog<CCtAnalysis>(f, false, false); });
    on(ID_LIVE_TIME, [](CTimerMainFrame& f) { RunPlanDialog<dlgLiveTime>(f, false); });
    on(ID_DEAD_TIME, [](CTimerMainFrame& f) { RunPlanDialog<dlgDeadTime>(f, false); });
    on(ID_CONTACT_THRESHOLD, [](CTimerMainFrame& f) { RunPlanDialog<CThresholdDlg>(f); });
    on(ID_CHANNEL_DISPLAY, [](CTimerMainFrame& f) { RunPlanDialog<CGraphSetup>(f, false); });
    on(ID_TRAVEL_LIMIT_OPEN, [](CTimerMainFrame& f) { RunLimitSetup(f, true); });
    on(ID_TRAVEL_LIMIT_CLOSE, [](CTimerMainFrame& f) { RunLimitSetup(f, false); });
    on(ID_ANALYSIS_POINT_OPEN, [](CTimerMainFrame& f) { RunPlanDialog<CPtSetup>(f, true, false); });
    on(ID_ANALYSIS_POINT_CLOSE, [](CTimerMainFrame& f) { RunPlanDialog<CPtSetup>(f, false, false); });
    on(ID_MANUAL_OVERRIDE, [](CTimerMainFrame& f) { RunPlanDialog<CManOver>(f, false); });
    on(ID_ROTARY_ENCODER, [](CTimerMainFrame& f) { RunPlanDialog<CRotaryEncoderDlg>(f, false); });
    on(ID_TOGGLE_RESISTOR_FLAG, ToggleResistorFlag);
}
