/*
 * Splits the printed results page over sheets in two passes. A measuring PrintedSheetSink draws
 * nothing and records the heading rows, the bands and the last row drawn. Plan turns those marks
 * into segments of rows, each with a sheet and a row on it. A planned PrintedSheetSink then
 * redraws the whole page for one sheet and forwards only what OnSheet puts on that sheet, moved to
 * its row there. The frame, logo, title block, fonts and panel visibility pass through on every
 * planned sheet. After each pass the report is attached to the real sink again.
 */
#include "tickwell/report/PrintedSheets.h"

#include <algorithm>

#include "tickwell/report/ResultsReport.h"

namespace tickwell {

PrintedSheets PrintedSheets::Plan(const PageBands& page, int sheetRows) {
    PrintedSheets plan;
    plan.headingRows_ = page.headingRows;
    std::vector<PageBands::Band> bands = page.bands;
    // The sort is stable, so bands marked at the same row keep their order. The earlier of two
    // such bands then spans zero rows and is skipped below.
    std::stable_sort(bands.begin(), bands.end(),
                     [](const PageBands::Band& a, const PageBands::Band& b) { return a.firstRow < b.firstRow; });
    // With no band the default plan stands: one sheet, and OnSheet puts every row on sheet 0.
    if (bands.empty()) return plan;
    plan.anyBand_ = true;
    plan.firstBandRow_ = bands.front().firstRow;

    const int continuation = page.headingRows + 1;
    const int freshRoom = sheetRows - continuation;  // the rows of a sheet after the first
    int sheet = 0;
    // Rows before the first band keep their page rows on sheet 0, so placing starts at the first
    // band's own row.
    int at = bands.front().firstRow;  // the next free row of the sheet
    bool sheetHasBands = false;
    const auto newSheet = [&] {
        ++sheet;
        at = continuation;
        sheetHasBands = false;
    };
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int first = bands[i].firstRow;
        // A band runs to the next band's first row. The last band runs to the page's end row, and
        // never ends before its own start.
        const int end = i + 1 < bands.size() ? bands[i + 1].firstRow : std::max(page.endRow, first);
        const int rows = end - first;
        if (rows <= 0) continue;
        // A keepRows of 0 counts as 1, and one beyond the band counts as the whole band.
        const int keep = std::clamp(bands[i].keepRows, 1, rows);
        for (int done = 0; done < rows;) {
            const int left = rows - done;
            const int room = sheetRows - at;
            if (left <= room) {
                plan.segments_.push_back({first + done, left, sheet, at});
                at += left;
                sheetHasBands = true;
                break;
            }
            // Whole on a sheet of its own where it fits on one; its kept rows never cut.
            const bool fitsFresh = done == 0 && rows <= freshRoom;
            const bool keptRowsCut = done == 0 && keep > room;
            // A band that has already started on a sheet is never moved. On a sheet with no band
            // yet, moving it would gain nothing, so it is cut there. Example: with sheetRows 60
            // and headingRows 3, continuation rows start at 4 and freshRoom is 56. A first band at
            // row 50 with 20 rows puts rows 50-59 on sheet 0, and its last 10 rows stand at rows
            // 4-13 of sheet 1.
            if (sheetHasBands && (fitsFresh || keptRowsCut)) {
                newSheet();
                continue;
            }
            // Taller than a sheet: as many rows as fit, at least one.
            const int take = std::max(1, room);
            plan.segments_.push_back({first + done, take, sheet, at});
            done += take;
            newSheet();
        }
    }
    // A cut that ends a band exactly leaves the new sheet empty, and that sheet is not counted. At
    // least one sheet is always counted.
    plan.count_ = sheetHasBands ? sheet + 1 : std::max(1, sheet);
    return plan;
}

bool PrintedSheets::OnSheet(int row, int sheet, int& shownRow) const {
    shownRow = row;
    if (row < headingRows_) return true;
    // Without bands, or above the first band, a row is printed unmoved on the first sheet only.
    if (!anyBand_ || row < firstBandRow_) return sheet == 0;
    for (const Segment& segment : segments_) {
        if (row >= segment.firstRow && row < segment.firstRow + segment.rows) {
            shownRow = segment.shownRow + (row - segment.firstRow);
            return segment.sheet == sheet;
        }
    }
    // Past the last band's rows: with the last band.
    if (segments_.empty()) return sheet == 0;
    const Segment& last = segments_.back();
    shownRow = last.shownRow + (row - last.firstRow);
    return last.sheet == sheet;
}

