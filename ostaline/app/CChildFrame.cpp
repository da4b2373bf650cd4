/*
 * Builds a document's tab frame inside the main frame, titled with the document's readable name.
 */
#include "ostaline/app/CChildFrame.h"

CChildFrame::CChildFrame(wxDocument* document, wxView* view, wxAuiMDIParentFrame* parent)
    : wxDocChildFrameAny(document, view, parent, wxID_ANY, document->GetUserReadableName()) {}
