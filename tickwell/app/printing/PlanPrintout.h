#pragma once
// Print Test Plan of the main frame: the plans the user marks in the plan
// chooser, one printed page each in list order, as the job "Test Plan". Each
// plan is loaded into g_testPlan and becomes g_planPath as its page is
// printed, so both are left on the last plan printed.

#include <string>
#include <vector>

class wxWindow;

namespace tickwell {

// The plans marked in g_fileSelected, in g_planList's order: the first word of
// each line with ".SET", in g_setupFolder.
std::vector<std::string> ChosenPlanPaths();

// The command: the plan chooser, then the print dialog and the job. Nothing
// is printed when the user cancels either.
void PrintTestPlans(wxWindow* parent);

}  // namespace tickwell
