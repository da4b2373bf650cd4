/*
 * Builds a document's child window whose one client is a horizontal splitter, and tells the main
 * frame when such a window opens and when it closes.
 */
#include "tickwell/app/document/CTimerFrame.h"

#include "tickwell/app/shell/CTimerMainFrame.h"

namespace {

constexpr int kMinimumPaneSize = 10;

}  // namespace

CTimerFrame::CTimerFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent)
    : wxDocMDIChildFrame(document, view, parent, wxID_ANY, document->GetUserReadableName()) {
    // Splits into rows only: one view above the other at most.
    splitter_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3DSASH);
    splitter_->SetMinimumPaneSize(kMinimumPaneSize);
    splitter_->SetSplitMode(wxSPLIT_HORIZONTAL);
    if (auto* main = dynamic_cast<CTimerMainFrame*>(parent)) main->DocumentFrameOpened();
}

// Matches DocumentFrameOpened; it is skipped when the parent is not the main frame.
CTimerFrame::~CTimerFrame() {
    if (auto* main = dynamic_cast<CTimerMainFrame*>(GetMDIParent())) main->DocumentFrameClosed(this);
}

bool CTimerFrame::OnCreateClient(wxWindow* viewWindow) {
    // A view window made with any parent other than the splitter is refused.
    if (!viewWindow || viewWindow->GetParent() != splitter_) return false;
    splitter_->Initialize(viewWindow);
    return true;
}
