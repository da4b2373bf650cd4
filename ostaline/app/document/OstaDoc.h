#pragma once
// Ostaline's document: one shot, one test plan, or an overlay of two shots.
// It opens and saves through the framework's document roads, holds the test
// object with the shot's analysis (and for an overlay a slot per shot), picks
// the view its child frame shows first, makes the combined report of an
// overlay, and carries the commands that act on the open test.
//
// Its kind is fixed when it is opened or made: a shot (HasReport), a plan
// (IsPlan: a .set file, a 256-byte instrument plan or a new plan), or an
// overlay (IsOverlay, made while the application's OverlayRequest is raised).

#include <array>
#include <string>
#include <vector>

#include "framework/doc/hcDocument.h"
#include "framework/util/hcTempFolder.h"
#include "ostaline/app/plans/OstaPlanImport.h"
#include "ostaline/graph/OverlaySlot.h"
#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/chart/chart_print.h"

class CChildFrame;
class hcView;

class OstaDoc : public hcDocument {
public:
    OstaDoc();

    // A new overlay while the application's OverlayRequest is raised (the
    // shots chosen in its overlay request), otherwise a new plan
    // "Untitled Setup n" on the default plan file.
    bool OnNewDocument() override;

    hcTest* GetTest() override { return &test; }
    std::string GetTestExtension() override { return ".dat"; }
    std::string GetTestFilter() override { return "Shot File (*.dat) |*.dat||"; }
    // An overlay's report is its own working file, whatever its mark; a shot's
    // is the framework's (its temporary report while it is modified).
    std::string GetReportPdfPath() override {
        return IsOverlay ? ReportPdfPath : hcDocument::GetReportPdfPath();
    }
    std::string GetGraphPdfPath() override { return IsOverlay ? GraphPdfPath : hcDocument::GetGraphPdfPath(); }
    // The name to save under, from the plan or test browser in save mode,
    // ending in ".set" (plans) or ".dat" (shots); a plan saved this way is
    // written in the full format. 0 when cancelled or for an overlay.
    int SaveAs(std::string& out) override;
    // Save As and the save on a path; one that writes nothing leaves the
    // form (whole or compact) in which the document's file is saved as it was.
    bool SaveAs() override;
    bool OnSaveDocument(const wxString& path) override;
    // A 256-byte file or a .set file opens as a plan; "Unable to load test"
    // when the test object cannot load it.
    int LoadTest(const std::string& path) override;
    // Analyses a shot and shows the view the document opens on: the graph
    // for an overlay and most shots, the report for SLOW-C and SCR shots,
    // the test plan for a plan. Always 1.
    int AfterLoad() override;
    // The combined report of an overlay: each shot's report made in turn
    // and joined into "<report> - Overlay.pdf", which the document then shows.
    int GenerateReports(hcView* view) override;

    // Opens the overlay of the shot files: the slots filled, the first shot
    // as the document's test. False when a file does not load.
    bool NewOverlay(const std::vector<std::string>& paths);
    // "Use Plan" with the plan file and the parts chosen: those parts go into
    // the document's plan, the whole plan becomes the application's current
    // plan, the shot is analysed again and its report remade; the document
    // is modified. 0 when the plan cannot be read (nothing changes).
    int UsePlan(const std::string& planPath, const ImportTestPlanOptions& options);

    // Prints the report (when the document has a report view) and the graph
    // pages whose print setting is on as one job: through the print dialog,
    // or straight to the printer named (the default one when empty).
    platform::chart::PrintOutcome PrintAll(bool showDialog, const std::string& printerName);

    // Before a print: what the forms show is stored (a refused value stops
    // the print with the form's message, false), and when that changed the
    // plan the shot is analysed again and its report made again, below
    // Report/ while the document is modified, so the pages printed are those
    // of the form on screen.
    bool StoreFormsForPrint();

    // The child frame of the document's first view; null when it has none.
    CChildFrame* GetChildFrame() const;

    ostaTest test;
    ShotResults results{};                 // the analysis of the shot (the first of an overlay)
    int testCount = 1;                     // shots in the document
    std::array<OverlaySlot, 2> overlaySlots{};
    // The working files of an overlay's report (each shot's XML, page
    // images and report), none of which the user keeps: they go with the
    // document. Only the joined report is written beside the first shot.
    hcTempFolder overlayWorkFolder;

private:
    bool NewPlan();
    // The parent of the document's dialogs: the main frame.
    wxWindow* MainWindow() const;
    // The frames of the document's views show the document's title.
    void ShowTitle(const std::string& title);

    void OnTestSave(wxCommandEvent& event);
    void OnTestExport(wxCommandEvent& event);
    void OnPrintAll(wxCommandEvent& event);
    void OnPrintReport(wxCommandEvent& event);
    void OnPrintGraph(wxCommandEvent& event);
    void OnTestUtilities(wxCommandEvent& event);
    void OnTestplanImport(wxCommandEvent& event);
    void OnTestplanExport(wxCommandEvent& event);
    void OnTestplanChannelsetup(wxCommandEvent& event);
    void OnTestplanColorsetup(wxCommandEvent& event);
    void OnDumpShot(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);

    wxDECLARE_DYNAMIC_CLASS(OstaDoc);
    wxDECLARE_EVENT_TABLE();
};
