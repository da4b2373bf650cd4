#pragma once
// The printed results page over as many sheets as its rows need. The report
// lays the page out in rows from the top as if the page had no end, and marks
// its heading (printed on every sheet) and its bands (sections that start a
// sheet rather than stand cut across two, where they fit on one). The plan of
// sheets places each band, and each row of it, on a sheet above the footer;
// the sheet sink then draws one sheet: what stands on it, moved to its row
// there, and the page's frame, logo and title block on every sheet.

#include <vector>

#include "tickwell/report/ReportSink.h"

namespace tickwell {

class ResultsReport;
struct AnalysisResults;

// What the report marks on its page, in rows from the top.
struct PageBands {
    struct Band {
        int firstRow = 0;
        int keepRows = 1;  // rows from its first that stand on one sheet
    };
    int headingRows = 0;       // rows [0, headingRows) stand on every sheet
    std::vector<Band> bands;   // by first row; rows before the first band stand on the first sheet only
    int endRow = 0;            // one past the last row drawn
};

class PrintedSheets {
public:
    // Places the bands on sheets of sheetRows rows (rows [0, sheetRows) lie
    // above the footer). A continuation sheet starts one blank row below the
    // heading. A band that does not fit in the room left goes to a new sheet;
    // one taller than a sheet is cut at rows, its kept rows together.
    static PrintedSheets Plan(const PageBands& page, int sheetRows);

    int Count() const { return count_; }
    // Where a row of the page is printed on sheet: false when it stands on
    // another sheet; else shownRow is its row on the sheet.
    bool OnSheet(int row, int sheet, int& shownRow) const;

private:
    struct Segment {
        int firstRow;  // of the page
        int rows;
        int sheet;
        int shownRow;  // the first row's row on its sheet
    };
    int count_ = 1;
    int headingRows_ = 0;
    int firstBandRow_ = 0;
    bool anyBand_ = false;
    std::vector<Segment> segments_;
};

// A sink between the report and the page's sink. Measuring (no plan), it
// draws nothing and keeps what the report marks and the rows it draws;
// with a plan, it draws one sheet of it on the target.
class PrintedSheetSink : public ReportSink {
public:
    explicit PrintedSheetSink(ReportSink& target) : target_(target) {}
    PrintedSheetSink(ReportSink& target, const PrintedSheets& plan, int sheet)
        : target_(target), plan_(&plan), sheet_(sheet) {}

    const PageBands& Marked() const { return page_; }

    bool IsPrinting() const override { return target_.IsPrinting(); }
    void SelectFont(int font, bool keepMetrics) override;
    void Text(const ReportPos& pos, const std::string& text) override;
    void CentredText(int row, const std::string& text) override;
    void Tabbed(int row, const std::vector<TabStop>& tabs, const std::vector<std::string>& pieces) override;
    void RightAlignedCell(int row, int rightColumn, const std::string& text) override;
    void Rule(int row) override;
    void FillTableBackground(int column, int row, int endColumn, int endRow) override;
    void PageBorder() override;
    void Logo() override;
    void TitleBlock(const std::string& text) override;
    void TextField(const ReportPos& pos, int field, const std::string& text, int maxLength) override;
    void ValueField(const ReportPos& pos, int field, const std::string& text, int maxLength) override;
    void PanelButton(const ReportPos& pos, int button, const std::string& caption) override;
    int FieldColumns(int maxLength) override { return target_.FieldColumns(maxLength); }
    int TextColumns(const std::string& text) override { return target_.TextColumns(text); }
    int FrameEndColumn() override { return target_.FrameEndColumn(); }
    void ShowDescriptionFields(bool show, bool firstPage) override;
    void ShowValueFields(bool show) override;
    int SheetRows() override { return target_.SheetRows(); }
    void SheetHeading(int rows) override { page_.headingRows = rows; }
    void Band(int row, int keepRows) override { page_.bands.push_back({row, keepRows}); }

private:
    // Whether a row is drawn: measuring never, else when it stands on the
    // sheet (row becomes its row there). Measuring notes the row as drawn.
    bool Place(int& row);

    ReportSink& target_;
    const PrintedSheets* plan_ = nullptr;
    int sheet_ = 0;
    PageBands page_;
};

// The sheets of the printed results page of results (as DrawResultsPage
// prints it through sink), on sheets of the sink's rows.
PrintedSheets PlanResultsSheets(ResultsReport& report, ReportSink& sink, const AnalysisResults* results);
// Draws sheet (from 0) of that plan through sink.
void DrawResultsSheet(ResultsReport& report, ReportSink& sink, const AnalysisResults* results,
                      const PrintedSheets& plan, int sheet);

}  // namespace tickwell
