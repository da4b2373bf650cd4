#include "tickwell/app/view/CTimerView.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/chart/chart_panel.h"
#include "framework/util/hcPaths.h"
#include "platform/pdf/pdf_document.h"
#include "platform/uiservices/ui_services.h"
#include "platform/uiservices/window_focus.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/document/CTimerFrame.h"
#include "tickwell/app/maskededit/COXEdit.h"
#include "tickwell/app/panel/CResultsPanel.h"
#include "tickwell/app/plansetup/PlanSetupDialogs.h"
#include "tickwell/app/view/ShotFileCommands.h"
#include "tickwell/app/view/ViewReadout.h"
#include "tickwell/app/printing/TimerPrintout.h"
#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/app/shell/CTimerApp.h"
#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "ostaline/graph/ostaChartPageHelpers.h"
#include "ostaline/graph/ostaRecordedSamples.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twGraphPdf.h"
#include "tickwell/graph/twGraphTraces.h"
#include "tickwell/graph/twGraphVelocity.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/graph/twPageBitmap.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/helpers/NamedLock.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/report/ReportFonts.h"
#include "tickwell/report/ReportPage.h"
#include "platform/text/file_name_text.h"

using platform::chart::ChartEvent;
using platform::chart::ChartModel;

wxIMPLEMENT_DYNAMIC_CLASS(CTimerView, wxView);

namespace {

constexpr char kDisplayLockLabel[] = "display";
constexpr int kLogoFitMode = tickwell::kFitWhole;

// The renderer's drawing of the graph cursor: it draws on no window, the
// pages being shown by the chart.
class NoGraphPen : public tickwell::GraphPen {
public:
    void SetDrawMode(int) override {}
    void SetLineStyle(int) override {}
    void DrawLine(int, int, int, int) override {}
    void DrawRect(int, int, int, int) override {}
    void TextOut(int, int, const std::string&) override {}
};

// The view's shot for the graph cursor: the samples its page build kept, the
// unit globals (the view's records are in hand) and the document's plan and analysis.
class ViewGraphSamples : public tickwell::GraphSamples {
public:
    ViewGraphSamples(GraphState& state, const std::vector<PageReadoutSamples>& kept,
                     const tickwell::TimerDocRecords& records, const GraphDocument& graph)
        : state_(state), shot_(tickwell::KeptSamples(kept, 0)), records_(records), graph_(graph), overlay_(graph.IsOverlay()) {}

