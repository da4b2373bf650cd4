/*
 * A wxWidgets document view that shows one test document's graph pages in a chart panel, with a
 * property grid to its right, and that prints, saves and exports those pages. Document changes
 * arrive in OnUpdate and go to RebuildGraph, which copies the document's test into the view's own
 * record, builds a chart model for the current page, refills the grid and lays both out again. The
 * page combo box belongs to the main frame and is shared by all views; it, PageUp/PageDown and the
 * paging commands each change page and rebuild. Chart cursor and drag events fill the readout,
 * which the contact-override dialog later reads. Printing and bitmap saving build pages from
 * copies of the record, so the page on screen keeps its state. Pictures saved by
 * SaveGraphPageBitmaps are consumed by the next StartGraphPdf.
 */
#include "ostaline/app/graphview/OstaView.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "framework/util/hcFiles.h"
#include "framework/util/hcMessages.h"
#include "ostaline/app/document/CChildFrame.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/shotdetail/dlgCTOverride.h"
#include "ostaline/app/graphview/ostaPropList.h"
#include "ostaline/records/reports/ostaPdfReport.h"
#include "platform/chart/chart_panel.h"
#include "platform/chart/chart_print.h"
#include "platform/text/cp1252.h"

using platform::chart::ChartEvent;

// Registers the class with wxWidgets' run-time type information, so a document template can create
// this view from its class info.
wxIMPLEMENT_DYNAMIC_CLASS(OstaView, wxView);

namespace {

// Commands of the view without a ribbon entry.
constexpr int ID_PRINT_PAGES = CommandId(40004);
// PageUp and PageDown reach these commands' handlers directly through OnKeyCommand.
constexpr int ID_PREV_PAGE = CommandId(40009);
constexpr int ID_NEXT_PAGE = CommandId(40010);

// Returns null when there is no app or main frame yet, so every caller checks the result.
wxComboBox* PageCombo() {
    OstaApp* app = GetOstaApp();
    return app && app->mainFrame ? app->mainFrame->GetPageCombo() : nullptr;
}

// The app object is itself the settings. Without an app, a default-constructed object is returned,
// so callers always get a reference.
const OstaAppSettings& Settings() {
    static const OstaAppSettings defaults;
    OstaApp* app = GetOstaApp();
    return app ? static_cast<const OstaAppSettings&>(*app) : defaults;
}

// Maps page indices 0..5 to PrintGraphPage1..6; for example, page 2 reads PrintGraphPage3. Any
// index outside that range reads as "don't print".
bool PrintPageSetting(int page) {
    const OstaAppSettings& s = Settings();
    const int settings[kGraphPageCount] = {s.PrintGraphPage1, s.PrintGraphPage2, s.PrintGraphPage3,
                                           s.PrintGraphPage4, s.PrintGraphPage5, s.PrintGraphPage6};
    return page >= 0 && page < kGraphPageCount && settings[page] != 0;
}

}  // namespace

OstaView::OstaView() { ViewerEnabled = 0; }

// The combo box belongs to the main frame and can outlive this view, so the binding is removed to
// keep its events from reaching a destroyed view.
OstaView::~OstaView() {
    if (wxComboBox* combo = PageCombo()) combo->Unbind(wxEVT_COMBOBOX, &OstaView::OnPageCombo, this);
}

