#pragma once
// The print job of the viewer: every page of a PDF document, each rendered by
// poppler at the printer's resolution (at most 300 dots an inch) and fitted
// to the paper.

#include <wx/print.h>

namespace poppler {
class document;
}

namespace platform {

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