    // The page build kept the page's current, voltage, resistance and travels.
    void LoadTravel() override {}
    void LoadReadout() override {}
    int TravelCount() const override { return state_.travelCount; }
    bool Overlay() const override { return overlay_; }
    bool ResistancePage() const override { return state_.resistancePageMode != 0; }
    // The second shot's zoom window spans the same time in its own samples.
    int SecondShotIndex(double fraction) const override {
        GraphState second = state_;
        OverlayZoomWindow(second, graph_, 1);
        return static_cast<int>(fraction * second.zoomSpan + 0.5) + second.zoomStart;
    }
    double Distance(int trace, int index) const override {
        const std::vector<std::uint8_t>& samples = shot_.travel[static_cast<std::size_t>(trace)];
        const int count = static_cast<int>(samples.size() / 2);
        if (index < 0 || index >= count) return 0.0;
        const auto word = [&samples](int i) { return samples[2 * i] | samples[2 * i + 1] << 8; };
        const int closed = word(g_shotState.initiallyClosed ? 0 : count - 1);
        return std::abs(word(index) - closed) / g_countsPerUnit * Factor(trace) * g_displayFactor;
    }
    double Velocity(int trace, int index) const override {
        GraphState state = state_;
        tickwell::UseKeptTravel(state, shot_, trace);
        return AveragedVelocity(state, index, tickwell::TravelNumber(trace));
    }
    double ConvertVelocity(double dt, double dd, double v, int trace) const override {
        const int entry = trace >= 0 && trace < 3 ? shot_.travelEntry[static_cast<std::size_t>(trace)] : trace;
        // The graph cursor hands the move over in stored units, unscaled.
        return ::ConvertVelocity(dt, dd, v, entry, records_.plan, records_.results, 1.0);
    }
    double DisplayPerBase(int trace) const override { return Factor(trace) * g_displayFactor; }
    double VelocityScale() const override { return g_velocityScale; }
    std::string DistanceUnit() const override { return g_distanceUnit ? g_distanceUnit : ""; }
    std::string VelocityUnit() const override { return g_velocityUnit ? g_velocityUnit : ""; }
    double Current(int index) const override { return std::abs(ByteAt(shot_.current, index) - 128) * 0.164; }
    int Voltage(int index) const override { return ByteAt(shot_.voltage, index); }
    int Resistance(int index) const override {
        const std::vector<std::uint8_t>& samples = shot_.resistance;
        if (index < 0 || 2 * static_cast<std::size_t>(index) + 1 >= samples.size()) return 0;
        return std::min(samples[2 * index] | samples[2 * index + 1] << 8, 20000) / 10;
    }

private:
    // Each travel trace's own manual-stroke factor, kept with the page.
    double Factor(int trace) const {
        return trace >= 0 && trace < 3 ? shot_.travelFactor[static_cast<std::size_t>(trace)] : 1.0;
    }
    static int ByteAt(const std::vector<std::uint8_t>& samples, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < samples.size() ? samples[index] : 0;
    }

    GraphState& state_;
    const PageReadoutSamples& shot_;
    const tickwell::TimerDocRecords& records_;
    const GraphDocument& graph_;
    bool overlay_;
};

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
    pageScroll_ = std::make_unique<PageScrollBars>(GetViewWindow(), [this] { GetViewWindow()->Refresh(); });

    chart_ = new platform::chart::ChartPanel(GetViewWindow(), wxID_ANY);
    chart_->Bind(platform::chart::EVT_CHART_KEY, &CTimerView::OnChartKey, this);
    chart_->Bind(platform::chart::EVT_CHART_CURSOR, &CTimerView::OnChartCursor, this);
    chart_->Bind(platform::chart::EVT_CHART_DRAG_DONE, &CTimerView::OnChartDragDone, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}) {
        GetViewWindow()->Bind(type, &CTimerView::OnViewMouse, this);
    }
    chart_->Bind(platform::chart::EVT_CHART_UNZOOM_REQUEST, [this](ChartEvent&) { UnzoomChart(); });
    GetViewWindow()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        LayOut();
        if (fitToWindow_) GetViewWindow()->Refresh();
    });
    // Page Up and Page Down turn pages (on release): they never scroll the
    // page shown, also where there is no page to turn to (a SLOW-C shot).
    GetViewWindow()->Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_PAGEUP && event.GetKeyCode() != WXK_PAGEDOWN) event.Skip();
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
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveShotFile(); }, ID_FILE_SAVE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveShotFileAs(); }, ID_FILE_SAVE_AS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveShotFileAs(); }, ID_SAVE_TEST_AS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OverwriteShotFile(); }, ID_OVERWRITE_TEST);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ExportText(); }, ID_EXPORT_TEXT);
    for (int id : {int(ID_FILE_SAVE), int(ID_FILE_SAVE_AS), int(ID_SAVE_TEST_AS), int(ID_OVERWRITE_TEST)}) {
        Bind(wxEVT_UPDATE_UI, &CTimerView::OnUpdateShotCommand, this, id);
    }

    CResultsPanel::Actions actions;
    actions.apply = [this] { ApplyPanel(); };
    actions.viewKey = [this](int key) { HandleViewKey(key); };
    actions.button = [this](int id) { OnPanelButton(id); };
    panel_ = std::make_unique<CResultsPanel>(GetViewWindow(), std::move(actions));
    tickwell::BindViewPrinting(*this);

    frame_->Show();
    LayOut();
    return true;
}

