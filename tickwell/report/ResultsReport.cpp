// The results report: the page structure, the header section and the text
// results file.

#include "tickwell/report/ResultsReport.h"

#include <algorithm>
#include <cstring>

#include "framework/excel/XLEzAutomation.h"
#include "platform/text/cp1252.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "tickwell/records/files/twFileIo.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/testobject/twReportContacts.h"

namespace tickwell {

namespace {

// The program version printed in the title block, and the product title.
constexpr const char* kProductTitle = "Tickwell Breaker Timer";
// The version is printed only by DrawPageTitle, after the product title: "Tickwell Breaker Timer,
// Version 3.6".
constexpr const char* kProgramVersion = "3.6";
// The shot-file format version the text file names.
constexpr int kFileFormatVersion = 0x0305;
// The screen header's right block: its labels and description fields.
constexpr int kRightLabelColumn = 100;
// When the right block moves left on a narrow screen, its labels keep this 15-column gap to their
// fields (see rightLabel below).
constexpr int kRightFieldColumn = 115;

// Index of the nine 30-character texts in AnalysisResults::planTexts.
enum PlanText { kCompany, kStation, kCircuit, kManufacturer, kModel, kSerial, kOperator, kComment1, kComment2 };

// A plan text, at most 30 characters, up to its first NUL; UTF-8, as the
// report writes every text.
std::string PlanTextOf(const AnalysisResults& results, PlanText which) {
    // Text i starts kPlanTextSize * i bytes into the array, and strnlen stops at that size, so a
    // text that fills its slot with no NUL still ends at the slot's end.
    const char* field = results.planTexts + kPlanTextSize * which;
    return platform::Cp1252ToUtf8(std::string_view(field, strnlen(field, kPlanTextSize)));
}

// A Windows-1252 text field of the results (date, time), up to its first NUL, in UTF-8.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
    // N is deduced from the array, so a date or time field filled to its last byte without a NUL
    // is still read only within the array.
    return platform::Cp1252ToUtf8(std::string_view(field, strnlen(field, N)));
}

// The shot's name, as the file system gave it.
std::string ShotNameOf(const AnalysisResults& results) {
    // Bounded by the array's size like the plan texts, but passed through NameForDisplay rather
    // than the Windows-1252 conversion.
    return platform::NameForDisplay(std::string_view(results.shotName, strnlen(results.shotName, sizeof results.shotName)));
}

}  // namespace

ResultsReport::ResultsReport() = default;
ResultsReport::~ResultsReport() = default;

// Sets no mode flags: the report draws when neither text nor Excel mode is on. Only
// DrawResultsPage checks for null results; the section writers dereference results_ directly, so
// they need a document attached.
void ResultsReport::Attach(ReportSink* sink, const AnalysisResults* results) {
    sink_ = sink;
    results_ = results;
}

// Cuts at every TAB: "CHA\tP/F\tTIME(ms)" gives three pieces, a text with no TAB gives one, and a
// trailing TAB gives an empty last piece. The sink gets the pieces and the stops as they are, even
// when their counts differ.
void ResultsReport::Tabbed(int row, const std::vector<TabStop>& tabs, const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
        pieces.push_back(text.substr(start, tab - start));
    pieces.push_back(text.substr(start));
    sink_->Tabbed(row, tabs, pieces);
}

// contactCount is clamped to kMaxContactResults first, so a larger stored count never indexes past
// the contacts array. Only the screen is cut further: 20 contacts give 12 rows on screen but every
// one of them in print, text or Excel.
int ResultsReport::TableRows() const {
    const int count = static_cast<int>(std::min<std::uint32_t>(results_->contactCount, kMaxContactResults));
    return OnScreen() ? std::min(count, kScreenTableRows) : count;
}

// The body font goes in first because TitleBlock places its line by the body font's column 80 and
// row 88. It is selected again afterwards so that rows and columns follow the body metrics again,
// whatever font TitleBlock leaves in use.
void ResultsReport::DrawPageTitle() {
    sink_->SelectFont(kReportBodyFont, false);
    sink_->TitleBlock(ReportFormat("%s, Version %s", kProductTitle, kProgramVersion));
    sink_->SelectFont(kReportBodyFont, false);
}

// On a printer, each page gets the title line. On the screen, the panel's description fields are
// shown unless hidden, with their Edit button only on page 0, and the plan page's value fields are
// hidden. The frame is drawn even when there are no results.
void ResultsReport::DrawResultsPage(int pageIndex, bool hideDescriptions) {
    pageIndex_ = pageIndex;
    if (Printing()) {
        DrawPageTitle();
    } else {
        sink_->ShowDescriptionFields(!hideDescriptions, pageIndex == 0);
        sink_->ShowValueFields(false);
    }
    sink_->PageBorder();
    if (!results_) return;  // no document: nothing to report
    int lines = 0;
    // A slow close gets the header and then the touch and wipe table at its own fixed row, with no
    // contact tables or travel section.
    if (results_->shotType == kShotSlowClose) {
        WriteHeader(lines);
        WriteCtTouchWipe();
        return;
    }
    WriteHeader(lines);
    // Only page 0 goes past the header. An SCR shot, judged here by g_shotState rather than by the
    // results, stops after the header, which has already written its SCR lines.
    if (pageIndex != 0 || g_shotState.shotType == kShotScr) return;
    int used = 0;
    // The header's line count is the start row of the contact block, and the travel section starts
    // below the rows that block reports.
    DrawScreenLayout(lines, used);
    WriteTravelAnalysis(lines + used);
}

