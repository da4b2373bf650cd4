#pragma once
// Tickwell's import of a binary Doble test plan (.pln): the plan is read with
// the decoder both programs share (ostaline/records/ostaDoblePln.h) over
// Tickwell's default plan and stored as a .SET file of Tickwell's size.

#include <string>

// Converts doblePath into g_testPlan (ResetTestPlan first, so the fields the
// .pln does not carry keep the defaults and DEFAULT.SET) and writes its
// kTickwellPlanSize bytes to setPath, through a temporary file beside it.
// 1; 0 after "Can't open doble test plan %s" or "Can't open halcyra test
// plan %s", with nothing written. The unit globals are not recomputed.
int ImportDoblePlan(const std::string& doblePath, const std::string& setPath);