// Returns false when there is no main frame to parent the child frame. The grid is first placed
// using a chart width computed without its own fitting width; LayOut corrects that once the frame
// is shown.
bool OstaView::OnCreate(wxDocument* document, long) {
    OstaApp* app = GetOstaApp();
    if (!app || !app->mainFrame) return false;
    auto* frame = new CChildFrame(document, this, app->mainFrame);
    SetFrame(frame);
    CreateViewWindow(frame, kGraphViewId);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(GetViewWindow(), 1, wxEXPAND);
    frame->SetSizer(layout);

    chart = new platform::chart::ChartPanel(GetViewWindow(), wxID_ANY);
    propertyGrid = new ostaPropList;
    propertyGrid->document = Doc();
    const wxSize client = GetViewWindow()->GetClientSize();
    const int chartWidth = ChartWidthInView(client.x, 0);
    propertyGrid->CreateGrid(wxRect(chartWidth, 0, client.x - chartWidth, client.y), GetViewWindow());
    propertyGrid->FitNameColumn();
    chart->Bind(platform::chart::EVT_CHART_CURSOR, &OstaView::OnChartCursor, this);
    chart->Bind(platform::chart::EVT_CHART_DRAG_DONE, &OstaView::OnChartDragDone, this);
    chart->Bind(platform::chart::EVT_CHART_KEY, &OstaView::OnChartKey, this);
    // A chart unzoom request goes through the same handler as the command, with an empty event.
    chart->Bind(platform::chart::EVT_CHART_UNZOOM_REQUEST,
                [this](ChartEvent&) {
                    wxCommandEvent unzoom;
                    OnGraphUnzoom(unzoom);
                });
    // The "Edit" menu at the pointer, on a right click or the menu key.
    chart->Bind(platform::chart::EVT_CHART_CONTEXT_MENU, [this](ChartEvent& event) {
        if (std::unique_ptr<wxMenu> menu = EditMenu()) chart->PopupMenu(menu.get(), event.pixel);
    });
    // A context menu raised from the keyboard carries wxDefaultPosition, which is passed on as is
    // so that PopupMenu uses the mouse position. A real position is converted from screen to
    // client coordinates, which is what PopupMenu expects.
    GetViewWindow()->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        wxWindow* window = GetViewWindow();
        const wxPoint at = event.GetPosition() == wxDefaultPosition ? wxDefaultPosition
                                                                    : window->ScreenToClient(event.GetPosition());
        if (std::unique_ptr<wxMenu> menu = EditMenu()) window->PopupMenu(menu.get(), at);
    });
    // Skip lets the default size handling run as well as this relayout.
    GetViewWindow()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        LayOut();
    });
    GetViewWindow()->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
        event.Skip();
        OnKeyCommand(event.GetKeyCode());
    });
    // The main frame enables the combo box while a shown graph view takes
    // its command (OnUpdatePaging).
    if (wxComboBox* combo = PageCombo()) combo->Bind(wxEVT_COMBOBOX, &OstaView::OnPageCombo, this);

    Bind(wxEVT_MENU, &OstaView::OnGraphUnzoom, this, ID_GRAPH_UNZOOM);
    Bind(wxEVT_MENU, &OstaView::OnGraphCtoverride, this, ID_GRAPH_OVERRIDE_CT);
    Bind(wxEVT_UPDATE_UI, &OstaView::OnUpdateCtoverride, this, ID_GRAPH_OVERRIDE_CT);
    Bind(wxEVT_MENU, &OstaView::OnGraphMeasuremode, this, ID_GRAPH_MANUAL_VELOCITY);
    Bind(wxEVT_MENU, &OstaView::OnPrintPages, this, ID_PRINT_PAGES);
    Bind(wxEVT_MENU, &OstaView::OnPrintCurrentGraph, this, ID_PRINT_CURRENT_GRAPH);
    Bind(wxEVT_MENU, &OstaView::OnPrevPage, this, ID_PREV_PAGE);
    Bind(wxEVT_MENU, &OstaView::OnNextPage, this, ID_NEXT_PAGE);
    Bind(wxEVT_UPDATE_UI, &OstaView::OnUpdateMeasuremode, this, ID_GRAPH_MANUAL_VELOCITY);
    Bind(wxEVT_UPDATE_UI, &OstaView::OnUpdatePaging, this, ID_PREV_PAGE);
    Bind(wxEVT_UPDATE_UI, &OstaView::OnUpdatePaging, this, ID_NEXT_PAGE);
    Bind(wxEVT_UPDATE_UI, &OstaView::OnUpdatePaging, this, ID_GRAPH_PAGE);
    Bind(wxEVT_UPDATE_UI, &OstaView::OnUpdateShownGraph, this, ID_GRAPH_UNZOOM);
    Bind(wxEVT_UPDATE_UI, &OstaView::OnUpdateShownGraph, this, ID_PRINT_CURRENT_GRAPH);

    // The frame's further views beside this one, hidden.
    if (!frame->OnCreateClient()) return false;
    // The frame is shown before LayOut so that the client size it reads is the real one.
    frame->Show();
    LayOut();
    return true;
}

