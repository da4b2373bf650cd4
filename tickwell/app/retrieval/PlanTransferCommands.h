#pragma once
// The plan commands of the timer: plans downloaded from its slots into the
// setup folder, and the plan in hand uploaded to a slot.

// Retrieve Test Plan From Timer: the "Test Plan Directory" (several slots
// may be chosen); each chosen slot in turn is downloaded into g_testPlan and
// saved as "<File:><slot %02d>.SET" in the setup folder, which becomes
// g_planPath; the first plan that fails ends the command, the plans before
// it staying saved. A plan of that name (in any letter case) is replaced only
// after the user's Yes or Yes to All; No skips the slot, Cancel ends the command.
void RetrieveTestPlans();

// Transfer Test Plan To Timer, once the plan to send is picked: the "Test
// Plan Directory" of every slot (one may be chosen) and the upload of that
// plan to it. When the timer's compact form would change values of the plan
// they are told first, and the plan is sent only on the user's Yes.
struct TestPlanRecord;
void TransferTestPlanToTimer(const TestPlanRecord& plan);
