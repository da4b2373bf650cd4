#pragma once
// The framework's application class: a wx application carrying the
// application settings and services of hcAppBase. Each program has exactly
// one, a subclass (OstaApp, CTimerApp).

#include <wx/app.h>

#include <functional>
#include <string>

#include "framework/app/hcAppBase.h"

class wxDocManager;
class wxDocument;

class hcWinApp : public wxApp, public hcAppBase {
public:
    explicit hcWinApp(std::string appTitle,
                      hcDeviceEntries deviceEntries = hcDeviceEntries::Stored);

    // UpdateAllViews (no sender, no hint) on every open document.
    void UpdateAllDocumentViews();
    // The same walk, remaking each framework document's report
    // (hcDocument::UpdateReport) before its views are updated.
    void UpdateAllReports();

    // Shows the framework's About box modally. Products show their own.
    virtual void OnAppAbout();

    // The title of the top window.
    std::string GetMainWindowTitle() override;
    void SetMainWindowTitle(const std::string& title) override;
};

// Visits every document of the manager, template by template in the order the
// templates were added, and each template's documents in the order they were
// opened. The list is taken before the first visit.
void ForEachDocument(wxDocManager& manager, const std::function<void(wxDocument&)>& visit);

// The running wx application as an hcWinApp; null when it is none.
hcWinApp* hcGetWinApp();