void ResultsReport::WriteHeader(int& lines) {
    const AnalysisResults& r = *results_;
    const std::string testName = ReportTestTypeName(static_cast<int>(r.shotType));
    // Text mode writes the date and time on separate lines and puts Comment2 after the test name,
    // unlike the drawn and worksheet forms.
    if (textMode_) {
        lines = 0;
        Emit(ReportFormat("Filename: %s\nDate: %s\nTime: %s\n\n", ShotNameOf(r).c_str(),
                          FieldText(r.date).c_str(), FieldText(r.time).c_str()));
        static const struct {
            const char* format;
            PlanText text;
        } kLines[] = {{"Company: %s\n", kCompany},   {"Station: %s\n", kStation}, {"Circuit: %s\n", kCircuit},
                      {"Operator: %s\n", kOperator}, {"Comment1: %s\n", kComment1}, {"MFR: %s\n", kManufacturer},
                      {"Model: %s\n", kModel},       {"Serial: %s\n", kSerial}};
        for (const auto& line : kLines) Emit(ReportFormat(line.format, PlanTextOf(r, line.text).c_str()));
        Emit(ReportFormat("Test: %s\n", testName.c_str()));
        Emit(ReportFormat("Comment2: %s\n", PlanTextOf(r, kComment2).c_str()));
        return;
    }
    // Each worksheet row is a label cell and a value cell, with Comment2 right after Comment1 and
    // the test name last.
    if (excelMode_) {
        lines = 0;
        static const struct {
            const char* label;
            PlanText text;
        } kRows[] = {{"Company:", kCompany},   {"Station:", kStation},   {"Circuit:", kCircuit},
                     {"Operator:", kOperator}, {"Comment1:", kComment1}, {"Comment2:", kComment2},
                     {"Mfr:", kManufacturer},  {"Model:", kModel},       {"Serial:", kSerial}};
        for (const auto& row : kRows) ExcelRow({row.label, PlanTextOf(r, row.text)});
        ExcelRow({"Test:", testName});
        return;
    }

    // The screen starts at row 1. A printed page starts at row 3 and moves 5 rows further down for
    // the logo, so its file line lands on row 8. lines runs one below row in both cases.
    int row = 1;
    lines = 0;
    if (Printing()) {
        row = 3;
        lines = 2;
    }
    sink_->SelectFont(kReportBodyFont, false);
    if (Printing()) {
        sink_->Logo();
        row += 5;
        lines += 5;
    }
    Text(row, 4, ReportFormat("Filename : %s          Date: %s         Time: %s", ShotNameOf(r).c_str(),
                              FieldText(r.date).c_str(), FieldText(r.time).c_str()));
    // A printed page's logo and file line head each of its sheets.
    if (Printing()) sink_->SheetHeading(row + 1);

    // printFormat is the printed line with its text; label is the screen label placed beside the
    // panel's edit field.
    struct Item {
        const char* printFormat;
        const char* label;
        PlanText text;
    };
    static const Item kLeft[] = {{"Company:  %s", "Company:", kCompany},
                                 {"Station:  %s", "Station:", kStation},
                                 {"Circuit [Special ID]: %s", "Circuit [Special ID]:", kCircuit},
                                 {"Operator:  %s", "Operator:", kOperator},
                                 {"Comment1:  %s", "Comment1:", kComment1}};
    static const Item kRight[] = {{"MFR:   %s", "MFR:", kManufacturer},
                                  {"Model:  %s", "Model:", kModel},
                                  {"Serial:  %s", "Serial:", kSerial},
                                  {"Comment2:  %s", "Comment2:", kComment2}};
    // Printed, the two blocks share rows row+2 to row+6, the left one at column 4 and the right
    // one at column 79. The 7-row advance covers the 5 left lines plus a row above and below.
    if (Printing()) {
        for (int i = 0; i < 5; ++i)
            Text(row + 2 + i, 4, ReportFormat(kLeft[i].printFormat, PlanTextOf(r, kLeft[i].text).c_str()));
        for (int i = 0; i < 4; ++i)
            Text(row + 2 + i, 79, ReportFormat(kRight[i].printFormat, PlanTextOf(r, kRight[i].text).c_str()));
        row += 7;
        lines += 7;
    } else {
        // Labels with the panel's edit fields, 1.5 lines apart. The right
        // block moves left as far as its fields need to end inside the frame.
        const int fieldColumns = sink_->FieldColumns(kPlanTextSize);
        // Worked example: with the default frame end of 160 and a field of 30 columns, min(115,
        // 160-1-30=129) keeps 115. A screen frame ending at 140 with a 35-column field gives 104,
        // and its label moves to 89.
        const int rightField = std::min(kRightFieldColumn, sink_->FrameEndColumn() - 1 - fieldColumns);
        const int rightLabel = rightField - (kRightFieldColumn - kRightLabelColumn);
        // Field numbers run 1-5 down the left block and 6-9 down the right, matching the sink's
        // description fields 1-9.
        int field = 1;
        for (int i = 0; i < 5; ++i, ++field) {
            // All labels share row row+2; step i moves each one down 1.5 lines, so the five left
            // items span six lines.
            sink_->Text({row + 2, 4, i}, kLeft[i].label);
            sink_->TextField({row + 2, 22, i}, field, PlanTextOf(r, kLeft[i].text), kPlanTextSize);
        }
        for (int i = 0; i < 4; ++i, ++field) {
            sink_->Text({row + 2, rightLabel, i}, kRight[i].label);
            sink_->TextField({row + 2, rightField, i}, field, PlanTextOf(r, kRight[i].text), kPlanTextSize);
        }
        row += 9;
        lines += 9;
    }
    // The test name sits between two rules: one on its own row and one on the row below. The 3-row
    // advance leaves a free row after them.
    sink_->Rule(row);
    row += 1;
    lines += 1;
    Text(row, 4, ReportFormat("TEST: %s", testName.c_str()));
    sink_->Rule(row + 1);
    row += 3;
    lines += 3;

    // The SCR lines and their rule sit below the test name. lines grows by 4 but row is not moved,
    // because nothing follows in the header.
    if (g_shotState.shotType == kShotScr) {
        const std::vector<std::string> scr = ScrLines();
        Text(row, 4, scr[0]);
        Text(row + 1, 4, scr[1]);
        sink_->Rule(row + 2);
        lines += 4;
    }
}

