/*
 * A scrolled window that shows one spread of a PDF document at a time. Opening a file loads it
 * with poppler and records each page's size. Every change of page, zoom, layout or window size
 * goes through Relayout, which lays the spread out afresh, lets the painter keep only the pictures
 * still usable and repaints. OnPaint asks the painter for the parts in sight, which renders only
 * what it has not kept, and copies them to the window. Keys, the wheel and the context menu end in
 * TurnSpread, GoToPage or SetViewState.
 */
#include "platform/pdfview/pdf_viewer.h"

#include <poppler-document.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/print.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/chart/chart_print.h"
#include "platform/pdfview/pdf_page_image.h"
#include "platform/pdfview/pdf_printout.h"

namespace platform {

namespace {

const wxColour kBackground(128, 128, 128);
const wxColour kRefusedPaper(224, 224, 224);
const wxColour kRefusedMark(160, 0, 0);
constexpr int kZoomStepPercent = 10;

enum MenuId {
    kMenuFitPage = wxID_HIGHEST + 1,
    kMenuFitWidth,
    kMenuActualSize,
    kMenuSinglePage,
    kMenuFacing,
};

}  // namespace

PdfViewer::PdfViewer()
    : painter_([this](const PdfPlacedPage& placed, const wxRect& part) {
          const wxImage image = RenderPdfPagePart(*document_, placed.index, placed.width, placed.height, part.x,
                                                  part.y, part.width, part.height);
          return image.IsOk() ? wxBitmap(image) : wxBitmap();
      }) {}

PdfViewer::PdfViewer(wxWindow* parent, wxWindowID id) : PdfViewer() { Create(parent, id); }

PdfViewer::~PdfViewer() = default;

bool PdfViewer::Create(wxWindow* parent, wxWindowID id) {
    // Hidden from the start: the views show the viewer when they have a report.
    Hide();
    // wxWANTS_CHARS lets the arrow keys reach OnKeyDown instead of moving the focus.
    if (!wxScrolledCanvas::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS)) return false;
    // OnPaint clears the whole background itself, so no separate erase is needed before it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(16, 16);
    Bind(wxEVT_PAINT, &PdfViewer::OnPaint, this);
    Bind(wxEVT_SIZE, &PdfViewer::OnSize, this);
    Bind(wxEVT_KEY_DOWN, &PdfViewer::OnKeyDown, this);
    Bind(wxEVT_MOUSEWHEEL, &PdfViewer::OnMouseWheel, this);
    Bind(wxEVT_CONTEXT_MENU, &PdfViewer::OnContextMenu, this);
    return true;
}

bool PdfViewer::OpenFile(const std::string& path) {
    // The old document goes first, so a failed open leaves the viewer empty rather than still
    // showing the old file.
    CloseFile();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    poppler::byte_array bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return false;
    // The document takes the bytes over, so the file is not held open.
    std::unique_ptr<poppler::document> document(poppler::document::load_from_data(&bytes));
    if (!document || document->is_locked()) return false;

    document_ = std::move(document);
    documentId_ = ++lastDocumentId_;
    // Sizes are read once here; the layout works from these and never asks poppler again.
    for (int i = 0; i < document_->pages(); ++i) pageSizes_.push_back(PdfShownPageSize(*document_, i));
    page_ = 0;
    Relayout();
    return true;
}

bool PdfViewer::CloseFile() {
    if (!document_) return false;
    document_.reset();
    documentId_ = 0;
    pageSizes_.clear();
    painter_.Clear();
    page_ = 0;
    Relayout();
    return true;
}

int PdfViewer::PageCount() const { return static_cast<int>(pageSizes_.size()); }

bool PdfViewer::GoToPage(int page) {
    if (page < 0 || page >= PageCount()) return false;
    // page_ holds a spread's first page: in facing layout, page 5 shows the spread of pages 4 and
    // 5.
    page_ = PdfSpreadStart(page, state_.layout);
    Relayout();
    return true;
}

void PdfViewer::SetViewState(const PdfViewState& state) {
    state_ = state;
    // A loaded state, or one built by ZoomBy, may ask for any percent; it is held to 10..800 here.
    state_.zoomPercent =
        std::clamp(state_.zoomPercent, PdfViewState::kMinZoomPercent, PdfViewState::kMaxZoomPercent);
    page_ = PdfSpreadStart(page_, state_.layout);
    Relayout();
}

