#pragma once
// The results report of one analysed shot: one set of section writers for
// the results page (screen and printer, through a ReportSink) and for the
// text results file. Sections take a start row and report the rows they used
// so that the page can stack them. Reads g_shotState, g_testPlan, the unit
// globals, g_cycleMs and the attached AnalysisResults.

#include <string>
#include <vector>

#include "tickwell/records/record/AnalysisResults.h"
#include "tickwell/report/ReportSink.h"

namespace tickwell {

// Contact table operations and live/dead table kinds.
// Contact rows an on-screen table shows.
inline constexpr int kScreenTableRows = 12;

enum : int { kReportClose = 0, kReportOpen = 1, kReportReopen = 2 };
enum : int { kLiveDeadContacts = 0, kLiveDeadResistors = 1, kLiveDeadContacts2 = 2, kLiveDeadResistors2 = 3 };


class ResultsReport {
public:
    // Drawing mode on sink; results is the document's, null without a document.
    void Attach(ReportSink* sink, const AnalysisResults* results);
    bool IsDrawing() const { return !textMode_; }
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
    // when written, 0 (nothing written, nothing shown) when it cannot be.
    int WriteShotTextReport(const std::string& path);
    // The text results file's content.
    std::string ShotTextReport();

private:
    bool Printing() const { return sink_ && sink_->IsPrinting(); }
    bool OnScreen() const { return !textMode_ && !Printing(); }
    void Text(int row, int column, const std::string& text) { sink_->Text({row, column, 0}, text); }
    void Emit(const std::string& text) { text_ += text; }
    // Draws a text cut at its TABs, piece i at tabs[i].
    void Tabbed(int row, const std::vector<TabStop>& tabs, const std::string& text);
    // Rows of a table: every contact, at most 12 on the screen.
    int TableRows() const;

    ReportSink* sink_ = nullptr;
    const AnalysisResults* results_ = nullptr;
    int pageIndex_ = 0;
    bool textMode_ = false;
    std::string text_;  // the text file's content in text mode
};

}  // namespace tickwell
