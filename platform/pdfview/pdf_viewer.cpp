#include "platform/pdfview/pdf_viewer.h"

#include <poppler-document.h>
#include <wx/dcbuffer.h>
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
constexpr int kZoomStepPercent = 10;

enum MenuId {
    kMenuFitPage = wxID_HIGHEST + 1,
    kMenuFitWidth,
    kMenuActualSize,
    kMenuSinglePage,
    kMenuFacing,
};

}  // namespace

PdfViewer::PdfViewer() = default;

PdfViewer::PdfViewer(wxWindow* parent, wxWindowID id) { Create(parent, id); }

PdfViewer::~PdfViewer() = default;

bool PdfViewer::Create(wxWindow* parent, wxWindowID id) {
    // Hidden from the start: the views show the viewer when they have a report.
    Hide();
    if (!wxScrolledCanvas::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS)) return false;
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
    renderedPages_.clear();
    page_ = 0;
    Relayout();
    return true;
}

int PdfViewer::PageCount() const { return static_cast<int>(pageSizes_.size()); }

bool PdfViewer::GoToPage(int page) {
    if (page < 0 || page >= PageCount()) return false;
    page_ = PdfSpreadStart(page, state_.layout);
    Relayout();
    return true;
}

void PdfViewer::SetViewState(const PdfViewState& state) {
    state_ = state;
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
    if (spread_.pixelsPerPoint != renderedScale_) {
        renderedPages_.clear();
        renderedScale_ = spread_.pixelsPerPoint;
    }
    // Keep only the pages shown.
    for (auto it = renderedPages_.begin(); it != renderedPages_.end();) {
        bool shown = std::any_of(spread_.pages.begin(), spread_.pages.end(),
                                 [&](const PdfPlacedPage& p) { return p.index == it->first; });
        it = shown ? std::next(it) : renderedPages_.erase(it);
    }
    SetVirtualSize(spread_.canvasWidth, spread_.canvasHeight);
    Refresh();
}

void PdfViewer::TurnSpread(int direction) {
    int target = page_ + direction * PdfSpreadLength(state_.layout);
    if (target < 0 || target >= PageCount()) return;
    page_ = target;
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

const wxBitmap& PdfViewer::PageBitmap(const PdfPlacedPage& placed) {
    auto found = renderedPages_.find(placed.index);
    if (found != renderedPages_.end()) return found->second;
    wxImage image = RenderPdfPage(*document_, placed.index, spread_.pixelsPerPoint);
    wxBitmap bitmap;
    if (image.IsOk()) {
        // Rounding in the renderer may differ by a pixel from the layout.
        if (image.GetWidth() != placed.width || image.GetHeight() != placed.height) {
            image.Rescale(std::max(placed.width, 1), std::max(placed.height, 1), wxIMAGE_QUALITY_BILINEAR);
        }
        bitmap = wxBitmap(image);
    }
    return renderedPages_.emplace(placed.index, bitmap).first->second;
}

void PdfViewer::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(kBackground));
    dc.Clear();
    if (!document_) return;
    for (const PdfPlacedPage& placed : spread_.pages) {
        const wxBitmap& bitmap = PageBitmap(placed);
        if (bitmap.IsOk()) {
            dc.DrawBitmap(bitmap, placed.x, placed.y);
        } else {  // a page poppler could not render shows as blank paper
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(placed.x, placed.y, placed.width, placed.height);
        }
    }
}

void PdfViewer::OnSize(wxSizeEvent& event) {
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
    int delta = std::max(event.GetWheelDelta(), 1);
    if (std::abs(wheelRotation_) < delta) return;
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
    int bottom = spread_.canvasHeight - GetClientSize().y;
    bool canScroll = direction > 0 ? y * yUnit < bottom : y > 0;
    if (bottom > 0 && canScroll) {
        Scroll(x, y + direction * std::max(1, GetClientSize().y / 8 / std::max(yUnit, 1)));
        return;
    }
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
    default: return;
    }
    SetViewState(state);
}

}  // namespace platform
