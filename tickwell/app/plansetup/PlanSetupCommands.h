#pragma once
// The main frame's plan setup commands: each runs its dialog on the current
// plan (contact analysis, live and dead time, thresholds, channel display,
// travel limits, analysis points, manual override, rotary encoder) or
// toggles the resistor flag.

#include <functional>

#include "ostaline/records/record/TestPlanRecord.h"

class CTimerMainFrame;

void BindPlanSetupCommands(CTimerMainFrame& frame);

// Runs edit on the current plan. Nothing reaches a file: a plan edited this
// way is saved with the plan or with the shot, so an edit that ends with OK
// (edit gives true) marks the active document modified when the plan
// changed (Close and Exit then ask), and the active view is refreshed.
void EditCurrentPlan(CTimerMainFrame& frame, const std::function<bool(TestPlanRecord&)>& edit);
