#pragma once
// The main frame's System Setup command: CSysSetup on g_systemConfig.

class CTimerMainFrame;

void BindSystemSetupCommand(CTimerMainFrame& frame);
