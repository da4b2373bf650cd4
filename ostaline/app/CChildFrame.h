#pragma once
// The frame of one document inside the main frame: a tab of the main frame's
// tab area holding the document's view.

#include <wx/defs.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

class CChildFrame : public wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame> {
public:
    CChildFrame(wxDocument* document, wxView* view, wxAuiMDIParentFrame* parent);
};
