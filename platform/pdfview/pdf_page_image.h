#pragma once
// A page of a PDF document rendered by poppler into a wx image, for the
// screen and for the printer.

#include <wx/image.h>

#include "platform/pdfview/pdf_spread_layout.h"

namespace poppler {
class document;
}

namespace platform {

// The page's size in points as it is shown (a page turned by a quarter
// reports its sides swapped); 0 x 0 for an index outside the document.
PdfPageSize PdfShownPageSize(const poppler::document& doc, int index);

// The page on white paper at the given scale; an invalid image when the page
// cannot be rendered or would be larger than kPdfMaxPagePixels on a side.
wxImage RenderPdfPage(const poppler::document& doc, int index, double pixelsPerPoint);

// The part x, y, width x height (pixels) of the page drawn at the placed size
// placedWidth x placedHeight: only that part is rendered, whatever size the
// page declares. An invalid image when the part lies outside the placed page
// or poppler refuses the page.
wxImage RenderPdfPagePart(const poppler::document& doc, int index, int placedWidth, int placedHeight, int x, int y,
                          int width, int height);

}  // namespace platform