// The base class may veto the close. chart and propertyGrid are children of the frame's window, so
// they are nulled before the frame is destroyed; that keeps LayOut and the other handlers from
// touching freed windows.
bool OstaView::OnClose(bool deleteWindow) {
    if (!hcView::OnClose(deleteWindow)) return false;
    Activate(false);
    if (deleteWindow && GetFrame()) {
        chart = nullptr;  // these go with the frame
        propertyGrid = nullptr;
        GetFrame()->Destroy();
        SetFrame(nullptr);
    }
    return true;
}

// Null when there is no document or it is not an OstaDoc.
OstaDoc* OstaView::Doc() const { return dynamic_cast<OstaDoc*>(GetDocument()); }

ostaTest* OstaView::GetTest() {
    OstaDoc* doc = Doc();
    return doc ? &doc->test : nullptr;
}

// The one place that reads the document for the view.
GraphViewSource OstaView::Source() const {
    // Without a document, a default-constructed source is returned, carrying no record or results.
    GraphViewSource source;
    OstaDoc* doc = Doc();
    if (!doc) return source;
    source.title = doc->GetUserReadableName().utf8_string();
    source.planDocument = doc->test.planMode != 0;
    source.record = &doc->test;
    source.results = &doc->test.results;
    // Only the first testCount slots are exposed; for example, with 8 slots and testCount 3, the
    // span holds 3.
    if (doc->IsOverlay) source.overlay = std::span<const OverlaySlot>(doc->overlaySlots).first(doc->testCount);
    return source;
}

// The global :: function is called, because this member has the same name; it fills the view's
// record from the document's test.
void OstaView::SyncRecordFromDocument() {
    if (ostaTest* test = GetTest()) ::SyncRecordFromDocument(*record, *test);
}

// Replaces the whole chart model for the current page. The new model has no measure box, so the
// flag is reset with it.
void OstaView::SetupGraphPage() {
    if (!chart) return;
    platform::chart::ChartModel model;
    ::SetupGraphPage(*record, Source(), Settings(), page, false, model);
    chart->SetModel(std::move(model));
    measureBoxShown = false;
}

// The record is synced before the page is built, so the graph reflects the document's current
// state.
void OstaView::RebuildGraph() {
    SyncRecordFromDocument();
    SetupGraphPage();
    if (propertyGrid) propertyGrid->FillShotHeader();
    LayOut();  // the grid's new rows may need another width
    if (chart) chart->Refresh(false);
}

// The chart width is derived from the client width, the grid's fitting and least widths and the
// width of the chart's top tables; the grid takes whatever is left to the right.
void OstaView::LayOut() {
    wxWindow* window = GetViewWindow();
    if (!window || !chart) return;
    const wxSize client = window->GetClientSize();
    const int chartWidth = ChartWidthInView(client.x, propertyGrid ? propertyGrid->WidthToFit() : 0,
                                            chart->TopTablesWidth(client.y), propertyGrid ? propertyGrid->LeastWidth() : 0);
    chart->SetSize(0, 0, chartWidth, client.y);
    if (propertyGrid) {
        propertyGrid->SetSize(chartWidth, 0, client.x - chartWidth, client.y);
        propertyGrid->FitNameColumn();
    }
}

// Plan documents get no graph. For a test, the graph is built and the combo then shows page 0.
void OstaView::OnInitialUpdate() {
    if (Source().planDocument) return;
    SyncRecordFromDocument();
    SetupGraphPage();
    hcView::OnInitialUpdate();
    page = 0;
    SelectPageInCombo();
}

// Updates hinted as kHintTestChanged are ignored; any other hint rebuilds the graph.
void OstaView::OnUpdate(wxView*, wxObject* hint) {
    if (HintValue(hint) == kHintTestChanged || Source().planDocument) return;
    if (GetViewWindow()) GetViewWindow()->Refresh();
    RebuildGraph();
}

void OstaView::SelectPageInCombo() {
    if (wxComboBox* combo = PageCombo()) combo->SetSelection(page);
}

