/*
 * Checks two document helpers from hcWinApp against a wx document manager built inside each test.
 * One test checks the order in which ForEachDocument visits documents, and the other checks that
 * UpdateAllDocumentViews reaches every view. Both tests need a display, required through
 * HC_REQUIRE_DISPLAY.
 */
#include <gtest/gtest.h>
#include <wx/docview.h>

#include <vector>

#include "framework/app/hcWinApp.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

// Makes a bare document under docTemplate and adds it to manager; the pointer is returned so the
// tests can compare identities.
wxDocument* AddDocument(wxDocManager& manager, wxDocTemplate* docTemplate) {
    auto* document = new wxDocument;
    document->SetDocumentTemplate(docTemplate);
    manager.AddDocument(document);
    return document;
}

TEST(WinAppGui, DocumentsAreVisitedTemplateByTemplateInOpeningOrder) {
    HC_REQUIRE_DISPLAY();
    wxDocManager manager;
    // The template constructor registers each template with the manager, so A is registered before
    // B.
    auto* first = new wxDocTemplate(&manager, "A", "*.a", "", "a", "DocA", "ViewA",
                                    CLASSINFO(wxDocument), CLASSINFO(wxView));
    auto* second = new wxDocTemplate(&manager, "B", "*.b", "", "b", "DocB", "ViewB",
                                     CLASSINFO(wxDocument), CLASSINFO(wxView));
    // The documents are opened B, A, B so that opening order and template order differ.
    wxDocument* b1 = AddDocument(manager, second);
    wxDocument* a1 = AddDocument(manager, first);
    wxDocument* b2 = AddDocument(manager, second);

    std::vector<wxDocument*> visited;
    ForEachDocument(manager, [&](wxDocument& document) { visited.push_back(&document); });
    // Documents come grouped by template in template order, then in opening order within a
    // template: a1 comes first although it was opened second.
    EXPECT_EQ(visited, (std::vector<wxDocument*>{a1, b1, b2}));
}

class CountingView : public wxView {
public:
    void OnDraw(wxDC*) override {}
    // Counts the calls; the broadcast update passes neither a sender nor a hint.
    void OnUpdate(wxView* sender, wxObject* hint) override {
        ++updates;
        EXPECT_EQ(sender, nullptr);
        EXPECT_EQ(hint, nullptr);
    }
    int updates = 0;
};

TEST(WinAppGui, UpdateAllDocumentViewsUpdatesEveryViewOfEveryDocument) {
    HC_REQUIRE_DISPLAY();
    wxDocManager manager;
    auto* docTemplate = new wxDocTemplate(&manager, "A", "*.a", "", "a", "DocA", "ViewA",
                                          CLASSINFO(wxDocument), CLASSINFO(wxView));
    std::vector<CountingView*> views;
    for (int i = 0; i < 2; ++i) {
        wxDocument* document = AddDocument(manager, docTemplate);
        for (int j = 0; j < 2; ++j) {
            views.push_back(new CountingView);
            // Two views on each of two documents, four views in all.
            views.back()->SetDocument(document);
        }
    }

    // A wx application object makes itself the running one; the test's own
    // comes back afterwards.
    wxAppConsole* running = wxApp::GetInstance();
    {
        hcWinApp app("Ostaline");
        app.UpdateAllDocumentViews();
    }
    wxApp::SetInstance(running);
    // Each of the four views is updated exactly once.
    for (CountingView* view : views) EXPECT_EQ(view->updates, 1);
}

}  // namespace
