/*
 * Applies Measure Unit commands by copying each plan into g_testPlan, running SetUnits and
 * ConvertUnits there, and copying the result back.
 */
#include "tickwell/app/shell/TimerUnits.h"

#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"

bool UnitCommandActs(int current, int wanted) {
    if (wanted == kUnitsMetric) return current == kUnitsEnglish;
    return current != wanted;
}

void ConvertPlanUnits(TestPlanRecord& plan, int unit) {
    // Kept before the unit word is overwritten, since ConvertUnits needs the unit the values were
    // in.
    const int previous = plan.unitSystem;
    g_testPlan = plan;
    g_testPlan.unitSystem = static_cast<std::uint16_t>(unit);
    SetUnits();
    ConvertUnits(previous);
    plan = g_testPlan;
}

bool ChangePlanUnits(TestPlanRecord& current, std::span<TestPlanRecord* const> slotPlans, int wanted) {
    // The check reads only current's unit; the slot plans are then converted whatever unit each of
    // them holds.
    if (!UnitCommandActs(current.unitSystem, wanted)) return false;
    if (slotPlans.empty()) {
        ConvertPlanUnits(current, wanted);
    } else {
        for (TestPlanRecord* plan : slotPlans) ConvertPlanUnits(*plan, wanted);
    }
    return true;
}
