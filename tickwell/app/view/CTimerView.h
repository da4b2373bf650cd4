#pragma once
// Tickwell's results view, the only view of a CTimerDoc. It shows either a
// graph page (0-5) on the chart panel covering the whole window, or the
// results page or test-plan page of the shot drawn on the window itself.
// Every update, page build, repaint and cursor read-out works from the
// document's own records under a scope that puts the globals back as they
// were: the globals belong to the command that runs, which makes its
// document current itself. It carries the commands that
// act on the shown document: Graph/Results, the page keys, Unzoom, Measure
// Mode, Test Export, the resistor-threshold message, the shot's Save, Save
// As, Overwrite and text export; it draws the results and plan pages with
// the results panel laid over them, and the report's page images.

#include <memory>
#include <vector>

#include "framework/doc/hcView.h"
#include "ostaline/records/reports/ostaPdfReport.h"
#include "ostaline/records/reports/ostaXmlReport.h"
#include "tickwell/app/view/CWndImage.h"
#include "tickwell/app/view/CursorReadout.h"
#include "tickwell/app/view/GraphCursor.h"
#include "tickwell/app/view/PageScrollBars.h"
#include "tickwell/app/view/ViewPages.h"
#include "tickwell/app/printing/PrintJob.h"
#include "tickwell/graph/twGraphDocument.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/report/CairoReportSink.h"
#include "tickwell/report/ResultsReport.h"

class CResultsPanel;
class CTimerDoc;
class CTimerFrame;
namespace platform::chart {
class ChartPanel;
class ChartEvent;
struct ChartModel;
}  // namespace platform::chart

class CTimerView : public hcView, public ostaGraphPageWriter {
public:
    CTimerView();
    ~CTimerView() override;

    // Makes the document's frame in the main frame, the view's window in the
    // frame's splitter and the chart panel over it.
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;
    // The window scrolls a results or plan page larger than itself.
    long ViewWindowStyle() const override { return wxHSCROLL | wxVSCROLL; }
    void OnInitialUpdate() override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnDraw(wxDC* dc) override;

    // Opening a single shot runs the automatic exports through this view,
    // and the export dialog always runs this view's export.
    int ExportsOnOpen() override { return 1; }
    bool AlwaysViewLevelExport() const override { return true; }
    // Draws graph page (0-5) as the report's page image at imageName.
    void SaveGraphPageBitmap(const std::string& imageName, int page) override;
    // Draws every page of a report at once; the pictures are kept for the
    // report's graph pages.
    std::string SaveGraphPageBitmaps(const std::vector<ostaPageImageRequest>& pages) override;
    // Appends the page images of the test's XML report to the report PDF,
    // one page each; a page that cannot be made is left out. Always 1.
    int BuildGraphPdf() override;
    // The graph pages are made while the exporter makes the report PDF.
    std::function<int()> StartGraphPdf() override;

    CTimerDoc* GetDocument() const;
    // Makes the document the one in hand: its shot state and plan into the
    // globals. A command that prints, saves, exports or analyses for the
    // document runs it first; drawing and activating never do.
    void MakeCurrent();
    // The page shown takes the keys (Page Up/Down, F8): the chart in graph
    // mode, the view's window on the results and plan pages.
    void FocusShownPage();
    // The document's file was replaced by a new shot: the next update lays
    // the graph out afresh from page 1.
    void ShotReplaced() { graphStateReady_ = 0; }
    // The reports are made for this document, analysed with the plan they print.
    void AutoExport(bool force) override;
    // Makes overlay shot 0 or 1 the document's current shot (copies and globals).
    void SelectOverlayShot(int shot);
    // The chart shows the current graph page again.
    void RebuildChart();
    // Builds graph page (0-5) of the document into model, apart from the
    // chart on screen (printing).
    void BuildChartPage(int page, platform::chart::ChartModel& model);
    void UnzoomChart();
    // Page Up, Page Down, F8 and F9 (wx key codes).
    void HandleViewKey(int key);
    // F8 on a shot: the Contact Override dialog on the document's plan, at the
    // graph cursor's time and distances, showing the page's first contact
    // first. OK analyses the shot again and redraws; Cancel changes nothing.
    void OpenContactOverride();
    // One graph cursor command (GraphCursor.h) on the view's graph state.
    void HandleGraphKey(int command, int fromMouse);
    // A mouse button at a point of the view's client area, in graph mode.
    void HandleGraphMouse(int x, int y, bool leftDown, bool rightDown);
    const tickwell::GraphCursor& Cursor() const { return cursor_; }