// Every view bound to the shared combo gets this event. Skip lets the others run too, and only the
// current view acts; a selection of wxNOT_FOUND falls back to page 0.
void OstaView::OnPageCombo(wxCommandEvent& event) {
    event.Skip();
    wxDocManager* manager = GetDocumentManager();
    if (manager && manager->GetCurrentView() != this) return;
    wxComboBox* combo = PageCombo();
    const int selected = combo ? combo->GetSelection() : wxNOT_FOUND;
    page = selected == wxNOT_FOUND ? 0 : selected;
    RebuildGraph();
}

void OstaView::OnNextPage(wxCommandEvent&) {
    // Stops at the last page, kGraphPageCount - 1, and does nothing while the combo is absent.
    if (!PageCombo() || page >= kGraphPageCount - 1) return;
    ++page;
    SelectPageInCombo();
    RebuildGraph();
}

void OstaView::OnPrevPage(wxCommandEvent&) {
    // Stops at page 0.
    if (page <= 0 || !PageCombo()) return;
    --page;
    SelectPageInCombo();
    RebuildGraph();
}

// The handlers get an empty event, so a handler that skips it when no graph is shown simply does
// nothing.
void OstaView::OnKeyCommand(int keyCode) {
    wxCommandEvent command;
    switch (keyCode) {
    case WXK_PAGEUP:
        OnPrevPage(command);
        break;
    case WXK_PAGEDOWN:
        OnNextPage(command);
        break;
    case WXK_F8:
        OnGraphCtoverride(command);
        break;
    case WXK_F9:
        OnGraphUnzoom(command);
        break;
    default:
        break;
    }
}

// Returns the app's "Edit" menu with every item disabled, or null when there is no app or no such
// menu.
std::unique_ptr<wxMenu> OstaView::EditMenu() const {
    OstaApp* app = GetOstaApp();
    std::unique_ptr<wxMenu> menu = app ? app->CreateContextMenu("Edit") : nullptr;
    if (!menu) return nullptr;
    for (wxMenuItem* item : menu->GetMenuItems()) item->Enable(false);
    return menu;
}

void OstaView::OnChartKey(ChartEvent& event) { OnKeyCommand(event.keyCode); }

// A time of -1 is passed when the event carries no data point. The read-out is written into the
// model's first table, and the chart is told that its tables changed.
void OstaView::OnChartCursor(ChartEvent& event) {
    if (!chart || chart->Model().tables.empty()) return;
    const double t = event.data ? event.data->x : -1.0;
    UpdateCursorReadout(*record, Source(), t, event.dragging, false, measureMode != 0, readout,
                        chart->Model().tables[0]);
    chart->TablesChanged();
}

// In measure mode, a box for the dragged rectangle is added to the model together with the
// read-out's measure tips.
void OstaView::OnChartDragDone(ChartEvent& event) {
    if (!chart || chart->Model().tables.empty()) return;
    UpdateCursorReadout(*record, Source(), 0.0, false, true, measureMode != 0, readout, chart->Model().tables[0]);
    if (measureMode) {
        AddMeasureBox(chart->Model(), event.box, readout.measureTips, measureBoxShown);
        chart->ModelChanged();
    }
    chart->Refresh(false);
}

// Most commands act only when this holds: the view window exists and is shown, and the document is
// not a plan.
bool OstaView::ShowsGraph() const {
    return GetViewWindow() && GetViewWindow()->IsShown() && !Source().planDocument;
}

void OstaView::OnGraphUnzoom(wxCommandEvent& event) {
    // Skipping lets another handler take the command when this view shows no graph.
    if (!ShowsGraph()) {
        event.Skip();
        return;
    }
    // Unzooming works by rebuilding, since that installs a fresh model.
    if (chart && chart->IsZoomed()) RebuildGraph();
}

bool OstaView::CanOverrideContacts() const { return ShowsGraph() && !Source().IsOverlay(); }

