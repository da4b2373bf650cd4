/*
 * Maps each hcPdfViewerControl request onto the matching platform::PdfViewer call, so the host
 * reaches the widget only through that interface.
 */
#include "framework/doc/hcPdfViewerWidget.h"

hcPdfViewerWidget::hcPdfViewerWidget(wxWindow* parent, wxWindowID id) : platform::PdfViewer(parent, id) {}

std::uint32_t hcPdfViewerWidget::OpenPdf(const std::string& path) {
    // A failed open gives 0, the id the host reads as no document.
    return OpenFile(path) ? DocumentId() : 0;
}

void hcPdfViewerWidget::ClosePdf() { CloseFile(); }

void hcPdfViewerWidget::PrintPdf(bool showDialog) { Print(showDialog); }

void hcPdfViewerWidget::ApplyReportViewSettings() {
    // Starting from the current state keeps its other fields; only zoom and layout are changed.
    platform::PdfViewState state = ViewState();
    state.zoom = platform::PdfZoomMode::FitPage;
    state.layout = platform::PdfPageLayout::Facing;
    SetViewState(state);
}

void hcPdfViewerWidget::SaveViewState(const std::string& folder) { SaveState(folder); }

void hcPdfViewerWidget::LoadViewState(const std::string& folder) { LoadState(folder); }

void hcPdfViewerWidget::ShowViewer() { Show(); }
