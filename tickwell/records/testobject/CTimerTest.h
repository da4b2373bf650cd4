#pragma once
// Tickwell's test object, the one each Tickwell document holds: it loads a
// shot into Tickwell's global shot state and plan, analyses it into its own
// AnalysisResults, and writes the XML and Excel test reports in Tickwell's
// form through the report writers both programs share.

#include <string>
#include <vector>

#include "framework/doc/hcTest.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "ostaline/records/reports/ostaXmlReport.h"
#include "tickwell/records/record/AnalysisResults.h"

class CTimerTest : public hcTest {
public:
    // Reads the shot's header, directory and plan into g_shotState and
    // g_testPlan, then analyses it into results. 0 when the shot cannot be
    // read (results are left as they were; the reader has told the user why)
    // or one of its channels cannot (results are then incomplete); else 1.
    int Load(const std::string& path) override;
    // The XML report from results as they stand (no new analysis); the graph
    // pages that the host's settings mark are drawn through the view's page
    // writer and their names kept in pageImages. 1 when the file was written.
    int ExportXml(const std::string& xmlPath, hcView* view) override;
    // The same with the page writer given directly.
    int ExportXmlWith(const std::string& xmlPath, ostaGraphPageWriter* pages);
    // The Excel report from results and the page images of the last XML
    // report; 1 when the workbook was written.
    int ExportExcel(const std::string& excelPath, hcView* view) override;

    // The report values of results, the global plan, the units and the host's settings.
    void FillReportValues(ReportValues& values) const;

    std::vector<std::string> pageImages;  // graph-page images of the last XML report
    tickwell::AnalysisResults results{};  // the analysis of the loaded shot
};
