#pragma once
// Every form a person reads of the shot in hand, each as its text: the graph
// page's tables and the chart's results box, the results page and its print
// (every printed sheet), the plan page and its print, the text results file,
// the test object's XML report, workbook and PDF report, the shot's own
// workbook, and Ostaline's XML report, workbook and PDF report of the same
// file. The files are written into dir (SHOT1.xml, TEST1.xlsx, SHOT1.pdf,
// SHOT1.xlsx, OSTA1.xml, OSTA1.xlsx, OSTA1.pdf) and stay there to be read.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/report_names.h"
#include "testsupport/common/temp_dir.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/report/PrintedSheets.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/ostaline_reports.h"
#include "tickwell/report/tests/recording_sink.h"
#include "tickwell/report/tests/report_forms.h"
#include "tickwell/report/tests/travel_forms.h"

namespace report_forms {

using FormTexts = std::vector<std::pair<std::string, std::string>>;

// The forms of the shot test has loaded from shotPath (its units set).
inline FormTexts AllFormTexts(CTimerTest& test, const std::string& shotPath, const std::string& dir) {
    using namespace tickwell;
    FormTexts forms;
    const travel_forms::DocumentInHand inHand(test.results);
    const GraphDocument& document = inHand.document;
    GraphState graph{};
    GraphReset(graph, inHand.shot);
    platform::chart::ChartModel chart;
    BuildChartPage(graph, 0, document, false, chart);
    std::string chartText;
    for (const auto& table : chart.tables)
        for (const auto& cell : table.cells) chartText += cell.text + "\n";
    forms.emplace_back("graph page's tables", chartText);
    const platform::chart::Table box = BuildResultsTable(document);
    std::string boxText;
    for (const auto& cell : box.cells) boxText += cell.text + "\n";
    forms.emplace_back("chart's results box", boxText);

    ResultsReport report;
    const auto linesOf = [](const RecordingSink& sink) {
        std::string lines;
        for (const std::string& line : sink.lines) lines += line + "\n";
        return lines;
    };
    for (const bool printing : {false, true}) {
        RecordingSink sink(printing);
        report.Attach(&sink, &test.results);
        if (printing) {
            const PrintedSheets sheets = PlanResultsSheets(report, sink, &test.results);
            for (int sheet = 0; sheet < sheets.Count(); ++sheet) DrawResultsSheet(report, sink, &test.results, sheets, sheet);
        } else {
            report.DrawResultsPage(0, false);
        }
        forms.emplace_back(printing ? "print" : "results page", linesOf(sink));
        RecordingSink planSink(printing);
        report.Attach(&planSink, &test.results);
        report.PrintTestPlan(printing, printing);
        forms.emplace_back(printing ? "printed plan page" : "plan page", linesOf(planSink));
    }
    report.Attach(nullptr, &test.results);
    forms.emplace_back("text results file", report.ShotTextReport());

    EXPECT_EQ(test.ExportXml(dir + "/SHOT1.xml", nullptr), 1);
    forms.emplace_back("XML report", testsupport::ReadFile(dir + "/SHOT1.xml"));
    EXPECT_EQ(test.ExportExcel(dir + "/TEST1.xlsx", nullptr), 1);
    forms.emplace_back("test object's workbook", WorkbookText(dir + "/TEST1.xlsx"));
    forms.emplace_back("PDF report", PdfReportText(dir + "/SHOT1.xml", dir + "/SHOT1.pdf"));
    EXPECT_EQ(report.ExportShotToExcel(shotPath, dir + "/SHOT1.xlsx", true), 1);
    forms.emplace_back("shot's workbook", WorkbookText(dir + "/SHOT1.xlsx"));
    EXPECT_TRUE(WriteOstalineReports(shotPath, dir + "/OSTA1.xml", dir + "/OSTA1.xlsx"));
    forms.emplace_back("Ostaline's XML report", testsupport::ReadFile(dir + "/OSTA1.xml"));
    forms.emplace_back("Ostaline's workbook", WorkbookText(dir + "/OSTA1.xlsx"));
    forms.emplace_back("Ostaline's PDF report", PdfReportText(dir + "/OSTA1.xml", dir + "/OSTA1.pdf"));
    return forms;
}

}  // namespace report_forms
