#pragma once
// Choosing, loading and saving the test plans of the setup folder for the
// menu commands. The selection dialog is behind an interface: the program
// installs its window at start, tests install a fake; until then every
// selection ends as cancelled.

#include <string>

class PlanSelection;
struct TestPlanRecord;

class PlanChooser {
public:
    virtual ~PlanChooser() = default;
    // "Test Plan Selection" (CPlansel) on the selection; true when it ended with OK.
    virtual bool RunPlanSelection(PlanSelection& selection) = 0;
};

PlanChooser& PlanDialogs();
// Installs the program's (or a test's) chooser; nullptr restores the default.
// The caller keeps ownership.
void SetPlanDialogs(PlanChooser* chooser);

// Lists the plans of g_setupFolder and lets the user choose one: 1 with its
// full path in outPath, 0 on Cancel.
int ChoosePlanFile(std::string& outPath);
// ChoosePlanFile, then the chosen file becomes g_planPath and is loaded into
// g_testPlan and copied into destination (when that is not g_testPlan): 1.
// 0 when nothing was chosen, or when the file cannot be loaded, which the
// user is told; nothing changes then.
int SelectAndLoadPlan(TestPlanRecord& destination);
// Asks for a plan name ("Save Test Plan"); the name's file part is cut at its
// first '.' and ".SET" appended; a name without a folder goes into
// g_setupFolder. An existing file is replaced only when the user agrees.
// g_testPlan is written there, becomes g_planPath and the plan list is
// emptied: 1. 0 on Cancel, an empty name, a refused overwrite or a failed
// write (g_planPath unchanged).
int SavePlanAs();

// "Copy Test Plan...": the plans chosen from g_setupFolder are copied into a
// folder the user chooses ("Select Destination").
void CopyTestPlans();
// "Copy Test Plan From Floppy...": the plans chosen from a folder the user
// types ("Enter Path") are copied into g_setupFolder. The plan list is
// emptied at the end, so that the typed folder's list never stays cached.
void CopyTestPlansFromFolder();
// "Delete Test Plan...": the plans chosen from g_setupFolder are deleted,
// each after asking; the plan list is read again afterwards.
void DeleteTestPlans();
