#pragma once
// The framework's wx document: a wxDocument carrying the document logic of
// hcDocumentBase. It opens its file through the test object, saves through
// the save road of the base (the overwrite question, the export paths that
// follow the file, the report of the saved test), and runs the initial update
// of its framework views once it is open.
//
// A product document that overrides OnNewDocument does its own work first and
// calls hcDocument::OnNewDocument last, which runs the views' initial update.

#include <wx/docview.h>

#include "framework/doc/hcDocumentBase.h"
#include "platform/uiservices/ui_services.h"

class hcDocument : public wxDocument, public hcDocumentBase {
public:
    hcDocument() = default;
    ~hcDocument() override;

    // The test is loaded, the export paths made, AfterLoad run; then the
    // views' initial update. False when the test did not load.
    bool OnOpenDocument(const wxString& path) override;
    bool OnNewDocument() override;
    // hcDocumentBase::SaveDocument onto the path.
    bool OnSaveDocument(const wxString& path) override;
    // Asks for the path (hcDocumentBase::SaveAs) and saves onto it.
    bool SaveAs() override;
    using hcDocumentBase::SaveAs;

    // Before a modified document closes: asks through the UI services whether
    // to save it (Yes saves, No discards, Cancel keeps it open).
    bool OnSaveModified() override;
    // The question of OnSaveModified without dropping anything: Yes once the
    // document is saved (or when it has no changes), No when the user drops
    // the changes (the document keeps its mark), Cancel when the user cancels
    // or the save failed.
    virtual platform::MsgAnswer AskToSaveChanges();

    // OnInitialUpdate of every framework view, in the library's view order.
    void InitialUpdateViews();

    // The GUI library's document for the base.
    bool IsModified() const override;
    void SetModified(bool modified) override;
    void SetDocumentPath(const std::string& path) override;
    void UpdateAllViewsWith(hcViewBase* sender, int hint) override;
    hcViewBase* FirstView() override;
    int OpenInLibrary(const std::string& path) override;
    bool SaveInPlace() override { return Save(); }
    bool IsOpenInAnotherWindow(const std::string& path) const override;
};

// Before the program closes its documents: each modified one is asked about
// in turn (Yes saves it, No drops its edits); false at the first Cancel or
// failed save, with every document still open and every one answered No still
// marked modified. Once all are answered, those answered No lose their mark,
// so closing them then asks nothing more.
bool AskToSaveModifiedDocuments(wxDocManager& manager);
// The main frame's close (Exit, the window's close button) runs
// AskToSaveModifiedDocuments on the program's document manager first: a
// Cancel vetoes it.
void AskAboutModifiedDocumentsBeforeClosing(wxWindow& frame);
