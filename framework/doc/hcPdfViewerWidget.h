#pragma once
// The PDF viewer widget of a framework view: the page view of platform/pdfview
// answering the view's viewer host (hcPDFViewer).

#include "framework/doc/hcPDFViewer.h"
#include "platform/pdfview/pdf_viewer.h"

class hcPdfViewerWidget : public platform::PdfViewer, public hcPdfViewerControl {
public:
    // Created hidden, as a child of the view's window.
    hcPdfViewerWidget(wxWindow* parent, wxWindowID id);

    std::uint32_t OpenPdf(const std::string& path) override;
    void ClosePdf() override;
    void PrintPdf(bool showDialog) override;
    void ApplyReportViewSettings() override;
    void SaveViewState(const std::string& folder) override;
    void LoadViewState(const std::string& folder) override;
    void ShowViewer() override;
};
