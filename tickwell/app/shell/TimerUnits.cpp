#include "tickwell/app/shell/TimerUnits.h"

#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"

bool UnitCommandActs(int current, int wanted) {
    if (wanted == kUnitsMetric) return current == kUnitsEnglish;
    return current != wanted;
}

void ChangeCurrentPlanUnits(int wanted) {
    if (!UnitCommandActs(g_testPlan.unitSystem, wanted)) return;
    const int previous = g_testPlan.unitSystem;
    g_testPlan.unitSystem = static_cast<std::uint16_t>(wanted);
    SetUnits();
    ConvertUnits(previous);
}
