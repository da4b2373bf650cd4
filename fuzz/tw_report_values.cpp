/*
 * Loads a shot into one reused CTimerTest and fills its report values, first clearing the shared
 * work area, plan and results; false when loading fails.
 */
#include "fuzz/tickwell_side.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/testobject/CTimerTest.h"

namespace fuzz {

bool TickwellReportValues(const std::string& path, ReportValues& values) {
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    static CTimerTest& test = *new CTimerTest;
    test.results = tickwell::AnalysisResults{};
    if (!test.Load(path)) return false;
    values = ReportValues{};
    test.FillReportValues(values);
    return true;
}

}  // namespace fuzz