bool PdfViewer::SaveState(const std::string& installDir) const { return SavePdfViewState(installDir, state_); }

bool PdfViewer::LoadState(const std::string& installDir) {
    auto saved = LoadPdfViewState(installDir);
    if (!saved) return false;
    SetViewState(*saved);
    return true;
}

bool PdfViewer::Print(bool showDialog) {
    if (!document_ || document_->pages() < 1) return false;
    // Through the program's print sink, as every other print job goes.
    PdfPrintout printout(*document_);
    return chart::Printing().Print(this, printout, showDialog, wxString()) == chart::PrintOutcome::Printed;
}

void PdfViewer::Relayout() {
    wxSize client = GetClientSize();
    spread_ = LayOutPdfSpread(pageSizes_, page_, state_, client.x, client.y);
    // Called after every layout: a new scale drops every kept picture, and pictures of pages
    // outside the spread are dropped.
    painter_.Keep(spread_);
    SetVirtualSize(spread_.canvasWidth, spread_.canvasHeight);
    Refresh();
}

void PdfViewer::TurnSpread(int direction) {
    // One spread on from the spread's first page: facing pages 2 and 3 turn forward to 4. A target
    // outside the document does nothing.
    int target = page_ + direction * PdfSpreadLength(state_.layout);
    if (target < 0 || target >= PageCount()) return;
    page_ = target;
    // Back to the top-left, so the new spread starts at its top.
    Scroll(0, 0);
    Relayout();
}

void PdfViewer::ZoomBy(int steps) {
    // From whatever scale is shown now, so zooming out of "fit page" starts
    // where the eye is.
    int shownPercent = static_cast<int>(std::lround(spread_.pixelsPerPoint / kPdfScreenPixelsPerPoint * 100));
    PdfViewState state = state_;
    state.zoom = PdfZoomMode::Percent;
    state.zoomPercent = shownPercent + steps * kZoomStepPercent;
    SetViewState(state);
}

void PdfViewer::DrawRefusedPage(wxDC& dc, const PdfPlacedPage& placed, const wxRect& visible) {
    // A page poppler refuses is shown as refused, not as an empty page.
    dc.SetPen(wxPen(kRefusedMark));
    dc.SetBrush(wxBrush(kRefusedPaper));
    dc.DrawRectangle(placed.x, placed.y, placed.width, placed.height);
    dc.DrawLine(placed.x, placed.y, placed.x + placed.width - 1, placed.y + placed.height - 1);
    dc.DrawLine(placed.x + placed.width - 1, placed.y, placed.x, placed.y + placed.height - 1);
    const wxString text = "This page cannot be shown.";
    const wxSize extent = dc.GetTextExtent(text);
    // Text that would not fit with 4 pixels to spare on each side is left out; the crossed page
    // alone marks the page.
    if (extent.x + 8 > placed.width || extent.y + 8 > placed.height) return;
    // In the middle of what is in sight of the page.
    const wxRect shown = visible.Intersect(wxRect(placed.x, placed.y, placed.width, placed.height));
    // The check above keeps each clamp's lower bound at or below its upper bound, so the text
    // stays on the page even when only an edge is in sight.
    const int x = std::clamp(shown.x + (shown.width - extent.x) / 2, placed.x + 4, placed.x + placed.width - extent.x - 4);
    const int y = std::clamp(shown.y + (shown.height - extent.y) / 2, placed.y + 4, placed.y + placed.height - extent.y - 4);
    dc.SetTextForeground(kRefusedMark);
    dc.SetTextBackground(kRefusedPaper);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.DrawText(text, x, y);
}

void PdfViewer::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(kBackground));
    dc.Clear();
    if (!document_) return;
    // The canvas rectangle in sight.
    int startX = 0, startY = 0, unitX = 1, unitY = 1;
    GetViewStart(&startX, &startY);
    GetScrollPixelsPerUnit(&unitX, &unitY);
    // The view start is in scroll units of 16 pixels, so it is multiplied to get canvas pixels.
    const wxRect visible(wxPoint(startX * unitX, startY * unitY), GetClientSize());
    for (const PdfPagePaint<wxBitmap>& paint : painter_.Paint(spread_, visible)) {
        if (!paint.picture) {
            DrawRefusedPage(dc, paint.placed, visible);
            continue;
        }
        wxMemoryDC source;
        source.SelectObjectAsSource(*paint.picture);
        // Copied from the kept picture at source, the part's offset within the possibly wider part
        // drawn earlier.
        dc.Blit(paint.placed.x + paint.part.x, paint.placed.y + paint.part.y, paint.part.width, paint.part.height,
                &source, paint.source.x, paint.source.y);
    }
}

