#include "tickwell/report/ReportPage.h"

#include <cairo.h>

#include <algorithm>

#include "tickwell/report/PrintedSheets.h"

namespace tickwell {

namespace {

constexpr int kFixedPageWidth = 640;
constexpr int kFixedPageHeight = 480;
constexpr int kFixedPageColumns = 160;
constexpr int kFixedPageRows = 70;

bool Scaled(const ReportPageRequest& request) { return request.printing || request.fitToWindow; }

// The page height the printed fonts are sized by. The page's columns were
// laid out for letter paper (8.5 x 11): on paper narrower than that for its
// height (A4) the fonts follow the width, so the rightmost table stays on it.
int PrintedFontPageHeight(const ReportRect& page) {
    constexpr int kLetterWidth = 612;
    constexpr int kLetterHeight = 792;
    const long heightForWidth = static_cast<long>(page.Width()) * kLetterHeight / kLetterWidth;
    return static_cast<int>(std::min<long>(page.Height(), heightForWidth));
}

// The sink of one page on cr, with the page's report fonts made.
CairoReportSink PageSink(cairo_t* cr, const ReportPageRequest& request) {
    const int height = request.printing  ? PrintedFontPageHeight(request.pageRect)
                       : Scaled(request) ? request.pageRect.Height()
                                         : kFixedPageHeight;
    const ReportRect fontPage = Scaled(request) ? request.pageRect : ReportRect{0, 0, kFixedPageWidth, kFixedPageHeight};
    return CairoReportSink(cr, fontPage, ResultsPageFonts(height, request.printing), request.printing,
                           request.screenFace, request.minScreenTextSize);
}

}  // namespace

ReportRect ReportLayoutRect(const ReportPageRequest& request, const CairoReportSink& sink) {
    if (Scaled(request)) return request.pageRect;
    const ReportFontMetrics& cells = sink.Metrics(kReportTitleBlockFont);
    return {0, 0, kFixedPageColumns * cells.charWidth, kFixedPageRows * cells.height};
}

ReportRect FixedPageExtent(cairo_t* cr, const ReportPageRequest& request) {
    if (Scaled(request)) return {};
    // Making the fonts selects one into cr: the drawing that follows keeps its own.
    cairo_save(cr);
    const ReportRect extent = ReportLayoutRect(request, PageSink(cr, request));
    cairo_restore(cr);
    return extent;
}

void DrawReportPage(cairo_t* cr, const ReportPageRequest& request, ResultsReport& report,
                    const AnalysisResults* results, ReportPanel* panel, cairo_surface_t* logo) {
    CairoReportSink sink = PageSink(cr, request);
    sink.SetPageRect(ReportLayoutRect(request, sink));
    sink.SetPanel(panel);
    sink.SetLogo(logo);
    sink.SetTextColour(request.textColour);
    report.Attach(&sink, results);

    const bool printing = request.printing;
    if (request.planDocument) {
        report.PrintTestPlan(printing, printing);
        return;
    }
    if (printing) {
        const PrintedSheets sheets = PlanResultsSheets(report, sink, results);
        const int sheet = request.pageNumber - 1;
        if (sheet >= 0 && sheet < sheets.Count()) {
            DrawResultsSheet(report, sink, results, sheets, sheet);
            return;
        }
        if (!request.planPageAfterResults || sheet != sheets.Count()) return;
    }
    if (printing || request.resultsPage == 1) {
        // The plan page after the results: not the first page, so the
        // description fields' Edit button stays hidden.
        report.SetPageIndex(2);
        report.PrintTestPlan(printing, printing);
        return;
    }
    report.DrawResultsPage(request.resultsPage, false);
}

int PrintedResultsSheets(cairo_t* cr, const ReportPageRequest& request, ResultsReport& report,
                         const AnalysisResults* results) {
    if (!request.printing || request.planDocument) return 1;
    cairo_save(cr);
    CairoReportSink sink = PageSink(cr, request);
    sink.SetPageRect(ReportLayoutRect(request, sink));
    const int count = PlanResultsSheets(report, sink, results).Count();
    cairo_restore(cr);
    return count;
}

}  // namespace tickwell
