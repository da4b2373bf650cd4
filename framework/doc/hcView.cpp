/*
 * Ties the view logic to wx: hcView makes an hcViewWindow that paints through the view and keeps
 * the PDF viewer widget sized to its client area, and attaches that widget to Viewer. View and
 * window hold plain pointers to each other. Whichever goes first clears the other's pointer
 * through ViewGone or WindowGone, so neither calls into one already destroyed. Releasing the
 * window saves the viewer state and detaches the widget.
 */
#include "framework/doc/hcView.h"

#include <wx/dcclient.h>

#include "framework/dialogs/dlgHCExport.h"
#include "framework/doc/hcDocument.h"
#include "framework/doc/hcPdfViewerWidget.h"

// The view's window: it paints through the view, keeps the viewer widget
// over its whole client area and tells the view when it goes.
class hcViewWindow : public wxWindow {
public:
    hcViewWindow(hcView* view, wxWindow* parent, wxWindowID id, long style)
        : wxWindow(parent, id, wxDefaultPosition, parent->GetClientSize(), style), view_(view) {
        // wxBG_STYLE_PAINT leaves the whole background to OnPaint, which clears it itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &hcViewWindow::OnPaint, this);
        Bind(wxEVT_SIZE, &hcViewWindow::OnSize, this);
    }
    ~hcViewWindow() override {
        // The view saves the viewer state and stops using the window and widget before they are
        // destroyed.
        if (view_) view_->WindowGone();
    }
    void ViewGone() { view_ = nullptr; }
    void SetViewer(wxWindow* viewer) { viewer_ = viewer; }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetBackground(GetBackgroundColour());
        dc.Clear();
        if (view_) view_->OnDraw(&dc);
    }
    void OnSize(wxSizeEvent& event) {
        // Keeps the viewer over the whole client area; Skip lets the default size handling run as
        // well.
        if (viewer_) viewer_->SetSize(GetClientSize());
        event.Skip();
    }

    hcView* view_;
    wxWindow* viewer_ = nullptr;
};

int HintValue(const wxObject* hint) {
    const auto* numbered = dynamic_cast<const hcUpdateHint*>(hint);
    // dynamic_cast gives null for a null hint or any other wxObject, so both read as 0.
    return numbered ? numbered->value : 0;
}

hcView::hcView() = default;

hcView::~hcView() {
    // The viewer state is saved while the widget still exists, then a surviving window is told not
    // to call back into this view.
    ReleaseWindow();
    if (window_) window_->ViewGone();
    // The framework registry; the library's view list is left to ~wxView.
    if (document_) document_->hcDocumentBase::RemoveView(this);
}

void hcView::SetDocument(wxDocument* document) {
    wxView::SetDocument(document);
    // Null when the document is not an hcDocument; Document() then returns null and the view logic
    // acts as if no document were attached.
    document_ = dynamic_cast<hcDocument*>(document);
}

hcDocumentBase* hcView::Document() { return document_; }

wxWindow* hcView::GetViewWindow() const { return window_; }

bool hcView::CreateViewWindow(wxWindow* parent, wxWindowID id) {
    // A second call keeps the existing window and makes no new one.
    if (window_) return false;
    window_ = new hcViewWindow(this, parent, id, ViewWindowStyle());
    if (NeedsViewer()) {
        viewerWidget_ = new hcPdfViewerWidget(window_, kPdfViewerId);
        // Sized now to the window's current client area; later resizes reach it through OnSize.
        viewerWidget_->SetSize(window_->GetClientSize());
        window_->SetViewer(viewerWidget_);
        Viewer.Attach(viewerWidget_);
    }
    return true;
}

void hcView::OnInitialUpdate() { InitialUpdate(); }

void hcView::OnUpdate(wxView*, wxObject* hint) { UpdateViewer(HintValue(hint)); }

void hcView::OnDraw(wxDC*) {}

void hcView::WindowGone() {
    ReleaseWindow();
    window_ = nullptr;
}

void hcView::ReleaseWindow() {
    // Saved only while a widget is attached, before Attach(nullptr) drops it; a second call finds
    // none and saves nothing.
    if (viewerWidget_) SaveViewerState();
    Viewer.Attach(nullptr);
    viewerWidget_ = nullptr;
}

void hcView::RunExportDialog(const std::string& message, const hcExportChoice& choice) {
    dlgHCExport dialog(this);
    dialog.message = message;
    dialog.xml = choice.xml;
    dialog.pdf = choice.pdf;
    dialog.excel = choice.excel;
    dialog.ShowModal();
}

void hcView::UpdateSelf(int hint) {
    // The hint lives on the stack just for this OnUpdate call, carrying the number as a document's
    // update would.
    hcUpdateHint numbered(hint);
    OnUpdate(nullptr, &numbered);
}
