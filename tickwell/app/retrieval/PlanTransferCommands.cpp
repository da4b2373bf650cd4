/*
 * Drives the two plan commands through the Test Plan Directory dialog. The dialog loads and
 * confirms a PlanDirectoryChoice, and its slots list then drives either the download loop or the
 * single upload. Downloads go through the shared g_testPlan and g_planPath one slot at a time, and
 * each plan is saved before the next slot is read. The upload first checks what the timer's
 * compact form would change in the plan.
 */
#include "tickwell/app/retrieval/PlanTransferCommands.h"

#include <cstdio>
#include <vector>

#include "ostaline/records/record/ostaDevicePlanChanges.h"

#include "platform/uiservices/ui_services.h"
#include "tickwell/app/retrieval/ShotRetrieval.h"
#include "tickwell/app/shotfiles/FileTargets.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/helpers/twWaits.h"
#include "tickwell/records/protocol/twPlanTransfer.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// The pause between two plans read from the timer.
constexpr int kPlanPauseMs = 100;

}  // namespace

void RetrieveTestPlans() {
    // Download mode (uploadMode 0), with several slots allowed (severalAllowed 1).
    PlanDirectoryChoice choice(0, 1);
    if (!Dialogs().RunPlanDirectory(choice)) return;
    platform::ScopedWaitCursor wait;
    // The questions are told that several targets follow only when more than one slot was chosen.
    ReplaceQuestions questions(choice.slots.size() > 1);
    for (int slot : choice.slots) {
        char name[64];
        // Example: prefix "plan" and slot 7 give "plan07.SET".
        std::snprintf(name, sizeof name, "%s%02d.SET", choice.prefix.c_str(), slot);
        const std::string path = TargetInFolder(g_setupFolder, name);
        // A refused target skips only this slot, and the remaining slots are still tried.
        if (!AcceptTarget(path, {})) continue;
        const TargetAnswer answer = questions.Ask(path);
        if (answer == TargetAnswer::Cancel) break;
        if (answer == TargetAnswer::Skip) continue;
        // A failed download ends the loop, but the plans saved before it stay on disk.
        if (!DownloadPlan(g_testPlan, slot)) break;
        g_planPath = path;
        SavePlan(g_planPath);
        FreePlanList();
        WaitMsAbortable(kPlanPauseMs);
    }
}

void TransferTestPlanToTimer(const TestPlanRecord& plan) {
    // Upload mode with a single slot allowed, so Confirm refuses a choice of more than one slot.
    PlanDirectoryChoice choice(1, 0);
    if (!Dialogs().RunPlanDirectory(choice) || choice.slots.empty()) return;
    // What the timer's own form of the plan changes is told first: the plan
    // goes only when the user takes it as the timer will hold it.
    const std::vector<DevicePlanChange> changes = DevicePlanChanges(plan);
    if (!changes.empty() &&
        platform::Ui().MessageBox(MessageCaption(), DevicePlanSendQuestion("", changes), platform::MsgButtons::YesNo,
                                  platform::MsgIcon::Question, platform::MsgAnswer::No) != platform::MsgAnswer::Yes)
        return;
    platform::ScopedWaitCursor wait;
    // The empty check above ensures front() reads an element.
    UploadPlan(plan, choice.slots.front());
}
