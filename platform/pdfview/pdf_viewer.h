#pragma once
// The PDF viewer widget: shows the pages of one PDF document, one page or two
// facing pages at a time, fitted to the window or at a zoom, and prints the
// document. The document is read into memory when it is opened, so the file
// itself is never held and may be replaced while it is shown.
//
// Navigation: Page Up/Down, the arrow keys, Home and End, the mouse wheel
// (which scrolls first when the pages are larger than the window); Ctrl with
// the wheel, '+' and '-' zoom; the context menu chooses the zoom and layout.

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdfview/pdf_page_painter.h"
#include "platform/pdfview/pdf_spread_layout.h"
#include "platform/pdfview/pdf_view_state.h"

namespace poppler {
class document;
}

namespace platform {

class PdfViewer : public wxScrolledCanvas {
public:
    PdfViewer();
    // Creates the window hidden; Show() shows it.
    PdfViewer(wxWindow* parent, wxWindowID id);
    ~PdfViewer() override;
    bool Create(wxWindow* parent, wxWindowID id);

    // Opens the PDF in place of the one shown, at its first page. False, with
    // nothing open, when the file cannot be read as an unlocked PDF.
    bool OpenFile(const std::string& path);
    // Closes the open document; false when none was open.
    bool CloseFile();
    // The id of the open document (each open gives a new one); 0 when none.
    std::uint32_t DocumentId() const { return documentId_; }
    int PageCount() const;
    int CurrentPage() const { return page_; }
    // Shows the spread holding the page (0-based); false outside the document.
    bool GoToPage(int page);

    const PdfViewState& ViewState() const { return state_; }
    void SetViewState(const PdfViewState& state);
    // The view state in pdfControls.dat of the folder (the install folder, or
    // the user's when that is not writable).
    bool SaveState(const std::string& folder) const;
    bool LoadState(const std::string& folder);

    // Prints the open document, through the print dialog when asked; false
    // without a document, when the user cancels or printing fails.
    bool Print(bool showDialog);

    // The placement of the pages shown now, in canvas pixels.
    const PdfSpread& Spread() const { return spread_; }

private:
    void Relayout();
    void TurnSpread(int direction);
    void ZoomBy(int steps);
    void DrawRefusedPage(wxDC& dc, const PdfPlacedPage& placed, const wxRect& visible);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    std::unique_ptr<poppler::document> document_;
    std::uint32_t documentId_ = 0;
    std::uint32_t lastDocumentId_ = 0;
    std::vector<PdfPageSize> pageSizes_;
    int page_ = 0;
    PdfViewState state_;
    PdfSpread spread_;
    PdfPagePainter<wxBitmap> painter_;
    int wheelRotation_ = 0;  // wheel turns not yet acted on
};

}  // namespace platform
