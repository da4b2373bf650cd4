#pragma once
// The Measure Unit commands (English 0, Metric 1, Degrees 2) on the current
// plan when no document is open: g_testPlan.

// Whether choosing the unit changes a plan now in current: English and
// Degrees act from any other unit; Metric only from English (from Degrees the
// user first goes back to English).
bool UnitCommandActs(int current, int wanted);
// When the command acts: the plan's unit word becomes wanted, the unit
// globals follow and the plan's distances and velocities are converted.
void ChangeCurrentPlanUnits(int wanted);
