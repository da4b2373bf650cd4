/*
 * OnCreate puts a child frame holding the view's window into the main frame; OnClose asks the base
 * view first, then destroys that frame.
 */
#include "ostaline/app/OstaView.h"

#include <wx/sizer.h>

#include "ostaline/app/CChildFrame.h"
#include "ostaline/app/CMainFrame.h"
#include "ostaline/app/OstaApp.h"

wxIMPLEMENT_DYNAMIC_CLASS(OstaView, wxView);

bool OstaView::OnCreate(wxDocument* document, long) {
    OstaApp* app = GetOstaApp();
    // Without the application or its main frame there is nowhere to put the tab, so creation
    // fails.
    if (!app || !app->mainFrame) return false;
    auto* frame = new CChildFrame(document, this, app->mainFrame);
    SetFrame(frame);
    CreateViewWindow(frame);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(GetViewWindow(), 1, wxEXPAND);
    frame->SetSizer(layout);
    frame->Show();
    return true;
}

bool OstaView::OnClose(bool deleteWindow) {
    // A false from the base close keeps the view and its frame as they are.
    if (!hcView::OnClose(deleteWindow)) return false;
    Activate(false);
    if (deleteWindow && GetFrame()) {
        GetFrame()->Destroy();
        SetFrame(nullptr);
    }
    return true;
}
