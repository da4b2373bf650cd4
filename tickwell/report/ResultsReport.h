#pragma once
// The results report of one analysed shot: one set of section writers for
// the results page (screen and printer, through a ReportSink), for the text
// results file and for the worksheet of the shot's Excel export. Sections take a start row and report the rows they used
// so that the page can stack them. Reads g_shotState, g_testPlan, the unit
// globals, g_cycleMs and the attached AnalysisResults.

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "tickwell/records/record/AnalysisResults.h"
#include "tickwell/report/ReportSink.h"

class CXLEzAutomation;

namespace tickwell {

// Contact table operations and live/dead table kinds.
// Contact rows an on-screen table shows.
inline constexpr int kScreenTableRows = 12;

enum : int { kReportClose = 0, kReportOpen = 1, kReportReopen = 2 };
enum : int { kLiveDeadContacts = 0, kLiveDeadResistors = 1, kLiveDeadContacts2 = 2, kLiveDeadResistors2 = 3 };


struct TravelTexts;

class ResultsReport {
public:
    ResultsReport();
    ~ResultsReport();
    ResultsReport(const ResultsReport&) = delete;
    ResultsReport& operator=(const ResultsReport&) = delete;

    // Drawing mode on sink; results is the document's, null without a document.
    void Attach(ReportSink* sink, const AnalysisResults* results);
    bool IsDrawing() const { return !textMode_ && !excelMode_; }
    // The page index the panel operations go by: the view sets 2 before it
    // draws the plan page after the results, so that page keeps the
    // description fields' Edit button hidden.
    void SetPageIndex(int pageIndex) { pageIndex_ = pageIndex; }

    // The results page: header, contact block and travel section by shot type.
    void DrawResultsPage(int pageIndex, bool hideDescriptions);
    void DrawPageTitle();

    // Section writers.
    void WriteHeader(int& lines);
    void DrawScreenLayout(int row, int& lines);
    void WriteContactTable(int operation, bool resistors, bool showWipe, int row, int column, int firstEntry,
                           int& lines);
    void WriteLiveDeadTable(int kind, int row, int column, int firstEntry);
    void WriteCtChannelAnalysis(int row, int& lines);
    void WriteCtTouchWipe();
    void WriteTravelAnalysis(int row);
    void WriteTravelLimits3(int row, int& lines);
    void WriteTravelLimits6(int row, int& lines);

    // The current plan's parameters as one page: printed (plain lines) or on
    // the screen (labels with the panel's value fields and Edit buttons). The
    // view passes its document's results; the main frame's plan printout
    // attaches none and gets the plan file line instead of the shot header.
    void PrintTestPlan(bool showFileLine, bool printing);

    // The text results file, written through a temporary file beside it; 1
    // when written, 0 (nothing written, nothing shown) when it cannot be,
    // with the system's reason in error when given.
    int WriteShotTextReport(const std::string& path, std::error_code* error = nullptr);
    // The text results file's content.
    std::string ShotTextReport();

    // The report of the shot file in a new workbook saved at outputPath (an
    // .xlsx file): "Filename:" and the shot path, the header, the travel
    // sections and the contact tables. loadShot opens the shot first; else
    // the shot in the globals is reported. 1 when the workbook was written; 0
    // when the shot does not load or the workbook cannot be written (said).
    int ExportShotToExcel(const std::string& shotPath, const std::string& outputPath, bool loadShot);
    // The text into cell (row, column) of the export's worksheet, exactly as
    // passed (rows and columns from 1).
    void SetCell(int row, int column, const std::string& text);

private:
    bool Printing() const { return sink_ && sink_->IsPrinting(); }
    bool OnScreen() const { return IsDrawing() && !Printing(); }
    void Text(int row, int column, const std::string& text) { sink_->Text({row, column, 0}, text); }
    // One worksheet row from column 1 (empty texts leave their cells blank);
    // the export's row then advances.
    void ExcelRow(const std::vector<std::string>& cells) { ExcelRowFrom(1, cells); }
    void ExcelRowFrom(int firstColumn, const std::vector<std::string>& cells);
    void Emit(const std::string& text) { text_ += text; }
    // Draws a text cut at its TABs, piece i at tabs[i].
    void Tabbed(int row, const std::vector<TabStop>& tabs, const std::string& text);
    // The travel section's worksheet rows.
    void WriteTravelAnalysisCells(const TravelTexts& texts);
    // What an SCR shot measures, as its page shows it: the test current and
    // static resistance lines.
    std::vector<std::string> ScrLines() const;
    // What a SLOW-C shot measures: the touch and wipe table, its heading and a
    // TAB-separated row for each of contacts 1-3, empty for one the shot did
    // not record (the row keeps its place on the page).
    std::vector<std::string> TouchWipeRows() const;
    // Rows of a table: every contact, at most 12 on the screen.
    int TableRows() const;

    ReportSink* sink_ = nullptr;
    const AnalysisResults* results_ = nullptr;
    int pageIndex_ = 0;
    bool textMode_ = false;
    std::string text_;  // the text file's content in text mode
    bool excelMode_ = false;
    int excelRow_ = 0;                       // the next worksheet row in Excel mode
    std::unique_ptr<CXLEzAutomation> sheet_; // the export's worksheet
    std::unique_ptr<AnalysisResults> excelResults_;  // the export's own analysis
};

}  // namespace tickwell
