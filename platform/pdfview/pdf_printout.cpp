/*
 * Prints a poppler document page by page. DrawPdfPage renders one page to an image at the
 * printer's resolution and draws it fitted to the paper. Both the PdfPrintout job and the painters
 * from PdfPrintPages call it. Printout pages count from 1, document pages from 0.
 */
#include "platform/pdfview/pdf_printout.h"

#include <poppler-document.h>

#include <algorithm>
#include <memory>

#include "platform/pdfview/pdf_page_image.h"

namespace platform {

namespace {
constexpr double kMaxPrintDpi = 300;
}

PdfPrintout::PdfPrintout(const poppler::document& document)
    : wxPrintout("PDF document"), document_(document) {}

bool PdfPrintout::HasPage(int page) { return page >= 1 && page <= document_.pages(); }

void PdfPrintout::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) {
    *minPage = *fromPage = 1;
    *maxPage = *toPage = document_.pages();
}

bool DrawPdfPage(wxPrintout& printout, const poppler::document& document, int index) {
    wxDC* dc = printout.GetDC();
    if (!dc || index < 0 || index >= document.pages()) return false;
    int ppiX = 0, ppiY = 0;
    printout.GetPPIPrinter(&ppiX, &ppiY);
    // A printer reporting 600 dots an inch is rendered at 300, so 300/72 pixels a point; one
    // reporting 0 is rendered at 72.
    double dpi = std::clamp(static_cast<double>(std::max(ppiX, ppiY)), 72.0, kMaxPrintDpi);
    wxImage image = RenderPdfPage(document, index, dpi / 72.0);
    if (!image.IsOk()) return false;
    printout.FitThisSizeToPage(image.GetSize());
    dc->DrawBitmap(wxBitmap(image), 0, 0);
    return true;
}

std::vector<std::function<bool(wxPrintout&)>> PdfPrintPages(const std::string& path) {
    // Shared by every painter, so the document lives as long as the last of them.
    std::shared_ptr<const poppler::document> document(poppler::document::load_from_file(path));
    std::vector<std::function<bool(wxPrintout&)>> pages;
    if (!document || document->is_locked()) return pages;
    for (int i = 0; i < document->pages(); ++i) {
        pages.push_back([document, i](wxPrintout& printout) { return DrawPdfPage(printout, *document, i); });
    }
    return pages;
}

bool PdfPrintout::OnPrintPage(int page) { return DrawPdfPage(*this, document_, page - 1); }

}  // namespace platform