bool PrintedSheetSink::Place(int& row) {
    if (!plan_) {
        // Measuring notes one past this row as the page's end and draws nothing.
        page_.endRow = std::max(page_.endRow, row + 1);
        return false;
    }
    int shown = 0;
    if (!plan_->OnSheet(row, sheet_, shown)) return false;
    row = shown;
    return true;
}

void PrintedSheetSink::SelectFont(int font, bool keepMetrics) {
    if (plan_) target_.SelectFont(font, keepMetrics);
}

void PrintedSheetSink::Text(const ReportPos& pos, const std::string& text) {
    ReportPos shown = pos;
    if (Place(shown.row)) target_.Text(shown, text);
}

void PrintedSheetSink::CentredText(int row, const std::string& text) {
    if (Place(row)) target_.CentredText(row, text);
}

void PrintedSheetSink::Tabbed(int row, const std::vector<TabStop>& tabs, const std::vector<std::string>& pieces) {
    if (Place(row)) target_.Tabbed(row, tabs, pieces);
}

void PrintedSheetSink::RightAlignedCell(int row, int rightColumn, const std::string& text) {
    if (Place(row)) target_.RightAlignedCell(row, rightColumn, text);
}

void PrintedSheetSink::Rule(int row) {
    if (Place(row)) target_.Rule(row);
}

void PrintedSheetSink::FillTableBackground(int column, int row, int endColumn, int endRow) {
    int shown = row;
    // Place notes only the first row, so measuring records the table's end row here.
    if (!plan_) page_.endRow = std::max(page_.endRow, endRow);
    // The end row moves by the same amount as the first row, so the table keeps its height on the
    // sheet.
    if (Place(shown)) target_.FillTableBackground(column, shown, endColumn, endRow + (shown - row));
}

// The page's frame, logo and title block stand on every sheet.
void PrintedSheetSink::PageBorder() {
    if (plan_) target_.PageBorder();
}

void PrintedSheetSink::Logo() {
    if (plan_) target_.Logo();
}

void PrintedSheetSink::TitleBlock(const std::string& text) {
    if (plan_) target_.TitleBlock(text);
}

void PrintedSheetSink::TextField(const ReportPos& pos, int field, const std::string& text, int maxLength) {
    ReportPos shown = pos;
    if (Place(shown.row)) target_.TextField(shown, field, text, maxLength);
}

void PrintedSheetSink::ValueField(const ReportPos& pos, int field, const std::string& text, int maxLength) {
    ReportPos shown = pos;
    if (Place(shown.row)) target_.ValueField(shown, field, text, maxLength);
}

void PrintedSheetSink::PanelButton(const ReportPos& pos, int button, const std::string& caption) {
    ReportPos shown = pos;
    if (Place(shown.row)) target_.PanelButton(shown, button, caption);
}

void PrintedSheetSink::ShowDescriptionFields(bool show, bool firstPage) {
    if (plan_) target_.ShowDescriptionFields(show, firstPage);
}

void PrintedSheetSink::ShowValueFields(bool show) {
    if (plan_) target_.ShowValueFields(show);
}

PrintedSheets PlanResultsSheets(ResultsReport& report, ReportSink& sink, const AnalysisResults* results) {
    PrintedSheetSink measure(sink);
    report.Attach(&measure, results);
    report.DrawResultsPage(0, true);
    // The measuring pass drew nothing. Attaching sink again leaves the report drawing to the
    // page's own sink.
    report.Attach(&sink, results);
    return PrintedSheets::Plan(measure.Marked(), sink.SheetRows());
}

void DrawResultsSheet(ResultsReport& report, ReportSink& sink, const AnalysisResults* results,
                      const PrintedSheets& plan, int sheet) {
    PrintedSheetSink shown(sink, plan, sheet);
    report.Attach(&shown, results);
    report.DrawResultsPage(0, true);
    report.Attach(&sink, results);
}

}  // namespace tickwell
