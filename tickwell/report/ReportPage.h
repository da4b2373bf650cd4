#pragma once
// One results or test-plan page drawn with cairo, for the screen, a printer
// or a PDF file: the page's report fonts (made anew for every page), the
// report rectangle, and which content the page holds.
//
// A page that is not scaled to its rectangle (the screen without Scale to
// fit) is laid out on a fixed 640 x 480 page and drawn on 160 x 70 character
// cells of the title-block font's metrics.

#include <cstdint>
#include <string>

#include "tickwell/report/CairoReportSink.h"
#include "tickwell/report/ResultsReport.h"

namespace tickwell {

struct ReportPageRequest {
    bool planDocument = false;  // the document is a test plan: its plan page
    bool printing = false;
    bool fitToWindow = false;   // screen: Scale to fit
    int resultsPage = 0;        // screen: the view's results page index
    int pageNumber = 0;         // printing: the page number within the shot, from 1: the
                                // results page's sheets, then the plan page when asked for
    bool planPageAfterResults = false;  // printing: the plan page follows the results
    ReportRect pageRect;        // the client rectangle, or the printable area
    std::string screenFace = "MS Sans Serif";
    double minScreenTextSize = 0;  // screen: the smallest font size, in pixels
    std::uint32_t textColour = 0;  // red in the lowest byte
};

// The rectangle the report lays its page out in (see above).
ReportRect ReportLayoutRect(const ReportPageRequest& request, const CairoReportSink& sink);
// The room a page laid out on the fixed cells takes with cr's fonts (what a
// window must show of it, scrolling when smaller); an empty rectangle for a
// page scaled to its rectangle, which takes no more room than it is given.
ReportRect FixedPageExtent(cairo_t* cr, const ReportPageRequest& request);

// The sheets the printed results page of results takes on a page of
// request's rectangle (at least 1).
int PrintedResultsSheets(cairo_t* cr, const ReportPageRequest& request, ResultsReport& report,
                         const AnalysisResults* results);

// Draws the page on cr through report (attached to a sink of its own for the
// page, with results; panel and logo may be null). A printed page number past
// the shot's results sheets and plan page draws nothing.
void DrawReportPage(cairo_t* cr, const ReportPageRequest& request, ResultsReport& report,
                    const AnalysisResults* results, ReportPanel* panel, cairo_surface_t* logo);

}  // namespace tickwell
