// The main frame's commands that open, merge and move tests and plans: the
// file browsers, the merge, and the instrument transfers.

#include <memory>
#include <string>

#include "framework/doc/hcOpenDocuments.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/transfers/dlgUploadTestPlan.h"
#include "ostaline/app/transfers/ostaFileDownload.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "ostaline/app/transfers/ostaTransfer.h"

bool CMainFrame::HasActiveDocument() {
    return GetDocumentManager() && GetDocumentManager()->GetCurrentDocument() != nullptr;
}

void CMainFrame::OnOpenTest(wxCommandEvent&) {
    ostaOpenTest dialog(this);
    if (dialog.ShowModal() == wxID_OK) app_.OpenDocumentFile(dialog.chosenPath);
}

void CMainFrame::OnTestplanOpen(wxCommandEvent&) {
    ostaOpenPlan dialog(this);
    if (dialog.ShowModal() == wxID_OK) app_.OpenDocumentFile(dialog.chosenPath);
}

void CMainFrame::OnTestplanImport(wxCommandEvent&) {
    if (HasActiveDocument()) return;  // the document's command then
    // While the flag is up, the plan the new document loads becomes the current plan.
    app_.openPlanFlag = 1;
    ostaOpenPlan dialog(this);
    if (dialog.ShowModal() == wxID_OK) app_.OpenDocumentFile(dialog.chosenPath);
    app_.openPlanFlag = 0;
}

void CMainFrame::OnMergeTests(wxCommandEvent&) {
    ostaOpenTest dialog(this);
    dialog.multipleSelection = 1;
    if (dialog.ShowModal() != wxID_OK) return;
    std::string mergedPath;
    if (MergeTestRecords(dialog.selectedPaths, mergedPath, IsFileOpenInWindow)) app_.OpenDocumentFile(mergedPath);
}

void CMainFrame::OnTestplanNew(wxCommandEvent&) {
    if (wxDocManager* manager = GetDocumentManager()) manager->CreateNewDocument();
}

void CMainFrame::OnTestOverlay(wxCommandEvent&) {
    ostaOpenTest dialog(this);
    dialog.multipleSelection = 1;
    dialog.overlayMode = 1;
    if (dialog.ShowModal() != wxID_OK) return;
    // The new document reads the request while the flag is up: it becomes an
    // overlay of the two chosen shots.
    app_.OverlayRequest = 1;
    app_.overlayRequest = &dialog;
    if (wxDocManager* manager = GetDocumentManager()) manager->CreateNewDocument();
    app_.overlayRequest = nullptr;
    app_.OverlayRequest = 0;
}

void CMainFrame::OnTestDownload(wxCommandEvent&) {
    ostaFileDownload dialog(app_.device, this);
    dialog.mode = kTransferTests;
    dialog.ShowModal();
}

void CMainFrame::OnTestplanDownload(wxCommandEvent&) {
    ostaFileDownload dialog(app_.device, this);
    dialog.mode = kTransferPlans;
    dialog.ShowModal();
}

void CMainFrame::OnTestplanUpload(wxCommandEvent&) {
    ostaOpenPlan plans(this);
    plans.multipleSelection = 1;
    if (plans.ShowModal() != wxID_OK) return;
    dlgUploadTestPlan position(app_.device, this);
    if (position.ShowModal() != wxID_OK) return;
    ostaPlanUpload upload(app_.device, plans, position.record, this);
    upload.ShowModal();
}
