#include <gtest/gtest.h>
#include <wx/docview.h>

#include <vector>

#include "framework/app/hcWinApp.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

wxDocument* AddDocument(wxDocManager& manager, wxDocTemplate* docTemplate) {
    auto* document = new wxDocument;
    document->SetDocumentTemplate(docTemplate);
    manager.AddDocument(document);
    return document;
}

TEST(WinAppGui, DocumentsAreVisitedTemplateByTemplateInOpeningOrder) {
    HC_REQUIRE_DISPLAY();
    wxDocManager manager;
    auto* first = new wxDocTemplate(&manager, "A", "*.a", "", "a", "DocA", "ViewA",
                                    CLASSINFO(wxDocument), CLASSINFO(wxView));
    auto* second = new wxDocTemplate(&manager, "B", "*.b", "", "b", "DocB", "ViewB",
                                     CLASSINFO(wxDocument), CLASSINFO(wxView));
    wxDocument* b1 = AddDocument(manager, second);
    wxDocument* a1 = AddDocument(manager, first);
    wxDocument* b2 = AddDocument(manager, second);

    std::vector<wxDocument*> visited;
    ForEachDocument(manager, [&](wxDocument& document) { visited.push_back(&document); });
    EXPECT_EQ(visited, (std::vector<wxDocument*>{a1, b1, b2}));
}

}  // namespace
