/*
 * Sends a view's viewer requests to the attached hcPdfViewerControl, and each request is dropped
 * while no widget is attached. documentId follows the widget's open document: OpenFile sets it,
 * and CloseFile and Attach reset it. Page insertion works on the files themselves through
 * platform::InsertPages, only closing the widget's document first.
 */
#include "framework/doc/hcPDFViewer.h"

#include "framework/app/hcAppBase.h"
#include "platform/pdfview/pdf_pages.h"

void hcPDFViewer::Attach(hcPdfViewerControl* control) {
    control_ = control;
    documentId = 0;
}

int hcPDFViewer::OpenFile(const std::string& path) {
    // OpenPdf gives 0 for an unreadable file, so documentId becomes 0 then, while the result stays
    // 1.
    if (control_ && !path.empty()) documentId = control_->OpenPdf(path);
    return 1;
}

void hcPDFViewer::CloseFile() {
    // An id of 0 means nothing is open, so ClosePdf is not sent again for a document already
    // closed.
    if (!control_ || documentId == 0) return;
    control_->ClosePdf();
    documentId = 0;
}

int hcPDFViewer::DocumentCommand(int flag) {
    if (control_) control_->PrintPdf(flag != 0);
    return 1;
}

void hcPDFViewer::ApplyViewSettings() {
    if (control_) control_->ApplyReportViewSettings();
}

int hcPDFViewer::SaveState() {
    // Without a user folder the state is not kept: the program's folder holds
    // only what the program ships.
    const std::string folder = hcGetApp().RunTimeFolder(hcUserFolderKind::Config);
    if (control_ && !folder.empty()) control_->SaveViewState(folder);
    return 1;
}

int hcPDFViewer::LoadState() {
    const std::string folder = hcGetApp().RunTimeFolder(hcUserFolderKind::Config);
    // The same folder rule as SaveState: without a user folder no state is read.
    if (control_ && !folder.empty()) control_->LoadViewState(folder);
    return 1;
}

void hcPDFViewer::Show() {
    if (control_) control_->ShowViewer();
}

int hcPDFViewer::InsertPages(const std::string& target, const std::string& source) {
    // Closing first releases the widget's hold on the target before it is rewritten.
    CloseFile();
    return platform::InsertPages(target, source) ? 1 : 0;
}

int hcPDFViewer::InsertPages(const std::string& target, const std::vector<std::vector<std::uint8_t>>& sources) {
    CloseFile();
    return platform::InsertPages(target, sources) ? 1 : 0;
}