bool CTimerView::OnClose(bool deleteWindow) {
    if (!hcView::OnClose(deleteWindow)) return false;
    Activate(false);
    if (deleteWindow && GetFrame()) {
        platform::ReleaseFocusWithin(*GetFrame());  // the chart may hold the keys
        chart_ = nullptr;  // it goes with the frame, and the panel's controls with it
        panel_.reset();
        pageScroll_.reset();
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
    // A shot opened takes the keys without a click, once its window is up.
    CallAfter([this] { FocusShownPage(); });
}

void CTimerView::OnUpdate(wxView*, wxObject*) {
    CTimerDoc* document = GetDocument();
    if (!document) return;
    NamedLockGuard lock(g_displayLock, kDisplayLockLabel);
    if (GetViewWindow()) GetViewWindow()->Refresh();
    refillPanel_ = true;
    if (panel_) panel_->SetReadOnly(document->Kind() == tickwell::DocKind::Overlay);
    tickwell::TimerDocRecords& records = document->records;
    tickwell::ForceModeForKind(pages_, document->Kind());

    // The update analyses and builds from the document's own records; the
    // globals stay the running command's.
    const tickwell::RecordsInHandScope inHand(records);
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
                // Each shot is analysed as alone: its plan, state and units.
                const tickwell::RecordsInHandScope slotInHand(slot.plan, slot.state);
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
    records.shotState = slot.state;
    records.plan = slot.plan;
    records.results = slot.results;
}

GraphDocument CTimerView::GetGraphDocument(bool onScreen) {
    CTimerDoc* document = GetDocument();
    if (!document) return GraphDocument{};
    return tickwell::RecordsGraphDocument(document->records, document->Kind() == tickwell::DocKind::Overlay,
                                          std::string(document->GetTitle().utf8_str()), overlayShots_,
                                          onScreen ? &pageSamples_ : nullptr);
}

void CTimerView::RebuildChart() {
    CTimerDoc* document = GetDocument();
    if (!chart_ || !document) return;
    // The page is built in the document's units from its own records.
    const tickwell::RecordsInHandScope inHand(document->records);
    ChartModel model;
    pageSamples_.clear();
    ::RebuildChart(graphState_, pages_.graphPage, GetGraphDocument(true), model);
    chart_->SetModel(std::move(model));
    chart_->SetMeasureMode(measureMode != 0);
    measureBoxShown_ = false;
}

void CTimerView::BuildChartPage(int page, ChartModel& model) {
    CTimerDoc* document = GetDocument();
    if (!document) return;
    const tickwell::RecordsInHandScope inHand(document->records);
    GraphState state = graphState_;
    ::RebuildChart(state, page, GetGraphDocument(false), model);
}

void CTimerView::UnzoomChart() {
    CTimerDoc* document = GetDocument();
    if (!chart_ || !document || !::CanUnzoomChart(&chart_->Model())) return;
    const tickwell::RecordsInHandScope inHand(document->records);
    pageSamples_.clear();
    ::UnzoomChart(graphState_, pages_.graphPage, GetGraphDocument(true), chart_->Model());
    chart_->ModelChanged();
}

void CTimerView::SaveGraphPageBitmap(const std::string& imageName, int page) {
    const GraphPageSource source{graphState_, pages_.graphPage, chart_ ? &chart_->Model() : nullptr};
    ::SaveGraphPageBitmap(source, GetGraphDocument(false), imageName, page);
}

std::string CTimerView::SaveGraphPageBitmaps(const std::vector<ostaPageImageRequest>& pages) {
    const GraphPageSource source{graphState_, pages_.graphPage, chart_ ? &chart_->Model() : nullptr};
    std::string failure;
    const auto pictures = ::SaveGraphPageBitmaps(source, GetGraphDocument(false), pages, &failure);
    drawnPageImages_.clear();
    for (std::size_t i = 0; i < pages.size(); ++i) drawnPageImages_.push_back({pages[i].imageName, pictures[i]});
    return failure;
}

int CTimerView::BuildGraphPdf() { return StartGraphPdf()(); }

std::function<int()> CTimerView::StartGraphPdf() {
    CTimerDoc* document = GetDocument();
    std::vector<ostaGraphPageImage> drawn = std::move(drawnPageImages_);
    drawnPageImages_.clear();
    if (!document) return [] { return 1; };
    return ::StartGraphPdf(document->test, document->GetReportPdfPath(), hcGetApp().AppLogo, Viewer, drawn);
}

void CTimerView::LayOut() {
    if (chart_ && GetViewWindow()) chart_->SetSize(GetViewWindow()->GetClientSize());
}

void CTimerView::ShowMode(bool focus) {
    if (!chart_) return;
    if (pages_.graphMode) {
        if (panel_) panel_->HideAll();
        if (pageScroll_) pageScroll_->SetPage(wxSize());  // the chart fits the window
        LayOut();
        chart_->Show();
    } else {
        chart_->Hide();
    }
    if (focus) FocusShownPage();
}

void CTimerView::OnDraw(wxDC* dc) {
    if (pages_.graphMode || !dc || !GetViewWindow()) return;  // the chart covers the window
    // The results and test-plan pages are drawn over the settings' background.
    dc->SetBackground(wxBrush(ColourOf(g_displaySettings.brushColour)));
    dc->Clear();
    DrawPage(*dc, wxRect(GetViewWindow()->GetClientSize()), 0, false);
}

int CTimerView::PrintedResultSheets(int pageWidth, int pageHeight) {
    CTimerDoc* document = GetDocument();
    if (!document || document->Kind() == tickwell::DocKind::Plan) return 1;
    const tickwell::RecordsInHandScope inHand(document->records);
    tickwell::ReportPageRequest request;
    request.printing = true;
    request.pageRect = {0, 0, pageWidth, pageHeight};
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    const int sheets = tickwell::PrintedResultsSheets(cr, request, report_, &document->records.results);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return sheets;
}

void CTimerView::MakeCurrent() {
    CTimerDoc* document = GetDocument();
    // A document still opening takes its records from the globals.
    if (!document || !document->Ready()) return;
    tickwell::TakeIntoGlobals(document->records);
}

void CTimerView::OnActivateView(bool activate, wxView*, wxView*) {
    // Activation takes nothing into the globals (a modal prompt closing
    // activates the window under it mid-command). The keys go to the page
    // once the toolkit is done with what activated the window: a click on
    // the window's tab activates it first and then gives the tabs the focus.
    if (!activate) return;
    CallAfter([this] {
        if (wxDocManager* manager = GetDocumentManager(); manager && manager->GetCurrentView() == this) FocusShownPage();
    });
}

void CTimerView::FocusShownPage() {
    wxWindow* page = pages_.graphMode ? static_cast<wxWindow*>(chart_) : GetViewWindow();
    if (!page || !page->IsShown() || page->IsBeingDeleted()) return;
    const wxWindow* top = wxGetTopLevelParent(page);
    if (!top || top->IsBeingDeleted()) return;
    page->SetFocus();
}

void CTimerView::AutoExport(bool force) {
    CTimerDoc* document = GetDocument();
    if (!document) return;
    // The user's export stops at a refused value; the export after a save
    // reports the shot as saved.
    if (!StoreResultsPanel() && force) return;
    MakeCurrent();
    // The test object read the file with the plan stored in it; the reports
    // print the document's plan, so its marks come from that plan too.
    if (document->Kind() == tickwell::DocKind::Shot) document->test.Analyze();
    hcView::AutoExport(force);
}

void CTimerView::DrawPage(wxDC& dc, const wxRect& pageRect, int pageNumber, bool printing) {
    // Every DC of this toolkit draws through cairo.
    auto* cr = static_cast<cairo_t*>(dc.GetHandle());
    if (!cr) return;
    DrawPage(cr, {pageRect.x, pageRect.y, pageRect.GetRight() + 1, pageRect.GetBottom() + 1}, pageNumber, printing);
}

void CTimerView::DrawPage(cairo_t* cr, const tickwell::ReportRect& pageRect, int pageNumber, bool printing) {
    CTimerDoc* document = GetDocument();
    if (!document || !cr) return;
    const bool planDocument = document->Kind() == tickwell::DocKind::Plan;
    if (!planDocument && !printing && pages_.graphMode != 0) return;
    // A repaint comes whenever events are let through, in the middle of any
    // command: the page is drawn from the document's records, and the globals
    // are left as the command holds them.
    const tickwell::RecordsInHandScope inHand(document->records);

    tickwell::ReportPageRequest request;
    request.planDocument = planDocument;
    request.printing = printing;
    request.fitToWindow = fitToWindow_ != 0;
    request.resultsPage = pages_.resultsPage;
    request.pageNumber = pageNumber;
    request.planPageAfterResults = g_systemConfig.printTestPlan != 0;
    request.pageRect = pageRect;
    if (!g_displaySettings.FontName.empty()) request.screenFace = g_displaySettings.FontName;
    if (!printing) {
        request.textColour = GetPaletteColor(g_displaySettings.TextForeGround, g_displaySettings.dwTextForeGround);
        // The fixed page is read at no less than the desktop's small text, as
        // the chart is; it grows with its text and scrolls. A page scaled to
        // the window keeps to the window.
        if (!request.fitToWindow) request.minScreenTextSize = platform::chart::DesktopSmallTextSize();
    }

    tickwell::ReportPanel* panel = nullptr;
    wxPoint origin;
    if (!printing && panel_) {
        // A fixed page larger than the window scrolls: the page and its panel
        // stand at the scroll bars' origin.
        if (pageScroll_) {
            const tickwell::ReportRect extent = tickwell::FixedPageExtent(cr, request);
            pageScroll_->SetPage(wxSize(extent.right, extent.bottom));
            origin = pageScroll_->Origin();
        }
        panel_->SetOrigin(origin);
        // The fields and buttons take the page's body font.
        const bool scaled = fitToWindow_ != 0;
        const int height =
            tickwell::ScreenFontHeight(tickwell::ResultsPageFonts(scaled ? pageRect.Height() : 480, false)[0].height);
        // The page's fonts are sized by their line height, a toolkit font by its em.
        constexpr double kEmPerLine = 0.87;
        const double em = std::max(height * kEmPerLine, std::ceil(request.minScreenTextSize));
        panelFont_ = wxFont(wxFontInfo(wxSize(0, static_cast<int>(em)))
                                .FaceName(platform::FontFamilyToDraw(tickwell::ReportFontFace(false, request.screenFace))));
        panel_->SetFont(panelFont_);
        panel_->SetRefill(refillPanel_);
        panel = panel_.get();
    }
    cairo_surface_t* logo = printing ? logo_.CreateSurface() : nullptr;
    cairo_save(cr);
    cairo_translate(cr, origin.x, origin.y);
    tickwell::DrawReportPage(cr, request, report_, &document->records.results, panel, logo);
    cairo_restore(cr);
    if (logo) cairo_surface_destroy(logo);
    if (!printing) refillPanel_ = false;
}

bool CTimerView::StoreResultsPanel() {
    CTimerDoc* document = GetDocument();
    if (!document || !panel_) return true;
    const PanelTexts texts = panel_->Texts();
    if (!texts.descriptions) return true;
    const TestPlanRecord before = document->records.plan;
    // The fields show the document's plan in its own units, whatever shot
    // the last command held.
    const std::optional<PanelRefusal> refusal = ::StoreResultsPanel(
        texts, document->records.plan, GetUnitSystemInfo(document->records.plan.unitSystem).displayFactor);
    g_testPlan = document->records.plan;
    document->NotePlanEdit(before);
    if (!refusal) return true;
    // The refused text stays in its field, which takes the focus again.
    ErrorBox("%s", refusal->message.c_str());
    if (COXEdit* field = panel_->ValueFieldControl(refusal->field)) {
        field->SetFocus();
        field->SelectAll();
    }
    return false;
}

bool CTimerView::ApplyPanel() {
    CTimerDoc* document = GetDocument();
    if (!document) return true;
    if (!StoreResultsPanel()) return false;
    MakeCurrent();
    if (document->Kind() == tickwell::DocKind::Shot) tickwell::AnalyzeShot(document->records.results);
    document->UpdateAllViews();
    return true;
}

void CTimerView::OnPanelButton(int buttonId) {
    CTimerDoc* document = GetDocument();
    if (!document) return;
    // The dialog's document shows the plan again when it closes: what is
    // typed in the panel goes into it first, and a refused value stops it.
    if (!StoreResultsPanel()) return;
    // The dialogs show the plan in its units: the document's records are the command's.
    MakeCurrent();
    tickwell::TimerDocRecords& records = document->records;
    const TestPlanRecord before = records.plan;
    // The dialog belongs to the main window, as from the menu: whole and centred over it.
    wxWindow* parent = wxGetTopLevelParent(GetViewWindow());
    if (RunPanelButtonDialog(parent, buttonId, records.plan, records.shotState.initiallyClosed != 0)) {
        document->NotePlanEdit(before);
        document->UpdateAllViews();
    }
}

void CTimerView::HandleViewKey(int key) {
    CTimerDoc* document = GetDocument();
    if (!document) return;
    tickwell::ViewPages turned = pages_;
    const tickwell::ViewKeyOutcome outcome =
        tickwell::HandleViewKey(turned, key, document->Kind(), document->records.shotState.shotType);
    // A key that turns the page, shows the other shot or opens the override
    // shows the plan again: what is typed in the panel is stored first, and
    // a value the panel refuses keeps the page where it is.
    const bool showsPlanAgain =
        outcome.repaint || outcome.rebuildChart || outcome.selectOverlayShot >= 0 || outcome.contactOverride;
    if (showsPlanAgain && !StoreResultsPanel()) return;
    pages_ = turned;
    if (outcome.selectOverlayShot >= 0) SelectOverlayShot(outcome.selectOverlayShot);
    if (outcome.contactOverride) OpenContactOverride();
    if (outcome.rebuildChart) RebuildChart();
    if (outcome.repaint && GetViewWindow()) {
        refillPanel_ = true;
        if (pageScroll_) pageScroll_->ShowPageStart();
        GetViewWindow()->Refresh();
        GetViewWindow()->SetFocus();
    }
    if (outcome.unzoom) UnzoomChart();
}

void CTimerView::OpenContactOverride() {
    CTimerDoc* document = GetDocument();
    // An overlay's shots keep their own plans, and a plan has no results.
    if (!document || document->Kind() != tickwell::DocKind::Shot) return;
    MakeCurrent();
    tickwell::TimerDocRecords& records = document->records;
    OverrideCursor cursor;
    cursor.timeMs = cursor_.cursorTime;
    std::copy(std::begin(cursor_.cursorDistance), std::end(cursor_.cursorDistance), cursor.travelDistance.begin());
    // The page's first contact band (its channel code less 1), or contact 1.
    const int contact = graphState_.contactRows[0].contact + 1;
    const TestPlanRecord before = records.plan;
    COverride dialog(GetViewWindow(), records.plan, records.results, contact, cursor, records.shotState.shotType,
                     g_displayFactor);
    if (dialog.ShowModal() != wxID_OK) return;
    document->NotePlanEdit(before);  // the overrides are the plan's
    document->UpdateAllViews();
}

void CTimerView::OnChartKey(ChartEvent& event) {
    if (event.keyCode == WXK_LEFT) HandleGraphKey(tickwell::kGraphLeft, 0);
    else if (event.keyCode == WXK_RIGHT) HandleGraphKey(tickwell::kGraphRight, 0);
    else HandleViewKey(event.keyCode);
}

void CTimerView::HandleGraphKey(int command, int fromMouse) {
    CTimerDoc* document = GetDocument();
    if (!document) return;
    const tickwell::RecordsInHandScope inHand(document->records);
    NoGraphPen pen;
    const GraphDocument graph = GetGraphDocument(false);
    ViewGraphSamples samples(graphState_, pageSamples_, document->records, graph);
    tickwell::GraphCommandContext context{graphState_, pen, samples, wxGetKeyState(WXK_SHIFT)};
    cursor_.fromMouse = fromMouse;
    tickwell::GraphCommand(cursor_, command, context);
    document->records.plan = g_testPlan;
    if (!cursor_.valid) {
        cursor_.valid = 1;
        cursor_.shown = 0;
        if (GetViewWindow()) GetViewWindow()->Refresh();
    }
}

void CTimerView::HandleGraphMouse(int x, int y, bool leftDown, bool rightDown) {
    // No mapping is made onto an empty extent (it would divide by zero).
    const auto point = tickwell::DeviceToGraphPage(x, y, graphExtent_.x, graphExtent_.y);
    if (!point) return;
    const GraphRect& plot = graphState_.plotRect;
    if (point->x < plot.left || point->x > plot.right || point->y < plot.top || point->y > plot.bottom) {
        HandleGraphKey(tickwell::kGraphErase, 0);
        return;
    }
    int mode = tickwell::kCursorReadout;
    if (leftDown || rightDown) {
        if (!cursor_.active) {
            cursor_.anchorX = point->x;
            HandleGraphKey(leftDown ? tickwell::kGraphStartZoom : tickwell::kGraphStartTravel, 1);
            HandleGraphKey(tickwell::kGraphMark, 1);
        }
        mode = leftDown ? tickwell::kCursorZoom : tickwell::kCursorTravel;
    } else if (cursor_.active) {
        HandleGraphKey(tickwell::kGraphMark, 1);
        cursor_.active = 0;
        return;
    } else {
        HandleGraphKey(tickwell::kGraphPrepareReadout, 1);
    }
    cursor_.x = point->x;
    cursor_.mode = mode;
    HandleGraphKey(tickwell::kGraphNone, 1);
}

void CTimerView::OnViewMouse(wxMouseEvent& event) {
    event.Skip();
    if (!pages_.graphMode) return;
    HandleGraphMouse(event.GetX(), event.GetY(), event.LeftIsDown(), event.RightIsDown());
}

void CTimerView::OnChartCursor(ChartEvent& event) {
    CTimerDoc* document = GetDocument();
    if (!document || !chart_ || chart_->Model().tables.empty()) return;
    // Read from the samples the page build kept, in the document's units: no
    // file is read and the globals are left as they are.
    const tickwell::RecordsInHandScope inHand(document->records);
    const bool overlay = document->Kind() == tickwell::DocKind::Overlay;
    const double t = event.data ? event.data->x : -1.0;
    const GraphDocument graph = GetGraphDocument(false);
    const tickwell::ViewReadoutSource source(graphState_, pageSamples_, document->records, graph);
    const std::string title(document->GetTitle().utf8_str());
    tickwell::FillCursorReadout(t, event.dragging, measureMode != 0,
                                tickwell::ReadoutShots(pageSamples_, document->records, overlay, title), source, readout_,
                                chart_->Model().tables[0]);
    cursor_.cursorTime = readout_.cursorTime;
    cursor_.cursorDistance[0] = readout_.cursorDistance;
    chart_->TablesChanged();
}

void CTimerView::OnChartDragDone(ChartEvent& event) {
    if (!chart_ || !measureMode) return;
    std::array<std::string, 3> tips;
    for (int i = 0; i < 3; ++i) {
        tips[i] = readout_.measureText[i];
        if (!tips[i].empty() && tips[i].back() == '\n') tips[i].pop_back();
    }
    AddMeasureBox(chart_->Model(), event.box, tips, measureBoxShown_);
    chart_->ModelChanged();
    chart_->Refresh(false);
}

void CTimerView::OnGraphResults(wxCommandEvent&) {
    CTimerDoc* document = GetDocument();
    if (!document || !tickwell::ToggleGraphResults(pages_, document->records.shotState.shotType)) return;
    if (pages_.graphMode && chart_ && chart_->Model().traces.empty()) RebuildChart();
    ShowMode(true);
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

void CTimerView::OnUpdateShotCommand(wxUpdateUIEvent& event) {
    CTimerDoc* document = GetDocument();
    event.Enable(document && document->Kind() != tickwell::DocKind::Plan);
}

void CTimerView::SaveShotFile() {
    CTimerDoc* document = GetDocument();
    if (!document || document->Kind() == tickwell::DocKind::Plan) return;
    if (!StoreResultsPanel()) return;
    const std::string path = platform::PathFromWx(document->GetFilename());
    const tickwell::ShotSaved saved = tickwell::SaveDocumentShot(document->records, path);
    // Saved under a new name (the scratch shot): the document is that file now.
    if (saved.path != path) DocumentSavedAs(saved.path);
    if (saved.written) document->Modify(false);
    AutoExport(false);
}

void CTimerView::SaveShotFileAs() {
    CTimerDoc* document = GetDocument();
    if (!document || document->Kind() == tickwell::DocKind::Plan) return;
    if (!StoreResultsPanel()) return;
    const std::string path = platform::PathFromWx(document->GetFilename());
    platform::FileChooserRequest request;
    request.title = "Save Test";
    request.folder = tickwell::ShotFolderOf(path);
    request.defaultExt = "dat";
    request.wildcard = "Test Report(*.dat) |*.dat";
    request.save = true;
    const std::optional<std::string> chosen = platform::Ui().ChooseFile(request);
    if (!chosen) return;
    const tickwell::ShotSaved saved = tickwell::SaveDocumentShotAs(document->records, path, *chosen);
    if (!saved.written) return;
    if (saved.path != path) DocumentSavedAs(saved.path);
    document->Modify(false);
    AutoExport(false);
}

void CTimerView::DocumentSavedAs(const std::string& path) {
    CTimerDoc* document = GetDocument();
    document->TakeFile(path);
    if (wxDocManager* manager = document->GetDocumentManager()) manager->AddFileToHistory(platform::PathToWx(path));
    document->UpdateAllViews();
}

void CTimerView::OverwriteShotFile() {
    CTimerDoc* document = GetDocument();
    if (!document || document->Kind() == tickwell::DocKind::Plan) return;
    if (!StoreResultsPanel()) return;
    if (tickwell::OverwriteDocumentShot(document->records, platform::PathFromWx(document->GetFilename())))
        document->Modify(false);
    AutoExport(false);
}

void CTimerView::ExportText() {
    CTimerDoc* document = GetDocument();
    if (!document) return;
    // A value the panel refuses stops the export before a name is asked.
    if (!StoreResultsPanel()) return;
    platform::FileChooserRequest request;
    request.folder = tickwell::ExportTextFolder(platform::PathFromWx(document->GetFilename()));
    request.defaultExt = "txt";
    request.wildcard = "KR5100 Exported Test (*.txt) |*.txt";
    request.save = true;
    const std::optional<std::string> chosen = platform::Ui().ChooseFile(request);
    if (!chosen) return;
    // A field left mid-typing is taken as Enter takes it: stored, and the
    // results the text is written from made again.
    ApplyPanel();
    MakeCurrent();
    tickwell::ExportShotText(report_, document->records.results, *chosen);
}
