/*
 * Runs the test-plan file commands: choosing, loading, saving, copying and deleting plans of the
 * setup folder. Every selection goes through PlanDialogs(). That returns the installed chooser
 * when there is one, otherwise a chooser that cancels. Each command first fills the plan list with
 * ListPlanFiles, because PlanSelection reads its rows and saves its choice against that list.
 * FreePlanList is called whenever a save, copy or delete may have changed what the list should
 * hold.
 */
#include "tickwell/app/plans/PlanFiles.h"

#include <memory>

#include "platform/text/cp1252.h"
#include "tickwell/app/plans/PlanSelection.h"
#include "framework/util/hcDialogs.h"
#include "tickwell/app/shotfiles/CGetFile.h"
#include "tickwell/app/shotfiles/FileCopy.h"
#include "tickwell/app/shotfiles/FileTargets.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// Cancels every selection, so commands run before SetPlanDialogs do nothing.
class CancellingChooser : public PlanChooser {
public:
    bool RunPlanSelection(PlanSelection&) override { return false; }
};

CancellingChooser g_cancellingChooser;
PlanChooser* g_planChooser = nullptr;

void CopyChosenPlans(const std::string& from, const std::string& to) {
    std::unique_ptr<CopyProgress> progress = Dialogs().ShowCopyProgress();
    // The chosen files are those marked by the selection dialog's Confirm against the current
    // list.
    CopyFilesWithProgress(from, to, 0, *progress);
}

}  // namespace

PlanChooser& PlanDialogs() { return g_planChooser ? *g_planChooser : g_cancellingChooser; }

void SetPlanDialogs(PlanChooser* chooser) { g_planChooser = chooser; }

int ChoosePlanFile(std::string& outPath) {
    // The list is filled before the dialog opens, because the dialog's rows come from it.
    ListPlanFiles(g_setupFolder);
    PlanSelection selection(kPlanChooseOne);
    if (!PlanDialogs().RunPlanSelection(selection)) return 0;
    // outPath is set only on OK.
    outPath = selection.chosenPath;
    return 1;
}

int SelectAndLoadPlan(TestPlanRecord& destination) {
    std::string chosen;
    if (!ChoosePlanFile(chosen)) return 0;
    // On failure, g_planPath and destination keep their old values.
    if (!LoadPlan(chosen)) {
        ErrorBox("Cannot load test plan %s", platform::NameForDisplay(chosen).c_str());
        return 0;
    }
    g_planPath = chosen;
    // Skipping the copy when the destination is g_testPlan avoids assigning the plan to itself.
    if (&destination != &g_testPlan) destination = g_testPlan;
    return 1;
}

int SavePlanAs() {
    CGetFile prompt{"Save Test Plan", "Enter Plan Name", ""};
    if (!prompt.DoModal() || !AcceptFileName(prompt.text)) return 0;
    const std::string path = TargetInFolder(g_setupFolder, ChangeExtension(prompt.text, ".SET"));
    DebugLog("Save setup file %s\n", path.c_str());
    // Any answer other than Write stops before anything is written.
    if (ReplaceQuestions().Ask(path) != TargetAnswer::Write) return 0;
    if (!SavePlan(path)) return 0;
    // Set only after a successful write; the old list lacks the new file, so it is dropped.
    g_planPath = path;
    FreePlanList();
    return 1;
}

void CopyTestPlans() {
    ListPlanFiles(g_setupFolder);
    PlanSelection selection(kPlanSelectSeveral);
    if (!PlanDialogs().RunPlanSelection(selection)) return;
    std::string destination;
    if (!BrowseForFolder(g_setupFolder, destination, "Select Destination")) return;
    CopyChosenPlans(g_setupFolder, destination);
}

void CopyTestPlansFromFolder() {
    std::string folder = CopySourceFolder();
    if (!PromptForText("Enter Path", folder)) return;
    FreePlanList();
    // A folder with no plans shows no dialog.
    if (ListPlanFiles(folder) > 0) {
        PlanSelection selection(kPlanSelectSeveral, folder);
        if (PlanDialogs().RunPlanSelection(selection)) CopyChosenPlans(folder, g_setupFolder);
    }
    FreePlanList();
}

void DeleteTestPlans() {
    if (ListPlanFiles(g_setupFolder) == 0) return;
    PlanSelection selection(kPlanDelete);
    // The dialog's result is ignored, because deletions happen inside it and some may already be
    // done.
    PlanDialogs().RunPlanSelection(selection);
    // Plans deleted before a Cancel are gone too.
    if (selection.deleted) FreePlanList();
}