    // Draws one results or plan page. On the screen (printing false) the
    // page shown in results mode is drawn into pageRect, the client area,
    // with the results panel placed over it; nothing in graph mode. A fixed
    // page (no Scale to fit) larger than the window is drawn at the scroll
    // bars' position. When
    // printing, pageNumber (from 1) is the page within the shot: the
    // results page's sheets, then the plan page when SYSTEM.CNF asks for it;
    // a higher number is a graph page, which the chart prints, so nothing is drawn.
    // A plan document always draws its plan page. Printed pages carry the
    // report logo and no panel.
    void DrawPage(wxDC& dc, const wxRect& pageRect, int pageNumber, bool printing);
    void DrawPage(cairo_t* cr, const tickwell::ReportRect& pageRect, int pageNumber, bool printing);
    // The sheets the shot's printed results page takes on a page of that size.
    int PrintedResultSheets(int pageWidth, int pageHeight);

    // The panel's fields into the document's plan copy, and that into
    // g_testPlan (the main frame calls it before it edits or saves the plan).
    // False when a value field refused its text: the message is shown, the
    // field takes the focus and the plan keeps its value there.
    bool StoreResultsPanel();
    // The document's commands store the panel through this, as they store
    // every view's form.
    bool StoreForm() override { return StoreResultsPanel(); }
    // Stores the panel, analyses the shot again and redraws every view of
    // the document; false, and nothing more, when a field refused its text.
    bool ApplyPanel();
    CResultsPanel* Panel() const { return panel_.get(); }
    const PageScrollBars* ScrollBars() const { return pageScroll_.get(); }

    // The shot's file commands; they act on the document's shot file.
    void SaveShotFile();
    void SaveShotFileAs();
    void OverwriteShotFile();
    void ExportText();

    const tickwell::ViewPages& Pages() const { return pages_; }
    const GraphState& GetGraphState() const { return graphState_; }
    platform::chart::ChartPanel* Chart() const { return chart_; }
    // Scale to Fit: the results pages fill the window instead of the fixed page.
    bool FitToWindow() const { return fitToWindow_ != 0; }
    CWndImage& Logo() { return logo_; }
    int measureMode = 0;
    // Print Tabulated or Print Graphic in force; cleared when a job ends.
    tickwell::ViewPrintFlags printFlags;

private:
    // What the page builds read of the document (its copies, never written).
    // onScreen: the build keeps its read-out samples in the view.
    GraphDocument GetGraphDocument(bool onScreen);
    // The chart shown in graph mode, hidden in results mode; focus gives the
    // chart or the view the focus (an update keeps the focus where it is, in
    // a panel field perhaps).
    void ShowMode(bool focus = false);
    void LayOut();

    void OnGraphResults(wxCommandEvent& event);
    void OnScaleToFit(wxCommandEvent& event);
    void OnUpdateScaleToFit(wxUpdateUIEvent& event);
    void OnUnzoom(wxCommandEvent& event);
    void OnMeasureMode(wxCommandEvent& event);
    void OnUpdateMeasureMode(wxUpdateUIEvent& event);
    void OnTestExport(wxCommandEvent& event);
    void OnShowResistorThresholds(wxCommandEvent& event);
    void OnUpdateShotCommand(wxUpdateUIEvent& event);
    void OnPanelButton(int buttonId);
    // The document takes the file it was saved as: its name, the recent
    // files, a redraw.
    void DocumentSavedAs(const std::string& path);
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnChartKey(platform::chart::ChartEvent& event);
    void OnChartCursor(platform::chart::ChartEvent& event);
    void OnChartDragDone(platform::chart::ChartEvent& event);
    void OnViewMouse(wxMouseEvent& event);

    tickwell::ViewPages pages_;
    GraphState graphState_;
    std::vector<GraphOverlayShot> overlayShots_;
    // The page images of the last report with the pictures drawn into them,
    // for the graph pages that follow the report; emptied when they are made.
    std::vector<ostaGraphPageImage> drawnPageImages_;
    tickwell::GraphCursor cursor_;
    tickwell::ReadoutState readout_;
    // The read-out samples of the page on the chart, one entry a shot.
    std::vector<PageReadoutSamples> pageSamples_;
    bool measureBoxShown_ = false;
    // The device extent the 800 x 600 logical graph page maps onto; nothing
    // sets it, so the mouse path to the cursor maps nothing.
    wxSize graphExtent_{0, 0};
    int fitToWindow_ = 0;
    int graphStateReady_ = 0;
    CWndImage logo_;
    tickwell::ResultsReport report_;
    std::unique_ptr<CResultsPanel> panel_;
    std::unique_ptr<PageScrollBars> pageScroll_;
    wxFont panelFont_;
    // Set by every update and page change: the next drawing refills the
    // panel's fields from the plan.
    bool refillPanel_ = true;
    platform::chart::ChartPanel* chart_ = nullptr;
    CTimerFrame* frame_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTimerView);
};
