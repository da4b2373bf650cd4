#pragma once
// Tickwell's test object, the one each Tickwell document holds: it loads a
// shot into Tickwell's global shot state and plan, analyses it into its own
// AnalysisResults, and writes the XML and Excel test reports in Tickwell's
// form through the report writers both programs share.

#include <string>
#include <vector>

#include "ostaline/records/reports/ostaReportingTest.h"
#include "tickwell/records/record/AnalysisResults.h"

class CTimerTest : public ostaReportingTest {
public:
    // Reads the shot's header, directory and plan into g_shotState and
    // g_testPlan, then analyses it into results. 0 when the shot cannot be
    // read (results are left as they were; the reader has told the user why)
    // or one of its channels cannot (results are then incomplete); else 1.
    int Load(const std::string& path) override;
    // Analyses the shot in hand again with the plan in hand (g_shotState,
    // g_testPlan), so that the reports' marks agree with the limits they
    // print. 1 when every channel could be read.
    int Analyze();
    // The report values of results as they stand (the XML report analyses
    // nothing again), the global plan, the units and the host's settings.
    void FillReportValues(ReportValues& values) override;

    tickwell::AnalysisResults results{};  // the analysis of the loaded shot
};
