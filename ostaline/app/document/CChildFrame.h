#pragma once
// The frame of one document inside the main frame: a tab of the main frame's
// tab area holding the document's views, of which it shows one at a time:
// the graph view (made by the document template), the report view and the
// test-plan form. The shown view is the frame's view, so
// commands reach it and its document first.

#include <wx/defs.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/weakref.h>

class hcView;

// The ids of the frame's views.
inline constexpr int kGraphViewId = 3274;
inline constexpr int kReportViewId = 3275;
inline constexpr int kTestPlanViewId = 310;

using CChildFrameBase = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;

class CChildFrame : public CChildFrameBase {
public:
    // The frame of the document's graph view, which it shows first.
    CChildFrame(wxDocument* document, wxView* graphView, wxAuiMDIParentFrame* parent);
    // Deletes the views it made that are still there.
    ~CChildFrame() override;

    // Makes the report view and the test-plan form beside the graph view's
    // window (already laid out in the frame), hidden. False when a view cannot be made.
    bool OnCreateClient();

    // Shows the view with the id in place of the one shown; nothing when it
    // is shown already or the frame has no such view.
    void SwitchToView(int id);
    int GetShownViewId() const { return shownViewId_; }
    // Gives the keyboard to the view shown (the graph itself on the graph
    // view), so that its page keys reach it.
    void FocusShownView();
    // The frame's view with the id; null when it has none.
    hcView* GetViewById(int id) const;

private:
    // The view, new, attached to the document and this frame with its window
    // hidden below the others; false when its window cannot be made.
    bool AddHiddenView(hcView* view, int id, wxWeakRef<wxView>& slot);

    void OnViewGraph(wxCommandEvent& event);
    void OnViewReport(wxCommandEvent& event);
    void OnViewTestPlan(wxCommandEvent& event);
    void OnUpdateViewGraph(wxUpdateUIEvent& event);

    wxWeakRef<wxView> graphView_;
    wxWeakRef<wxView> reportView_;
    wxWeakRef<wxView> testPlanView_;
    int shownViewId_ = kGraphViewId;

    wxDECLARE_EVENT_TABLE();
};
