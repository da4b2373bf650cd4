#pragma once
// The graph view of an Ostaline document: one of the six graph pages of the
// shot on a chart in the left three quarters of its window, the right
// quarter left for the shot-header grid, or more where the grid's labels and
// values need it (ChartWidthInView). It keeps its own copy of the
// document's record (the page builder overwrites parts of it), turns the
// chart's mouse and key events into the cursor read-out and the measuring
// box, pages through the graph pages from the ribbon's "Page" combo box and
// the keys, prints pages, and draws the XML report's page bitmaps and the
// graph PDF.

#include <memory>

#include "framework/doc/hcView.h"
#include "ostaline/app/graphview/ostaGraphViewLogic.h"
#include "ostaline/records/reports/ostaPdfReport.h"
#include "ostaline/records/reports/ostaXmlReport.h"

class OstaDoc;
class ostaPropList;
class ostaTest;
namespace platform::chart {
class ChartPanel;
class ChartEvent;
class PagedPrintout;
}  // namespace platform::chart

class wxMenu;

class OstaView : public hcView, public ostaGraphPageWriter {
public:
    // Shows no report PDF; its hidden viewer serves the graph PDF.
    OstaView();
    ~OstaView() override;

    // Makes the child frame in the main frame, the view's window and the chart in it.
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnInitialUpdate() override;
    void OnUpdate(wxView* sender, wxObject* hint) override;

    // The type word under which the document finds this view.
    std::uint32_t GetViewFlags() override { return 10; }
    // Opening a test runs the automatic export through this view.
    int ExportsOnOpen() override { return 1; }
    // The report PDF copied to the graph PDF with the page images appended; 1.
    int BuildGraphPdf() override;
    // The graph pages are made from the pictures just drawn on threads of
    // their own; the step copies the report PDF and appends them.
    std::function<int()> StartGraphPdf() override;

    ostaTest* GetTest();
    // The page on screen (1) or every page whose print setting is on (0), the
    // latter as one print job.
    void PrintGraph(int currentOnly);
    // Adds the graph pages whose print setting is on to a print job.
    void AddGraphPrintPages(platform::chart::PagedPrintout& printout);
    // Draws page (0-5) as the report's page bitmap at path.
    void SaveGraphPageBitmap(const std::string& path, int page) override;
    // Draws a report's pages at once, keeping the pictures for the graph PDF.
    std::string SaveGraphPageBitmaps(const std::vector<ostaPageImageRequest>& pages) override;

    void SyncRecordFromDocument();
    void RebuildGraph();
    // Page Up, Page Down, F8 and F9 (wx key codes).
    void OnKeyCommand(int keyCode);
    // The "Edit" context menu that a right click on the graph shows. The
    // graph offers nothing to cut, copy or paste: its items are disabled.
    std::unique_ptr<wxMenu> EditMenu() const;

    int page = 0;  // the graph page shown, 0..5
    platform::chart::ChartPanel* chart = nullptr;
    int measureMode = 0;  // "Manual Velocity"
    ostaPropList* propertyGrid = nullptr;  // the shot-header grid beside the chart

private:
    OstaDoc* Doc() const;
    GraphViewSource Source() const;
    void SetupGraphPage();
    void LayOut();
    void SelectPageInCombo();

    void OnChartCursor(platform::chart::ChartEvent& event);
    void OnChartDragDone(platform::chart::ChartEvent& event);
    void OnChartKey(platform::chart::ChartEvent& event);
    void OnPageCombo(wxCommandEvent& event);
    void OnGraphUnzoom(wxCommandEvent& event);
    void OnGraphCtoverride(wxCommandEvent& event);
    void OnGraphMeasuremode(wxCommandEvent& event);
    void OnPrintPages(wxCommandEvent& event);
    void OnPrintCurrentGraph(wxCommandEvent& event);
    void OnPrevPage(wxCommandEvent& event);
    void OnNextPage(wxCommandEvent& event);
    void OnUpdateMeasuremode(wxUpdateUIEvent& event);
    void OnUpdatePaging(wxUpdateUIEvent& event);
    void OnUpdateCtoverride(wxUpdateUIEvent& event);
    void OnUpdateShownGraph(wxUpdateUIEvent& event);
    // Whether the view is on screen with a shot's graph: the graph commands
    // are its own only then (a plan document's graph view stays hidden).
    bool ShowsGraph() const;
    // Override CT needs the graph of a shot of its own, not of an overlay.
    bool CanOverrideContacts() const;

    std::unique_ptr<ostaGlobals> record = std::make_unique<ostaGlobals>();
    CursorReadoutState readout;
    bool measureBoxShown = false;
    // The page images of the last report with the pictures drawn into them,
    // for the graph PDF that follows the report; emptied when it is made.
    std::vector<ostaGraphPageImage> drawnPageImages;

    wxDECLARE_DYNAMIC_CLASS(OstaView);
};
