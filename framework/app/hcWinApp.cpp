/*
 * Ties the wx application to hcAppBase. The constructor makes the title the display name. The
 * update helpers walk every open document through ForEachDocument. The main-window title methods
 * act on the top window, converting between UTF-8 std::string and wxString.
 */
#include "framework/app/hcWinApp.h"

#include <wx/docview.h>
#include <wx/window.h>

#include "framework/dialogs/dlgHCAbout.h"
#include "framework/doc/hcDocument.h"

hcWinApp::hcWinApp(std::string appTitle, hcDeviceEntries deviceEntries)
    : hcAppBase(std::move(appTitle), deviceEntries) {
    // The hcAppBase base is built before this body runs, so AppTitle already holds the title.
    SetAppDisplayName(wxString::FromUTF8(AppTitle()));
}

namespace {

// Every document's views get an update; a framework document remakes its
// report first when asked.
void UpdateEveryDocument(bool remakeReports) {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    // Without a document manager there are no documents to update.
    if (!manager) return;
    ForEachDocument(*manager, [remakeReports](wxDocument& document) {
        // Only a framework document remakes its report; any other document still gets its views
        // updated below.
        if (auto* framework = dynamic_cast<hcDocument*>(&document); framework && remakeReports) {
            framework->UpdateReport();
        }
        document.UpdateAllViews(nullptr, nullptr);
    });
}

}  // namespace

void hcWinApp::UpdateAllDocumentViews() { UpdateEveryDocument(false); }

void hcWinApp::UpdateAllReports() { UpdateEveryDocument(true); }

std::string hcWinApp::GetMainWindowTitle() {
    wxWindow* window = GetTopWindow();
    return window ? std::string(window->GetLabel().utf8_str()) : std::string();
}

void hcWinApp::SetMainWindowTitle(const std::string& title) {
    if (wxWindow* window = GetTopWindow()) window->SetLabel(wxString::FromUTF8(title));
}

void ForEachDocument(wxDocManager& manager, const std::function<void(wxDocument&)>& visit) {
    // Copied so that a visit that opens or closes documents does not change the list being walked;
    // a document whose template is not listed is skipped.
    const wxDocVector documents = manager.GetDocumentsVector();
    for (wxDocTemplate* docTemplate : manager.GetTemplatesVector()) {
        for (wxDocument* document : documents) {
            if (document->GetDocumentTemplate() == docTemplate) visit(*document);
        }
    }
}

// Null when wxTheApp is null or the running application is another wxApp type.
hcWinApp* hcGetWinApp() { return dynamic_cast<hcWinApp*>(wxTheApp); }

void hcWinApp::OnAppAbout() {
    dlgHCAbout about(GetTopWindow());
    about.ShowModal();
}