void PdfViewer::OnSize(wxSizeEvent& event) {
    // The fit modes depend on the client size, so every size change lays the spread out again.
    Relayout();
    event.Skip();
}

void PdfViewer::OnKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
    case WXK_PAGEDOWN:
    case WXK_RIGHT: TurnSpread(1); break;
    case WXK_PAGEUP:
    case WXK_LEFT: TurnSpread(-1); break;
    case WXK_HOME: GoToPage(0); break;
    case WXK_END: GoToPage(PageCount() - 1); break;
    case '+':
    case WXK_NUMPAD_ADD: ZoomBy(1); break;
    case '-':
    case WXK_NUMPAD_SUBTRACT: ZoomBy(-1); break;
    default: event.Skip(); break;
    }
}

void PdfViewer::OnMouseWheel(wxMouseEvent& event) {
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        event.Skip();
        return;
    }
    // A touchpad sends many small turns: act once a whole notch has gathered.
    wheelRotation_ += event.GetWheelRotation();
    // Held to at least 1, so a device reporting a delta of 0 still acts.
    int delta = std::max(event.GetWheelDelta(), 1);
    if (std::abs(wheelRotation_) < delta) return;
    // A negative rotation moves forward through the document.
    int direction = wheelRotation_ < 0 ? 1 : -1;
    wheelRotation_ = 0;
    if (event.ControlDown()) {
        ZoomBy(-direction);
        return;
    }
    // Scroll through a page larger than the window; turn the page at its end.
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    int xUnit = 1, yUnit = 1;
    GetScrollPixelsPerUnit(&xUnit, &yUnit);
    // How far the view can scroll down, in pixels; y is in scroll units and is multiplied before
    // the comparison.
    int bottom = spread_.canvasHeight - GetClientSize().y;
    bool canScroll = direction > 0 ? y * yUnit < bottom : y > 0;
    if (bottom > 0 && canScroll) {
        // An eighth of the window a notch, in scroll units: a 400-pixel window scrolls 50 pixels,
        // which is 3 units of 16.
        Scroll(x, y + direction * std::max(1, GetClientSize().y / 8 / std::max(yUnit, 1)));
        return;
    }
    // At the top or bottom, or when the spread fits the window, the wheel turns the spread
    // instead.
    TurnSpread(direction);
}

void PdfViewer::OnContextMenu(wxContextMenuEvent&) {
    wxMenu menu;
    menu.AppendRadioItem(kMenuFitPage, "Fit Page");
    menu.AppendRadioItem(kMenuFitWidth, "Fit Width");
    menu.AppendRadioItem(kMenuActualSize, "Actual Size");
    menu.AppendSeparator();
    menu.AppendRadioItem(kMenuSinglePage, "Single Page");
    menu.AppendRadioItem(kMenuFacing, "Facing");
    // The Percent mode shows as Actual Size even when its percent is not 100.
    menu.Check(state_.zoom == PdfZoomMode::FitPage    ? kMenuFitPage
               : state_.zoom == PdfZoomMode::FitWidth ? kMenuFitWidth
                                                      : kMenuActualSize,
               true);
    menu.Check(state_.layout == PdfPageLayout::Facing ? kMenuFacing : kMenuSinglePage, true);

    PdfViewState state = state_;
    switch (GetPopupMenuSelectionFromUser(menu)) {
    case kMenuFitPage: state.zoom = PdfZoomMode::FitPage; break;
    case kMenuFitWidth: state.zoom = PdfZoomMode::FitWidth; break;
    case kMenuActualSize:
        state.zoom = PdfZoomMode::Percent;
        state.zoomPercent = 100;
        break;
    case kMenuSinglePage: state.layout = PdfPageLayout::SinglePage; break;
    case kMenuFacing: state.layout = PdfPageLayout::Facing; break;
    // Menu dismissed or nothing chosen: the state stays as it is.
    default: return;
    }
    SetViewState(state);
}

}  // namespace platform