void OstaView::OnGraphCtoverride(wxCommandEvent& event) {
    OstaDoc* doc = Doc();
    // F8 reaches here without the ribbon's enabling: an overlay's shots are
    // not saved, so an override on one would only be lost.
    if (!doc || !CanOverrideContacts()) {
        event.Skip();
        return;
    }
    TestPlanRecord plan = doc->test.plan;  // the dialog edits a copy
    dlgCTOverride dialog(GetViewWindow());
    dialog.plan = &plan;
    dialog.results = &doc->test.results;
    dialog.record = &doc->test;
    // The dialog starts at the cursor time from the last read-out and the first shot's three
    // travel values.
    dialog.time = OverrideCursorTime(readout.cursorTime);
    for (int k = 0; k < 3; ++k) dialog.travel[k] = readout.firstShotTravel[k];
    // Cancelling leaves the document untouched, because only the copy was edited.
    if (dialog.ShowModal() != wxID_OK) return;
    // The overrides are applied first; the report and the graph are then rebuilt from them.
    ApplyContactOverrides(doc->test, doc->test.results, plan);
    doc->Modify(true);  // the override is part of the shot's plan, saved with it
    doc->UpdateReport();
    RebuildGraph();
}

void OstaView::OnUpdateCtoverride(wxUpdateUIEvent& event) { event.Enable(CanOverrideContacts()); }

void OstaView::OnUpdateShownGraph(wxUpdateUIEvent& event) { event.Enable(ShowsGraph()); }

void OstaView::OnGraphMeasuremode(wxCommandEvent& event) {
    if (!ShowsGraph()) {
        event.Skip();
        return;
    }
    // Toggles between 0 and 1. Turning it off rebuilds the graph, and the fresh model drops any
    // measure boxes that were added.
    measureMode = 1 - measureMode;
    if (!chart) return;
    chart->SetMeasureMode(measureMode != 0);
    if (!measureMode) RebuildGraph();
}

void OstaView::OnUpdateMeasuremode(wxUpdateUIEvent& event) {
    event.Check(measureMode != 0);
    event.Enable(chart != nullptr && ShowsGraph());
}

void OstaView::OnUpdatePaging(wxUpdateUIEvent& event) {
    event.Enable(ShowsGraph());
    // The "Page" combo box shows the page of the view that takes its command.
    const std::span<const char* const> choices = GraphPageChoices();
    // The combo's text is set only for an index within the page choices.
    if (event.GetId() == ID_GRAPH_PAGE && ShowsGraph() && page >= 0 && page < static_cast<int>(choices.size()))
        event.SetText(wxString::FromUTF8(choices[page]));
}

void OstaView::AddGraphPrintPages(platform::chart::PagedPrintout& printout) {
    ostaTest* test = GetTest();
    if (!test) return;
    // Each page built afresh from the document's record, off the screen, so
    // the page on screen and its read-out stay as they are.
    auto pageRecord = std::make_unique<ostaGlobals>(*record);
    for (int p = 0; p < kGraphPageCount; ++p) {
        // Pages whose print setting is off are left out.
        if (!PrintPageSetting(p)) continue;
        ::SyncRecordFromDocument(*pageRecord, *test);
        // The page closure keeps the model alive until the printout draws it, after this function
        // has returned.
        auto model = std::make_shared<platform::chart::ChartModel>();
        ::SetupGraphPage(*pageRecord, Source(), Settings(), p, false, *model);
        model->monochrome = Settings().PrintInColor == 0;
        // Framed as the report's page picture is: a page without traces
        // prints as the empty chart the report shows, not as a blank sheet.
        printout.AddPage([model](wxPrintout& job) { return platform::chart::DrawChartPage(job, *model, true); });
    }
}

// With currentOnly set, the model on screen is copied, so any zoom prints as shown, with
// monochrome taken from the colour setting. Otherwise every enabled page goes into one job, and no
// job starts when no page is enabled.
void OstaView::PrintGraph(int currentOnly) {
    if (currentOnly) {
        if (!chart) return;
        platform::chart::ChartModel model = chart->Model();
        model.monochrome = Settings().PrintInColor == 0;
        platform::chart::PrintChart(GetViewWindow(), model, true, GetDocument()->GetUserReadableName());
        chart->Refresh(false);
        return;
    }
    // One job for every page: the print dialog once, and Cancel prints none.
    platform::chart::PagedPrintout printout(GetDocument()->GetUserReadableName());
    AddGraphPrintPages(printout);
    if (printout.PageCount() > 0) platform::chart::Printing().Print(GetViewWindow(), printout, true, wxString());
}