// The values are filled from the results together with the current g_testPlan, so these texts
// follow the loaded plan.
std::vector<std::string> ResultsReport::ScrLines() const {
    ReportValues values;
    FillContactReportValues(*results_, g_testPlan, values);
    return {"Test Current: " + TestCurrentText(values), "Static Resistance: " + StaticResistanceText(values)};
}

// Text mode turns every section writer to Emit into text_ instead of drawing. The order is the
// title, the format version, the header, the travel section, and then the contact tables by
// operation.
std::string ResultsReport::ShotTextReport() {
    text_.clear();
    textMode_ = true;
    if (results_) {
        const AnalysisResults& r = *results_;
        Emit("BREAKER TIMING RESULTS\n\n");
        // The high byte is printed before the point and the low byte after it: 0x0305 prints
        // "VERSION 3.5".
        Emit(ReportFormat("CIRCUIT BREAKER ANALYZER, VERSION %d.%d\n", kFileFormatVersion >> 8,
                          kFileFormatVersion & 0xFF));
        int lines = 0;
        WriteHeader(lines);
        Emit("\n\n");
        WriteTravelAnalysis(0);
        Emit("\n\n");
        // The first operation, then the second and, for O-C-O, the second open.
        const int first = g_shotState.initiallyClosed ? kReportOpen : kReportClose;
        // Row and column are 0 because text mode places nothing on a page. A resistor table
        // follows its contact table only when this shot's resistorFlag is set, and it never has a
        // wipe column.
        auto tables = [&](int operation, bool wipe, bool spaced) {
            WriteContactTable(operation, false, wipe, 0, 0, 0, lines);
            if (spaced) Emit("\n\n");
            if (r.resistorFlag) {
                WriteContactTable(operation, true, false, 0, 0, 0, lines);
                if (spaced) Emit("\n\n");
            }
        };
        // SLOW-C and SCR shots store no contact times: they have no tables.
        const bool timed = !OperationKinds(static_cast<int>(r.shotType)).empty();
        if (timed) tables(first, true, true);
        // The opposite operation follows only for a multi-operation shot. An O-C-O shot then adds
        // the reopen tables, with no wipe and no blank lines after them.
        if (timed && r.multiOperation) {
            tables(first == kReportOpen ? kReportClose : kReportOpen, true, true);
            if (r.shotType == kShotOpenCloseOpen) tables(kReportReopen, false, false);
        }
    }
    // The mode is cleared before returning, and the swap hands the content out while leaving text_
    // empty for the next call.
    textMode_ = false;
    std::string text;
    text.swap(text_);
    return text;
}

// With no results attached nothing is written, 0 is returned and error is left unchanged.
int ResultsReport::WriteShotTextReport(const std::string& path, std::error_code* error) {
    if (!results_) return 0;
    return WriteTextFile(path, ShotTextReport(), error);
}

}  // namespace tickwell
