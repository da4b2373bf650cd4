#pragma once
// Where the viewer draws the pages it shows: one page, or two facing pages
// side by side, scaled as the zoom mode asks. Pure arithmetic, so it is
// tested without a window.

#include <vector>

#include "platform/pdfview/pdf_view_state.h"

namespace platform {

// A page's size in points.
struct PdfPageSize {
    double width = 0;
    double height = 0;
};

// A page placed in the view's canvas, in pixels.
struct PdfPlacedPage {
    int index = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PdfSpread {
    std::vector<PdfPlacedPage> pages;
    int canvasWidth = 0;   // at least the window's size; more when the pages are larger
    int canvasHeight = 0;
    double pixelsPerPoint = 1;
};

inline constexpr int kPdfSpreadMargin = 8;   // pixels around and between pages
inline constexpr double kPdfScreenPixelsPerPoint = 96.0 / 72.0;  // zoom 100 %
// The largest page side a PDF may declare (200 inches); a file may claim any
// number, and the layout's pixel arithmetic must not overflow.
inline constexpr double kPdfMaxPagePoints = 14400;
// The largest page side the viewer draws, in pixels: the toolkit's drawing
// surfaces stop at 32767, so a larger zoom or fit would draw nothing.
inline constexpr int kPdfMaxPagePixels = 32767;

// The page's size as the layout takes it: each side between 1 point and
// kPdfMaxPagePoints; a side that is not a finite number counts as 1 point.
PdfPageSize BoundedPdfPageSize(PdfPageSize size);

// The first page of the spread that shows the page: facing pages go in pairs,
// the first and the second page together.
int PdfSpreadStart(int page, PdfPageLayout layout);
// The number of pages a spread shows at most.
int PdfSpreadLength(PdfPageLayout layout);

// The spread holding the page, for a window of the given client size. No
// pages when the page index is outside the document.
PdfSpread LayOutPdfSpread(const std::vector<PdfPageSize>& pages, int page, const PdfViewState& state,
                          int clientWidth, int clientHeight);

}  // namespace platform