void OstaView::OnPrintPages(wxCommandEvent&) { PrintGraph(0); }
void OstaView::OnPrintCurrentGraph(wxCommandEvent& event) {
    if (!ShowsGraph()) {
        event.Skip();
        return;
    }
    // When a document exists and storing its forms fails, nothing is printed.
    if (OstaDoc* doc = Doc(); doc && !doc->StoreFormsForPrint()) return;
    PrintGraph(1);
}

void OstaView::SaveGraphPageBitmap(const std::string& path, int pageToSave) {
    // The current page, when zoomed, is saved from the chart's model so that the zoom is kept.
    if (pageToSave == page && chart && chart->IsZoomed()) {
        ::SaveGraphPageBitmap(*record, Source(), Settings(), path, pageToSave, &chart->Model());
        return;
    }
    // Built in a copy, so the record keeps describing the page on screen,
    // whose buffers the cursor read-out reads; the copy takes the document's
    // record afresh, since building the page on screen (the coil and
    // resistance pages above all) rewrote parts of the view's record.
    auto offScreen = std::make_unique<ostaGlobals>(*record);
    if (ostaTest* test = GetTest()) ::SyncRecordFromDocument(*offScreen, *test);
    ::SaveGraphPageBitmap(*offScreen, Source(), Settings(), path, pageToSave, nullptr);
}

// The pictures replace any kept from an earlier call, keyed by each request's image name; the next
// StartGraphPdf takes them.
std::string OstaView::SaveGraphPageBitmaps(const std::vector<ostaPageImageRequest>& pages) {
    const bool zoomed = chart && chart->IsZoomed();
    std::string failure;
    const auto pictures = ::SaveGraphPageBitmaps(*record, Source(), Settings(), pages, page,
                                                 zoomed ? &chart->Model() : nullptr, &failure);
    drawnPageImages.clear();
    for (std::size_t i = 0; i < pages.size(); ++i) drawnPageImages.push_back({pages[i].imageName, pictures[i]});
    return failure;
}

// Runs both stages of the PDF build at once.
int OstaView::BuildGraphPdf() { return StartGraphPdf()(); }

// Splits the build in two. This call takes the drawn pictures and starts making the pages; the
// returned function copies the report PDF to the graph PDF path and appends the pages. That
// function returns 1 when there is nothing to add and 0 when the copy fails; it captures this, so
// it must run while the view exists.
std::function<int()> OstaView::StartGraphPdf() {
    ostaTest* test = GetTest();
    hcDocument* doc = GetHcDocument();
    std::vector<ostaGraphPageImage> drawn = std::move(drawnPageImages);
    // A moved-from vector is in a valid but unspecified state, so it is cleared to make sure the
    // pictures serve only one PDF.
    drawnPageImages.clear();
    // Without a test or document, or for an overlay, the result is a function that does nothing
    // and reports 1.
    if (!test || !doc || Source().IsOverlay()) return [] { return 1; };
    std::function<ostaGraphPages()> pages;
    if (!test->pageImages.empty()) {
        const hcAppBase& app = hcGetApp();
        pages = StartMakingGraphPages(MakePdfPageHeader(*test, *test), app.Version, app.AppLogo,
                                      WithDrawnPictures(test->pageImages, drawn));
    }
    return [this, doc, pages, requested = test->pageImages.size()] {
        const std::string graphPdf = doc->GetGraphPdfPath();
        std::error_code error;
        CreateFolderOfFile(graphPdf);
        if (!ShellCopyFile(doc->GetReportPdfPath(), graphPdf, &error)) {
            ShowWarning("Unable to write the report with graphs %s: %s", platform::NameForDisplay(graphPdf).c_str(),
                        error.message().c_str());
            return 0;
        }
        // With no page images, only the report copy is made, and the result is 1.
        return pages ? AppendGraphPagesTold(graphPdf, pages(), requested, Viewer) : 1;
    };
}
