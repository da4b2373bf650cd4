#include "framework/doc/hcDocument.h"

#include "framework/app/hcAppBase.h"
#include "framework/doc/hcOpenDocuments.h"
#include "framework/doc/hcView.h"
#include "framework/util/hcPaths.h"
#include "platform/text/file_name_text.h"
#include "platform/uiservices/ui_services.h"

namespace {

// A path as bytes, as the system knows it: it need not be UTF-8.
std::string ToPath(const wxString& path) { return platform::PathFromWx(path); }
wxString FromPath(const std::string& path) { return platform::PathToWx(path); }

}  // namespace

hcDocument::~hcDocument() {
    // Views that outlive their document must not reach back into it.
    for (wxView* view : GetViewsVector()) {
        if (auto* framework = dynamic_cast<hcView*>(view)) framework->SetDocument(nullptr);
    }
}

bool hcDocument::OnOpenDocument(const wxString& path) {
    if (!OpenDocument(ToPath(path))) return false;
    // Unless the load named the document, its name is the file's: the name
    // the manager would derive from the path as the toolkit's text shows a
    // byte that is not UTF-8 as a placeholder; shown as the reports write it.
    if (GetTitle().empty()) {
        SetTitle(platform::PathForDisplay(GetFileNameOfPath(ToPath(path))));
        for (wxView* view : GetViewsVector()) view->OnChangeFilename();
    }
    InitialUpdateViews();
    return true;
}

bool hcDocument::OnNewDocument() {
    if (!wxDocument::OnNewDocument()) return false;
    InitialUpdateViews();
    return true;
}

bool hcDocument::OnSaveDocument(const wxString& path) { return SaveDocument(ToPath(path)) != 0; }

bool hcDocument::OnSaveModified() {
    switch (AskToSaveChanges()) {
        case platform::MsgAnswer::Yes: return true;
        case platform::MsgAnswer::No:
            Modify(false);
            return true;
        default: return false;
    }
}

platform::MsgAnswer hcDocument::AskToSaveChanges() {
    if (!IsModified()) return platform::MsgAnswer::Yes;
    std::string question = "Do you want to save changes to " +
                           std::string(GetUserReadableName().utf8_str()) + "?";
    switch (platform::Ui().MessageBox(hcGetApp().AppTitle(), question,
                                      platform::MsgButtons::YesNoCancel,
                                      platform::MsgIcon::Question, platform::MsgAnswer::Yes)) {
        case platform::MsgAnswer::Yes: return Save() ? platform::MsgAnswer::Yes : platform::MsgAnswer::Cancel;
        case platform::MsgAnswer::No: return platform::MsgAnswer::No;
        default: return platform::MsgAnswer::Cancel;
    }
}

bool hcDocument::SaveAs() {
    // A refused value stops the save before the user picks a name.
    if (!StoreViewForms()) return false;
    std::string path;
    if (!SaveAs(path)) return false;
    return OnSaveDocument(FromPath(path));
}

void hcDocument::InitialUpdateViews() {
    for (wxView* view : GetViewsVector()) {
        if (auto* framework = dynamic_cast<hcView*>(view)) framework->OnInitialUpdate();
    }
}

bool hcDocument::IsModified() const { return wxDocument::IsModified(); }

bool hcDocument::IsOpenInAnotherWindow(const std::string& path) const {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    return manager && FindDocumentOfFile(*manager, path, [this](wxDocument& other) { return &other != this; });
}

void hcDocument::SetModified(bool modified) { Modify(modified); }

void hcDocument::SetDocumentPath(const std::string& path) {
    SetTitle(platform::PathForDisplay(GetFileNameOfPath(path)));
    SetFilename(FromPath(path), true);
    SetDocumentSaved(true);
    if (wxDocManager* manager = GetDocumentManager()) manager->AddFileToHistory(FromPath(path));
}

void hcDocument::UpdateAllViewsWith(hcViewBase* sender, int hint) {
    hcUpdateHint numbered(hint);
    wxDocument::UpdateAllViews(dynamic_cast<hcView*>(sender), &numbered);
}

hcViewBase* hcDocument::FirstView() { return dynamic_cast<hcView*>(GetFirstView()); }

int hcDocument::OpenInLibrary(const std::string& path) {
    SetFilename(FromPath(path), true);
    SetDocumentSaved(true);
    Modify(false);
    return 1;
}

bool AskToSaveModifiedDocuments(wxDocManager& manager) {
    // A cancelled exit keeps every document as it was: the edits answered No
    // are dropped only once the exit goes ahead.
    std::vector<wxDocument*> dropped;
    for (wxDocument* document : manager.GetDocumentsVector()) {
        auto* framework = dynamic_cast<hcDocument*>(document);
        if (!framework) {
            if (!document->OnSaveModified()) return false;
            continue;
        }
        const platform::MsgAnswer answer = framework->AskToSaveChanges();
        if (answer == platform::MsgAnswer::Cancel) return false;
        if (answer == platform::MsgAnswer::No) dropped.push_back(document);
    }
    for (wxDocument* document : dropped) document->Modify(false);
    return true;
}

void AskAboutModifiedDocumentsBeforeClosing(wxWindow& frame) {
    frame.Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        if (event.CanVeto() && manager && !AskToSaveModifiedDocuments(*manager)) {
            event.Veto();
            return;
        }
        event.Skip();
    });
}
