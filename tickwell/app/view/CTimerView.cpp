#include "tickwell/app/view/CTimerView.h"

#include <wx/dc.h>

#include "platform/chart/chart_panel.h"
#include "platform/uiservices/ui_services.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/document/CTimerFrame.h"
#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/app/shell/CTimerApp.h"
#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twPageBitmap.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/helpers/NamedLock.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

using platform::chart::ChartEvent;
using platform::chart::ChartModel;

wxIMPLEMENT_DYNAMIC_CLASS(CTimerView, wxView);

namespace {

constexpr char kDisplayLockLabel[] = "display";
constexpr int kLogoFitMode = tickwell::kFitWhole;

wxColour ColourOf(std::uint32_t bgr) {
    // Colours are kept with red in the lowest byte.
    return wxColour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

CTimerView::CTimerView() {
    // The view shows no report PDF; its hidden viewer serves the graph pages of the report.
    ViewerEnabled = 0;
}

CTimerView::~CTimerView() = default;

CTimerDoc* CTimerView::GetDocument() const { return dynamic_cast<CTimerDoc*>(GetHcDocument()); }

bool CTimerView::OnCreate(wxDocument* document, long) {
    CTimerApp* app = GetTimerApp();
    if (!app || !app->mainFrame) return false;
    frame_ = new CTimerFrame(document, this, app->mainFrame);
    SetFrame(frame_);
    if (!CreateViewWindow(frame_->GetSplitter()) || !frame_->OnCreateClient(GetViewWindow())) return false;

    chart_ = new platform::chart::ChartPanel(GetViewWindow(), wxID_ANY);
    chart_->Bind(platform::chart::EVT_CHART_KEY, &CTimerView::OnChartKey, this);
    chart_->Bind(platform::chart::EVT_CHART_UNZOOM_REQUEST, [this](ChartEvent&) { UnzoomChart(); });
    GetViewWindow()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        LayOut();
        if (fitToWindow_) GetViewWindow()->Refresh();
    });
    // Keys act on release in the view (in graph mode the chart has the focus and sends them itself).
    GetViewWindow()->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
        event.Skip();
        HandleViewKey(event.GetKeyCode());
    });

    Bind(wxEVT_MENU, &CTimerView::OnGraphResults, this, ID_GRAPH_RESULTS);
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, ID_GRAPH_RESULTS);
    Bind(wxEVT_MENU, &CTimerView::OnScaleToFit, this, ID_SCALE_TO_FIT);
    Bind(wxEVT_UPDATE_UI, &CTimerView::OnUpdateScaleToFit, this, ID_SCALE_TO_FIT);
    Bind(wxEVT_MENU, &CTimerView::OnUnzoom, this, ID_UNZOOM);
    Bind(wxEVT_MENU, &CTimerView::OnMeasureMode, this, ID_MEASURE_MODE);
    Bind(wxEVT_UPDATE_UI, &CTimerView::OnUpdateMeasureMode, this, ID_MEASURE_MODE);
    Bind(wxEVT_MENU, &CTimerView::OnTestExport, this, ID_TEST_EXPORT);
    Bind(wxEVT_MENU, &CTimerView::OnShowResistorThresholds, this, ID_SHOW_RESISTOR_THRESHOLDS);

    frame_->Show();
    LayOut();
    return true;
}

bool CTimerView::OnClose(bool deleteWindow) {
    if (!hcView::OnClose(deleteWindow)) return false;
    Activate(false);
    if (deleteWindow && GetFrame()) {
        chart_ = nullptr;  // it goes with the frame
        wxWindow* frame = GetFrame();
        SetFrame(nullptr);
        frame->Destroy();
    }
    return true;
}

void CTimerView::OnInitialUpdate() {
    CTimerDoc* document = GetDocument();
    if (!document) return;
    // Overlays and plans make no reports of their own.
    if (document->Kind() != tickwell::DocKind::Shot) IsOverlay = 1;
    hcView::OnInitialUpdate();
    frame_->Maximize();
    if (tickwell::IsResultsOnlyShot(document->records.shotState.shotType) && pages_.graphMode) {
        wxCommandEvent toggle;
        OnGraphResults(toggle);
    }
}

void CTimerView::OnUpdate(wxView*, wxObject*) {
    CTimerDoc* document = GetDocument();
    if (!document) return;
    NamedLockGuard lock(g_displayLock, kDisplayLockLabel);
    if (GetViewWindow()) GetViewWindow()->Refresh();
    tickwell::TimerDocRecords& records = document->records;
    tickwell::ForceModeForKind(pages_, document->Kind());

    g_shotState = records.shotState;
    g_testPlan = records.plan;
    g_oldFormatTiming = static_cast<int>(records.shotState.oldFormat);
    if (!graphStateReady_) {
        GraphReset(graphState_, records.shotState);
        pages_.graphPage = 0;
        graphStateReady_ = 1;
    }
    if (logo_.LoadBitmapFile(g_displaySettings.LogoFile)) logo_.SetFitMode(kLogoFitMode);

    switch (document->Kind()) {
        case tickwell::DocKind::Overlay:
            for (int i = 0; i < records.shotCount && i < tickwell::kOverlayShots; ++i) {
                tickwell::OverlaySlot& slot = (*records.slots)[i];
                g_shotState = slot.state;
                g_testPlan = slot.plan;
                tickwell::AnalyzeShot(slot.results);
            }
            SelectOverlayShot(pages_.overlayShot);
            break;
        case tickwell::DocKind::Plan: tickwell::InitResults(records.results); break;
        case tickwell::DocKind::Shot: tickwell::AnalyzeShot(records.results); break;
    }
    if (pages_.graphMode) RebuildChart();
    ShowMode();
}

