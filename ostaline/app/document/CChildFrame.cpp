/*
 * An MDI child frame that shows one document through three views: the graph view it is created
 * with, a report view and a test-plan view. The client area stacks all three view windows in one
 * vertical sizer and keeps all but one hidden. SwitchToView hides and deactivates the shown view,
 * shows the wanted one, makes it the frame's view and relays out. The views are held through weak
 * references, so one destroyed elsewhere reads as null. The destructor deletes whichever of them
 * the library will not. The graph command is disabled for slow-close and static-resistance shots.
 */
#include "ostaline/app/document/CChildFrame.h"

#include <wx/sizer.h>

#include "framework/doc/hcView.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/planeditor/fvTestPlan.h"
#include "ostaline/app/document/ostaPDFView.h"
#include "ostaline/app/graphview/OstaView.h"
#include "platform/chart/chart_panel.h"

namespace {

// These values are compared against the document's shot type to disable the graph command.
constexpr std::uint32_t kSlowCloseShot = 5;
constexpr std::uint32_t kStaticResistanceShot = 6;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CChildFrame, CChildFrameBase)
    EVT_MENU(ID_VIEW_GRAPH, CChildFrame::OnViewGraph)
    EVT_MENU(ID_VIEW_REPORT, CChildFrame::OnViewReport)
    EVT_MENU(ID_VIEW_TESTPLAN, CChildFrame::OnViewTestPlan)
    EVT_UPDATE_UI(ID_VIEW_GRAPH, CChildFrame::OnUpdateViewGraph)
wxEND_EVENT_TABLE()
// clang-format on

CChildFrame::CChildFrame(wxDocument* document, wxView* graphView, wxAuiMDIParentFrame* parent)
    : CChildFrameBase(document, graphView, parent, wxID_ANY, document->GetUserReadableName()),
      graphView_(graphView) {}

CChildFrame::~CChildFrame() {
    // The views go with their frame; the one the frame shows is deleted by
    // the library. A view deleted here may be its document's last.
    for (wxWeakRef<wxView>* view : {&reportView_, &testPlanView_, &graphView_}) {
        // Skipping the frame's current view avoids a double delete, since the library deletes that
        // one. A null weak reference is skipped too.
        if (*view && view->get() != GetView()) delete view->get();
    }
}

bool CChildFrame::AddHiddenView(hcView* view, int id, wxWeakRef<wxView>& slot) {
    view->SetDocument(GetDocument());
    view->SetFrame(this);
    view->SetDocChildFrame(this);
    // The slot is filled before the window is created. If creation fails, the view is still held
    // and the destructor deletes it.
    slot = view;
    if (!view->CreateViewWindow(this, id)) return false;
    view->GetViewWindow()->Hide();
    // The graph view has laid out its window in the frame; the others join it.
    GetSizer()->Add(view->GetViewWindow(), 1, wxEXPAND);
    return true;
}

bool CChildFrame::OnCreateClient() {
    auto* graph = dynamic_cast<hcView*>(graphView_.get());
    if (!graph || !graph->GetViewWindow()) return false;
    // The sizer is made only when none exists, so the graph window is added to it once.
    if (!GetSizer()) {
        SetSizer(new wxBoxSizer(wxVERTICAL));
        GetSizer()->Add(graph->GetViewWindow(), 1, wxEXPAND);
    }
    // The && stops at the first failure, so the test-plan view is not created when the report view
    // fails.
    return AddHiddenView(new ostaPDFView, kReportViewId, reportView_) &&
           AddHiddenView(new fvTestPlan, kTestPlanViewId, testPlanView_);
}

hcView* CChildFrame::GetViewById(int id) const {
    switch (id) {
        case kGraphViewId: return dynamic_cast<hcView*>(graphView_.get());
        case kReportViewId: return dynamic_cast<hcView*>(reportView_.get());
        case kTestPlanViewId: return dynamic_cast<hcView*>(testPlanView_.get());
        default: return nullptr;
    }
}

void CChildFrame::SwitchToView(int id) {
    // Asking for the view already shown does nothing, so it is not deactivated and reactivated.
    if (id == shownViewId_) return;
    hcView* wanted = GetViewById(id);
    if (!wanted || !wanted->GetViewWindow()) return;
    if (hcView* shown = GetViewById(shownViewId_)) {
        shown->Activate(false);
        if (shown->GetViewWindow()) shown->GetViewWindow()->Hide();
    }
    wanted->GetViewWindow()->Show();
    // The frame's view is set before activation, so the activated view is already the frame's
    // current one.
    SetView(wanted);
    wanted->Activate(true);
    // Layout is needed because hiding and showing sizer items does not re-lay the frame by itself.
    Layout();
    shownViewId_ = id;
}

void CChildFrame::FocusShownView() {
    hcView* shown = GetViewById(shownViewId_);
    auto* graph = dynamic_cast<OstaView*>(shown);
    // On the graph view, the chart takes keyboard focus. On any other view, its window does.
    wxWindow* keys = graph && graph->chart ? static_cast<wxWindow*>(graph->chart)
                                           : (shown ? shown->GetViewWindow() : nullptr);
    // Focus is not set on a hidden window, or while the window or the frame is being deleted.
    if (!keys || !keys->IsShownOnScreen() || keys->IsBeingDeleted() || IsBeingDeleted()) return;
    keys->SetFocus();
}

void CChildFrame::OnViewGraph(wxCommandEvent&) { SwitchToView(kGraphViewId); }

void CChildFrame::OnViewReport(wxCommandEvent&) { SwitchToView(kReportViewId); }

void CChildFrame::OnViewTestPlan(wxCommandEvent&) { SwitchToView(kTestPlanViewId); }

void CChildFrame::OnUpdateViewGraph(wxUpdateUIEvent& event) {
    // SLOW-C and SCR shots have no graph pages to show.
    auto* document = dynamic_cast<OstaDoc*>(GetDocument());
    // Without an OstaDoc the type reads as 0, which leaves the graph command enabled.
    const std::uint32_t type = document ? document->test.shot.shotType : 0;
    event.Enable(type != kSlowCloseShot && type != kStaticResistanceShot);
}
