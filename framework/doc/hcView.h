#pragma once
// The framework's wx view: a wxView carrying the view logic of hcViewBase,
// with a window of its own in which the PDF viewer widget (id 100) shows the
// report PDF. Product views derive from it and draw in OnDraw or put their
// own controls into GetViewWindow().
//
// Life of a view: the template creates it and sets its document; the product
// (in OnCreate) makes its window with CreateViewWindow; the document runs
// OnInitialUpdate once it has opened; updates arrive through OnUpdate with an
// hcUpdateHint; when the view goes, the viewer's state is saved and the view
// leaves its document's registry.

#include <wx/docview.h>
#include <wx/window.h>

#include "framework/doc/hcViewBase.h"

class hcDocument;
class hcPdfViewerWidget;
class hcViewWindow;

// The number a document passes to its views' OnUpdate (kHintTestChanged or 0).
class hcUpdateHint : public wxObject {
public:
    explicit hcUpdateHint(int value) : value(value) {}
    int value;
};

// The hint's number; 0 for no hint or one of another kind.
int HintValue(const wxObject* hint);

inline constexpr int kPdfViewerId = 100;

class hcView : public wxView, public hcViewBase {
public:
    hcView();
    ~hcView() override;

    void SetDocument(wxDocument* document) override;
    hcDocumentBase* Document() override;
    hcDocument* GetHcDocument() const { return document_; }

    // Makes the view's window inside the parent (a frame or a pane of one),
    // with the hidden PDF viewer widget when the view needs one. False when
    // the window exists already.
    virtual bool CreateViewWindow(wxWindow* parent, wxWindowID id = wxID_ANY);
    wxWindow* GetViewWindow() const;
    // The window style CreateViewWindow makes the window with: a view that
    // scrolls what it draws asks for wxHSCROLL | wxVSCROLL.
    virtual long ViewWindowStyle() const { return 0; }

    // Run once by the document after it opened: see hcViewBase::InitialUpdate.
    virtual void OnInitialUpdate();
    // The base reloads the report PDF for every hint but kHintTestChanged.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // The base draws nothing: the viewer widget, when shown, covers the view.
    void OnDraw(wxDC* dc) override;

    // Called by the view's window when it goes before the view does.
    void WindowGone();

protected:
    hcView* ExportingView() override { return this; }
    // dlgHCExport, modal, for this view.
    void RunExportDialog(const std::string& message, const hcExportChoice& choice) override;
    void UpdateSelf(int hint) override;

private:
    void ReleaseWindow();

    hcDocument* document_ = nullptr;
    hcViewWindow* window_ = nullptr;
    hcPdfViewerWidget* viewerWidget_ = nullptr;
};
