/*
 * Binds each plan setup menu command of the main frame to a handler that edits the current plan
 * through EditCurrentPlan. The handler runs a dialog, or the resistor choice, on that plan. Only
 * when the handler reports OK does EditCurrentPlan hand the plan as it was before to the active
 * document and refresh the view.
 */
#include "tickwell/app/plansetup/PlanSetupCommands.h"

#include <functional>

#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/plansetup/PlanSetupDialogs.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

template <class Dialog, class... Args>
void RunPlanDialog(CTimerMainFrame& frame, Args... args) {
    EditCurrentPlan(frame, [&](TestPlanRecord& plan) {
        Dialog dialog(&frame, plan, args...);
        return dialog.ShowModal() == wxID_OK;
    });
}

void ToggleResistorFlag(CTimerMainFrame& frame) {
    EditCurrentPlan(frame, [&](TestPlanRecord& plan) {
        CResDlg dialog(&frame, ResistorChoiceOf(plan.rateFlags));
        // Cancel leaves both the plan's rate flags and the shot state as they were.
        if (dialog.ShowModal() != wxID_OK) return false;
        plan.rateFlags = ApplyResistorChoice(plan.rateFlags, dialog.Choice());
        frame.GetCurrentShotState()->resistorFlag = ResistorFlagOf(dialog.Choice());
        return true;
    });
}

void RunLimitSetup(CTimerMainFrame& frame, bool open) {
    // Set before launching, because LimitSetupLauncher reads this global to choose the open or the
    // close record.
    g_limitSetupOpen = open ? 1 : 0;
    EditCurrentPlan(frame,
                    [&](TestPlanRecord& plan) { return LimitSetupLauncher(&frame, plan, false) == wxID_OK; });
}

}  // namespace

void EditCurrentPlan(CTimerMainFrame& frame, const std::function<bool(TestPlanRecord&)>& edit) {
    TestPlanRecord& plan = *frame.GetCurrentPlan();
    // A copy taken before the edit, so the document can compare it with the result.
    const TestPlanRecord before = plan;
    if (!edit(plan)) return;
    // Without an active document nothing is noted, but the view is still refreshed.
    if (CTimerDoc* document = frame.GetActiveTimerDoc()) document->NotePlanEdit(before);
    frame.RefreshActiveView();
}

void BindPlanSetupCommands(CTimerMainFrame& frame) {
    auto on = [&frame](int id, auto run) {
        // Each handler keeps its own copy of run and reaches the frame by reference.
        frame.Bind(wxEVT_MENU, [&frame, run](wxCommandEvent&) { run(frame); }, id);
    };
    // true selects the open record; the trailing false keeps Back hidden.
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
