#pragma once
// The test object's reports, for the test objects of both programs: the XML
// report with the graph pages the host's settings mark, and the Excel report,
// each from the report values the program's test object fills in.

#include <string>
#include <vector>

#include "framework/doc/hcTest.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "ostaline/records/reports/ostaXmlReport.h"

class ostaReportingTest : public hcTest {
public:
    // The XML report; the graph pages are drawn through the view's page
    // writer and their names kept in pageImages. 1 when the file was written.
    int ExportXml(const std::string& xmlPath, hcView* view) override;
    // The same with the page writer given directly (tests, other callers).
    int ExportXmlWith(const std::string& xmlPath, ostaGraphPageWriter* pages);
    // The Excel report with the page images of the last XML report; 1 when
    // the workbook was written.
    int ExportExcel(const std::string& excelPath, hcView* view) override;
    // The values are taken at once and the workbook written on a thread of
    // its own; the step waits for it and tells a failure.
    std::function<int()> StartExcelExport(const std::string& excelPath, hcView* view) override;

    // The report values of the test's shot, plan, analysis and settings.
    virtual void FillReportValues(ReportValues& values) = 0;

    std::vector<std::string> pageImages;  // graph-page images of the last XML report

protected:
    // Runs before the XML report takes its values.
    virtual void PrepareXmlReport() {}
    // Starts values afresh with what the program and the host give: the form,
    // the file name, version, logo, mains cycle and the graph pages to print.
    void FillProgramValues(ReportValues& values, ReportForm form, double cycleMs) const;
    // The texts of the analysis points of values.plan's two operations and of
    // operation, in values' display unit.
    static void FillPointTexts(ReportValues& values, const TravelAnalysis& operation);
};
