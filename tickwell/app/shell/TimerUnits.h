#pragma once
// The Measure Unit commands (English 0, Metric 1, Degrees 2) on the current
// plan, and the unit conversion of a plan held apart from g_testPlan.

#include <span>

struct TestPlanRecord;

// Whether choosing the unit changes a plan now in current: English and
// Degrees act from any other unit; Metric only from English (from Degrees the
// user first goes back to English).
bool UnitCommandActs(int current, int wanted);
// The plan's unit word becomes unit and its distances and velocities are
// converted from the unit it held, through g_testPlan (which holds the
// converted plan afterwards, with the unit globals set from it).
void ConvertPlanUnits(TestPlanRecord& plan, int unit);
// The unit command on the current plan: when it acts, the current plan is
// converted, or, for an overlay (its shots' plans given in slotPlans), each
// shot's plan while the current plan stays as it was. True when it acted.
bool ChangePlanUnits(TestPlanRecord& current, std::span<TestPlanRecord* const> slotPlans, int wanted);
