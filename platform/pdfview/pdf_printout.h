#pragma once
// The print job of the viewer: every page of a PDF document, each rendered by
// poppler at the printer's resolution (at most 300 dots an inch) and fitted
// to the paper.

#include <wx/print.h>

#include <functional>
#include <string>
#include <vector>

namespace poppler {
class document;
}

namespace platform {

// Draws page index (from 0) of the document on the printout's current page,
// fitted to the paper; false without a page to draw on.
bool DrawPdfPage(wxPrintout& printout, const poppler::document& document, int index);

// The pages of the PDF file, read now, each as the painter of one page of a
// print job; none when the file cannot be read.
std::vector<std::function<bool(wxPrintout&)>> PdfPrintPages(const std::string& path);

class PdfPrintout : public wxPrintout {
public:
    // The document must outlive the printout.
    explicit PdfPrintout(const poppler::document& document);

    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
    bool OnPrintPage(int page) override;

private:
    const poppler::document& document_;
};

}  // namespace platform
