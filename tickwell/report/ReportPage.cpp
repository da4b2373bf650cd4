#include "tickwell/report/ReportPage.h"

namespace tickwell {

namespace {

constexpr int kFixedPageWidth = 640;
constexpr int kFixedPageHeight = 480;
constexpr int kFixedPageColumns = 160;
constexpr int kFixedPageRows = 70;

bool Scaled(const ReportPageRequest& request) { return request.printing || request.fitToWindow; }

}  // namespace

ReportRect ReportLayoutRect(const ReportPageRequest& request, const CairoReportSink& sink) {
    if (Scaled(request)) return request.pageRect;
    const ReportFontMetrics& cells = sink.Metrics(kReportTitleBlockFont);
    return {0, 0, kFixedPageColumns * cells.charWidth, kFixedPageRows * cells.height};
}

void DrawReportPage(cairo_t* cr, const ReportPageRequest& request, ResultsReport& report,
                    const AnalysisResults* results, ReportPanel* panel, cairo_surface_t* logo) {
    const int height = Scaled(request) ? request.pageRect.Height() : kFixedPageHeight;
    const ReportRect fontPage = Scaled(request) ? request.pageRect : ReportRect{0, 0, kFixedPageWidth, kFixedPageHeight};
    CairoReportSink sink(cr, fontPage, ResultsPageFonts(height, request.printing), request.printing,
                         request.screenFace);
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
    const bool planPage = printing ? request.pageNumber == 2 && request.resultSidePages == 2 : request.resultsPage == 1;
    if (planPage) {
        // The plan page after the results: not the first page, so the
        // description fields' Edit button stays hidden.
        report.SetPageIndex(2);
        report.PrintTestPlan(printing, printing);
        return;
    }
    const int resultsPage = printing ? request.pageNumber - 1 : request.resultsPage;
    report.DrawResultsPage(resultsPage, request.pageNumber != 0);
}

}  // namespace tickwell
