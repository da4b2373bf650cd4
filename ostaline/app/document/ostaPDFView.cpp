/*
 * Sets up the report view as the report-PDF type with its viewer enabled, and shows the viewer
 * after the initial update.
 */
#include "ostaline/app/document/ostaPDFView.h"

#include "framework/doc/hcDocument.h"

wxIMPLEMENT_DYNAMIC_CLASS(ostaPDFView, wxView);

ostaPDFView::ostaPDFView() {
    viewType = kViewShowsReportPdf;
    ViewerEnabled = 1;
}

void ostaPDFView::OnInitialUpdate() {
    hcView::OnInitialUpdate();
    hcDocument* document = GetHcDocument();
    // Without a document, or for a plan, the viewer is left unshown.
    if (document && !document->IsPlan) ShowPdfViewer();
}
