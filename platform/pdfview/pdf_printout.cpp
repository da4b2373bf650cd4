#include "platform/pdfview/pdf_printout.h"

#include <poppler-document.h>

#include <algorithm>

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

bool PdfPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page)) return false;
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    double dpi = std::clamp(static_cast<double>(std::max(ppiX, ppiY)), 72.0, kMaxPrintDpi);
    wxImage image = RenderPdfPage(document_, page - 1, dpi / 72.0);
    if (!image.IsOk()) return false;
    FitThisSizeToPage(image.GetSize());
    dc->DrawBitmap(wxBitmap(image), 0, 0);
    return true;
}

}  // namespace platform
