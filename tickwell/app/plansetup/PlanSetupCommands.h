#pragma once
// The main frame's plan setup commands: each runs its dialog on the current
// plan (contact analysis, live and dead time, thresholds, channel display,
// travel limits, analysis points, manual override, rotary encoder) or
// toggles the resistor flag.

class CTimerMainFrame;

void BindPlanSetupCommands(CTimerMainFrame& frame);
