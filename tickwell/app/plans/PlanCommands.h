#pragma once
// The main frame's test-plan commands: Use, Create, Modify, Save, Copy, Copy
// From Floppy and Delete Test Plan, the plan folder, and Graph Color; the
// plan wizard's pages; the plan selection dialog installed for the plan
// routines.

class CTimerMainFrame;
class wxWindow;
struct TestPlanRecord;

void BindPlanCommands(CTimerMainFrame& frame);

// "Color Setup" in Tickwell's layout on the plan, each channel opening with
// its stored colour. True when it ended with OK (the plan's colours then
// changed).
bool RunTimerColorSetup(wxWindow* parent, TestPlanRecord& plan);
