/*
 * Writes this test's XML and Excel reports from a ReportValues record filled from the test. The
 * XML export writes on the calling thread and keeps any failure reason in exportFailure. The Excel
 * export fills its values first, then may write on another thread, and returns a function that
 * waits for the result and warns on failure. FillProgramValues resets the record, so it runs
 * before the other fills.
 */
#include "ostaline/records/reports/ostaReportingTest.h"

#include <future>
#include <memory>

#include "framework/app/hcAppBase.h"
#include "framework/util/hcMessages.h"
#include "ostaline/records/analysis/ostaTravelCore.h"
#include "ostaline/records/reports/ostaExcelReport.h"
#include "ostaline/records/reports/ostaTestHost.h"

int ostaReportingTest::ExportXml(const std::string& xmlPath, hcView* view) {
    // Without a view no graph page writer is passed on.
    return ExportXmlWith(xmlPath, view ? GetTestHost().GraphPageWriter(view) : nullptr);
}

int ostaReportingTest::ExportXmlWith(const std::string& xmlPath, ostaGraphPageWriter* pages) {
    PrepareXmlReport();
    ReportValues values;
    FillReportValues(values);
    // Cleared on each export, so only this write's reason is left in it.
    exportFailure.clear();
    return WriteXmlReport(values, xmlPath, pages, pageImages, &exportFailure);
}

int ostaReportingTest::ExportExcel(const std::string& excelPath, hcView* view) {
    // Starts the export and waits on it at once: 1 when the workbook was written, else 0.
    return StartExcelExport(excelPath, view)();
}

std::function<int()> ostaReportingTest::StartExcelExport(const std::string& excelPath, hcView*) {
    // Values, failure text and future are shared, so the task and the returned function keep them
    // alive after this call; the page images are copied into the task.
    auto values = std::make_shared<ReportValues>();
    FillReportValues(*values);
    auto failure = std::make_shared<std::string>();
    // With both policies the library may write on a new thread or defer the write until get is
    // called.
    auto writing = std::make_shared<std::future<bool>>(std::async(
        std::launch::async | std::launch::deferred, [values, excelPath, failure, images = pageImages] {
            return WriteExcelWorkbook(*values, excelPath, images, failure.get());
        }));
    return [writing, failure] {
        if (writing->get()) return 1;
        // The writing thread has finished: its reason is read only now.
        ShowWarning("%s", ExcelExportFailedText(*failure).c_str());
        return 0;
    };
}

void ostaReportingTest::FillProgramValues(ReportValues& values, ReportForm form, double cycleMs) const {
    const hcAppBase& app = hcGetApp();
    ostaTestHost& host = GetTestHost();
    // Resetting the whole record drops anything filled before this call.
    values = ReportValues{};
    values.form = form;
    values.fileName = fileName;
    values.programVersion = app.Version;
    values.reportLogo = app.AppLogo;
    values.cycleMs = cycleMs;
    for (int page = 0; page < kReportGraphPages; ++page) values.printGraphPage[page] = host.PrintGraphPage(page);
}

void ostaReportingTest::FillPointTexts(ReportValues& values, const TravelAnalysis& operation) {
    const auto text = [&](const TravelPoint& point, bool first, std::string& out) {
        travel::FormatTravelReference(point, first, values.displayFactor, values.distanceUnit.c_str(), out);
    };
    // Plan texts go to slots 2*op and 2*op+1: open points to 0 and 1, close points to 2 and 3.
    // Each text uses displayFactor and distanceUnit, which must already be set.
    const TravelAnalysis planTravels[2] = {values.plan.openTravel, values.plan.closeTravel};
    for (int op = 0; op < 2; ++op) {
        text(planTravels[op].point1, true, values.planPointTexts[2 * op]);
        text(planTravels[op].point2, false, values.planPointTexts[2 * op + 1]);
    }
    text(operation.point1, true, values.operationPointTexts[0]);
    text(operation.point2, false, values.operationPointTexts[1]);
}
