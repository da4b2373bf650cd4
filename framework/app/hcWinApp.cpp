#include "framework/app/hcWinApp.h"

#include <wx/docview.h>

hcWinApp::hcWinApp(std::string appTitle, hcDeviceEntries deviceEntries)
    : hcAppBase(std::move(appTitle), deviceEntries) {
    SetAppDisplayName(wxString::FromUTF8(AppTitle()));
}

void hcWinApp::UpdateAllDocumentViews() {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager) return;
    ForEachDocument(*manager, [](wxDocument& document) { document.UpdateAllViews(nullptr, nullptr); });
}

void ForEachDocument(wxDocManager& manager, const std::function<void(wxDocument&)>& visit) {
    const wxDocVector documents = manager.GetDocumentsVector();
    for (wxDocTemplate* docTemplate : manager.GetTemplatesVector()) {
        for (wxDocument* document : documents) {
            if (document->GetDocumentTemplate() == docTemplate) visit(*document);
        }
    }
}

hcWinApp* hcGetWinApp() { return dynamic_cast<hcWinApp*>(wxTheApp); }
