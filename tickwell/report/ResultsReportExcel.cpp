// The results report of one shot file in a new workbook: the section writers
// in their worksheet form, one row for each printed line.


#include "framework/excel/XLEzAutomation.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/report/ResultsReport.h"

namespace tickwell {

namespace {

constexpr char kExcelNotStarted[] = "Unable to initialize Excel.";
constexpr char kWorkbookNotWritten[] = "Error exporting to Excel";

}  // namespace

void ResultsReport::SetCell(int row, int column, const std::string& text) {
    // The report's texts are UTF-8.
    if (sheet_) sheet_->SetCellText(row, column, text, true);
}

void ResultsReport::ExcelRowFrom(int firstColumn, const std::vector<std::string>& cells) {
    int column = firstColumn;
    for (const std::string& text : cells) SetCell(excelRow_, column++, text);
    ++excelRow_;
}

int ResultsReport::ExportShotToExcel(const std::string& shotPath, const std::string& outputPath, bool loadShot) {
    if (loadShot && !LoadShotHeader(shotPath)) return 0;
    g_shotState.SetFilePath(shotPath);
    if (!excelResults_) excelResults_ = std::make_unique<AnalysisResults>();
    AnalyzeShot(*excelResults_);
    // The export borrows the writer: the page it draws afterwards is its
    // attached document's again.
    struct Restore {
        ResultsReport& report;
        const AnalysisResults* results;
        ~Restore() {
            report.results_ = results;
            report.excelMode_ = false;
            report.sheet_.reset();
        }
    } restore{*this, results_};
    results_ = excelResults_.get();
    excelMode_ = true;

    sheet_ = std::make_unique<CXLEzAutomation>();
    if (!sheet_->automation->worksheet) {
        sheet_.reset();
        AppMessageBox("%s", kExcelNotStarted);
        return 0;
    }
    excelRow_ = 2;
    SetCell(1, 1, "Filename:");
    // The path is the file system's UTF-8; the record's texts below are Windows-1252.
    sheet_->SetCellText(1, 2, shotPath, true);

    int lines = 0;
    WriteHeader(lines);
    WriteTravelAnalysis(0);

    const AnalysisResults& r = *results_;
    const bool reopens = r.shotType == kShotOpenCloseOpen;
    const int first = g_shotState.initiallyClosed ? kReportOpen : kReportClose;
    const int second = first == kReportOpen ? kReportClose : kReportOpen;
    // SLOW-C and SCR shots store no contact times: they have no tables.
    const bool timed = !OperationKinds(static_cast<int>(r.shotType)).empty();
    if (timed) {
        WriteContactTable(first, false, true, 0, 0, 0, lines);
        if (r.resistorFlag) WriteContactTable(first, true, false, 0, 0, 0, lines);
    }
    if (timed && r.multiOperation) {
        if (!reopens) WriteLiveDeadTable(kLiveDeadContacts, 0, 0, 0);
        WriteContactTable(second, false, true, 0, 0, 0, lines);
        if (r.resistorFlag) {
            WriteContactTable(second, true, false, 0, 0, 0, lines);
            if (!reopens) WriteLiveDeadTable(kLiveDeadResistors, 0, 0, 0);
        }
        if (reopens) {
            WriteContactTable(kReportReopen, false, false, 0, 0, 0, lines);
            if (r.resistorFlag) WriteContactTable(kReportReopen, true, false, 0, 0, 0, lines);
        }
    } else if (timed && r.resistorFlag) {
        WriteLiveDeadTable(kLiveDeadResistors, 0, 0, 0);
    }

    // The writer makes an .xlsx workbook: it is saved under the name asked for.
    std::string reason;
    const bool saved = sheet_->SaveAs(outputPath, &reason);
    sheet_->Quit();
    if (!saved) {
        AppMessageBox("%s: %s", kWorkbookNotWritten, reason.c_str());
        return 0;
    }
    return 1;
}

}  // namespace tickwell
