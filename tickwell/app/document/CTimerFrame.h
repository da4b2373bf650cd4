#pragma once
// The window of one document inside the main frame. Its client is a
// splitter holding the document's CTimerView; a pane is never smaller than
// 10 pixels. While it exists the main frame shows the document menu.

#include <wx/docmdi.h>
#include <wx/splitter.h>

class CTimerFrame : public wxDocMDIChildFrame {
public:
    CTimerFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent);
    ~CTimerFrame() override;

    // The splitter the view's window goes into (OnCreateClient).
    wxSplitterWindow* GetSplitter() const { return splitter_; }
    // Puts the view's window into the splitter as its one pane.
    bool OnCreateClient(wxWindow* viewWindow);

private:
    wxSplitterWindow* splitter_ = nullptr;
};