void CTimerView::SelectOverlayShot(int shot) {
    CTimerDoc* document = GetDocument();
    if (!document || document->Kind() != tickwell::DocKind::Overlay || shot < 0 || shot >= tickwell::kOverlayShots) {
        return;
    }
    tickwell::TimerDocRecords& records = document->records;
    const tickwell::OverlaySlot& slot = (*records.slots)[shot];
    g_shotState = records.shotState = slot.state;
    g_testPlan = records.plan = slot.plan;
    records.results = slot.results;
}

GraphDocument CTimerView::GetGraphDocument() {
    GraphDocument graph;
    CTimerDoc* document = GetDocument();
    if (!document) return graph;
    tickwell::TimerDocRecords& records = document->records;
    graph.title = std::string(document->GetTitle().utf8_str());
    graph.plan = &records.plan;
    graph.shot = &records.shotState;
    graph.results = &records.results;
    overlayShots_.clear();
    if (document->Kind() == tickwell::DocKind::Overlay) {
        for (int i = 0; i < records.shotCount && i < tickwell::kOverlayShots; ++i) {
            const tickwell::OverlaySlot& slot = (*records.slots)[i];
            overlayShots_.push_back({&slot.state, &slot.results, slot.name});
        }
    }
    graph.overlay = overlayShots_;
    const DisplaySettings& settings = g_displaySettings;
    graph.colours = {settings.TextForeGround, settings.dwTextForeGround, settings.TextBackGround,
                     settings.dwTextBackGround, {settings.TraceColor1, settings.TraceColor2},
                     {settings.dwTraceColor1, settings.dwTraceColor2}, settings.OverlayBG};
    return graph;
}

void CTimerView::RebuildChart() {
    if (!chart_) return;
    ChartModel model;
    ::RebuildChart(graphState_, pages_.graphPage, GetGraphDocument(), model);
    chart_->SetModel(std::move(model));
    chart_->SetMeasureMode(measureMode != 0);
}

void CTimerView::UnzoomChart() {
    if (!chart_ || !::UnzoomChart(graphState_, pages_.graphPage, GetGraphDocument(), chart_->Model())) return;
    chart_->ModelChanged();
}

void CTimerView::SaveGraphPageBitmap(const std::string& imageName, int page) {
    const GraphPageSource source{graphState_, pages_.graphPage, chart_ ? &chart_->Model() : nullptr};
    ::SaveGraphPageBitmap(source, GetGraphDocument(), imageName, page);
}

void CTimerView::LayOut() {
    if (chart_ && GetViewWindow()) chart_->SetSize(GetViewWindow()->GetClientSize());
}

void CTimerView::ShowMode() {
    if (!chart_) return;
    if (pages_.graphMode) {
        LayOut();
        chart_->Show();
    } else {
        chart_->Hide();
        if (GetViewWindow()) GetViewWindow()->SetFocus();
    }
}

void CTimerView::OnDraw(wxDC* dc) {
    if (pages_.graphMode || !dc) return;  // the chart covers the window
    // The results and test-plan pages are drawn over the settings' background.
    dc->SetBackground(wxBrush(ColourOf(g_displaySettings.brushColour)));
    dc->Clear();
}

void CTimerView::HandleViewKey(int key) {
    CTimerDoc* document = GetDocument();
    if (!document) return;
    const tickwell::ViewKeyOutcome outcome =
        tickwell::HandleViewKey(pages_, key, document->Kind(), document->records.shotState.shotType);
    if (outcome.selectOverlayShot >= 0) SelectOverlayShot(outcome.selectOverlayShot);
    if (outcome.rebuildChart) RebuildChart();
    if (outcome.repaint && GetViewWindow()) {
        GetViewWindow()->Refresh();
        GetViewWindow()->SetFocus();
    }
    if (outcome.unzoom) UnzoomChart();
}

void CTimerView::OnChartKey(ChartEvent& event) {
    HandleViewKey(event.keyCode);
}

void CTimerView::OnGraphResults(wxCommandEvent&) {
    CTimerDoc* document = GetDocument();
    if (!document || !tickwell::ToggleGraphResults(pages_, document->records.shotState.shotType)) return;
    if (pages_.graphMode && chart_ && chart_->Model().traces.empty()) RebuildChart();
    ShowMode();
    if (GetViewWindow()) GetViewWindow()->Refresh();
}

void CTimerView::OnScaleToFit(wxCommandEvent&) {
    fitToWindow_ = 1 - fitToWindow_;
    if (GetViewWindow()) GetViewWindow()->Refresh();
}

void CTimerView::OnUpdateScaleToFit(wxUpdateUIEvent& event) {
    event.Check(fitToWindow_ == 1);
    event.Enable(true);
}

void CTimerView::OnUnzoom(wxCommandEvent&) { UnzoomChart(); }

void CTimerView::OnMeasureMode(wxCommandEvent&) {
    measureMode = 1 - measureMode;
    if (!chart_) return;
    chart_->SetMeasureMode(measureMode != 0);
    if (!measureMode) RebuildChart();
}

void CTimerView::OnUpdateMeasureMode(wxUpdateUIEvent& event) {
    event.Check(measureMode == 1);
    event.Enable(pages_.graphMode == 1);
}

void CTimerView::OnTestExport(wxCommandEvent&) { AutoExport(true); }

void CTimerView::OnShowResistorThresholds(wxCommandEvent&) {
    CTimerDoc* document = GetDocument();
    if (!document) return;
    AppMessageBox("%s", tickwell::ResistorThresholdText(document->records.results).c_str());
}
