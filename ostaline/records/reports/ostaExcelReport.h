#pragma once
// The Excel test report: one worksheet listing the test (labels in column 1,
// values in column 2) with tables for the contacts, on-times and travel, and
// the graph-page images below. Every cell is written as text through
// CXLEzAutomation. Built from a ReportValues record only, so both programs'
// test objects write it with the same code; the form in the values decides
// Tickwell's omissions and labels.
//
// The section writers share the running row: each starts at the row given and
// leaves it on the next free row.

#include <string>
#include <vector>

#include "framework/excel/XLEzAutomation.h"
#include "ostaline/records/reports/ostaReportValues.h"

class ostaExcelReport {
public:
    // Images of fewer rows are still placed this many rows apart.
    static constexpr int kImageRows = 60;

    ostaExcelReport(const ReportValues& values, CXLEzAutomation& sheet) : values_(values), sheet_(sheet) {}

    // The whole sheet: header rows 1-25, the V2/V3 table of G3-series shots,
    // the plan, the contact part by test type, the travel part and the
    // images (each label, a blank row, the picture scaled by 1.5; the next
    // image starts below the picture).
    void Write(const std::vector<std::string>& pageImages);
    // After Write: which page picture is not in the sheet, and why (a page
    // image that a full disk left unwritten); empty when every one is.
    const std::string& Failure() const { return failure_; }

    void WriteExcelPlan(int& row);
    // A contact table of one operation kind (ReportContactKind), of the main
    // or the resistor contacts; wipe fills the WIPE column.
    void WriteExcelContactTable(int& row, int kind, bool resistor, bool wipe);
    // On-time table k: 0 contacts, 1 resistors, 2 and 3 the same for the
    // second and third operations of an O-C-O.
    void WriteExcelOnTimeTable(int& row, int k);
    void WriteExcelTravel(int& row);
    void WriteExcelTravelTable(int& row);

private:
    void WriteHeader(int& row);
    void WriteTransitionTable(int& row);
    void WriteContactPart(int& row);
    void WriteImages(int& row, const std::vector<std::string>& pageImages);
    void SetText(int row, int column, const std::string& text) { sheet_.SetCellText(row, column, text); }

    const ReportValues& values_;
    CXLEzAutomation& sheet_;
    std::string failure_;
};

// Writes the workbook and saves it at path (replacing a file there); false
// when it was not written. A workbook that would lack a page picture is not
// written; failure (when given) receives why it was not, or why saving it
// failed. It tells nothing, so it may run on any thread.
bool WriteExcelWorkbook(const ReportValues& values, const std::string& path,
                        const std::vector<std::string>& pageImages, std::string* failure = nullptr);
// The message of a workbook not written: "Error exporting to Excel", and the
// reason below it when there is one.
std::string ExcelExportFailedText(const std::string& failure);
// WriteExcelWorkbook: 1 when the file was written; 0 when it was not, after
// ExcelExportFailedText.
int WriteExcelReport(const ReportValues& values, const std::string& path, const std::vector<std::string>& pageImages);
// The message of a workbook that was not written.
inline constexpr const char* kExcelExportFailed = "Error exporting to Excel";
