#pragma once
// The framework's view without the GUI library: it registers with its
// document, runs the automatic export when a test is opened, remakes the
// report when the document is saved, runs the view-level export job, and
// drives the PDF viewer that shows the report PDF.
//
// The wx view class hcView is one of these; the document it belongs to, the
// export dialog and its own update come through the hooks at the end, so the
// view's logic runs and is tested without a display.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/doc/hcAutoExport.h"
#include "framework/doc/hcPDFViewer.h"

class hcDocumentBase;
class hcView;

// The view-type word of a product view (the report view sets 1).
class hcViewType {
public:
    virtual ~hcViewType() = default;
    std::uint32_t GetViewType() const { return viewType; }

    std::uint32_t viewType = 0;
};

// Bit 0 of a view's type word (hcViewBase::GetViewFlags): the view shows the
// report PDF, so the document closes and reopens it there around an export.
inline constexpr std::uint32_t kViewShowsReportPdf = 1;

inline constexpr char kProcessingTestMessage[] = "Processing Test, please wait.";
// What a forced export with no format ticked says, naming where they are ticked.
std::string NoExportFormatMessage(const std::string& settingsPlace);
// The question before the user's export of a modified test (Yes saves it
// first, No exports with the report PDF at tempReportPdf, Cancel nothing).
std::string ExportOfChangesQuestion(const std::string& tempReportPdf);
inline constexpr char kUpdatingReportMessage[] = "Updating report, please wait.";

class hcViewBase : public hcViewType {
public:
    hcViewBase() = default;
    ~hcViewBase() override = default;
    hcViewBase(const hcViewBase&) = delete;
    hcViewBase& operator=(const hcViewBase&) = delete;

    int ViewerEnabled = 1;    // the view may show the report PDF
    hcPDFViewer Viewer;       // the host of the view's PDF viewer
    int SettingsPending = 1;  // apply the viewer settings after the first report opens
    // Set by a product for overlay and plan documents: the automatic export and
    // the view-level export job then do nothing.
    int IsOverlay = 0;

    // Makes the wanted reports that are not up to date (all wanted ones with
    // force) in the export dialog, with "Processing Test, please wait.".
    virtual void AutoExport(bool force);
    // Remakes the XML and PDF reports in the export dialog, with
    // "Updating report, please wait.".
    virtual void UpdateReport();
    // The document command of the viewer (printing); 1.
    virtual int SendPdfCommand(int flag);
    // Adds the graph pages to the report; the base adds none: 1.
    virtual int BuildGraphPdf() { return 1; }
    // Starts what BuildGraphPdf does that needs no report PDF, before the
    // report PDF is made; the step returned, run once it is made, finishes
    // the graph PDF (BuildGraphPdf's result). Dropping the step drops the work.
    virtual std::function<int()> StartGraphPdf() {
        return [this] { return BuildGraphPdf(); };
    }
    virtual std::uint32_t GetViewFlags() { return 0; }
    // Stores what the user typed in the view's form into the document's
    // record before the document is saved. False when the form holds a value
    // it refuses: the view has said which and focused it, nothing is stored.
    // A view without a form has nothing to store: true.
    virtual bool StoreForm() { return true; }
    // Whether the view runs the automatic export when the test is opened.
    virtual int ExportsOnOpen();
    virtual void ShowPdfViewer();
    virtual void ClosePdf();
    virtual void OpenReportPdf();
    // The export dialog's job always runs this view's export, never the
    // overlay report of its document (Tickwell's form).
    virtual bool AlwaysViewLevelExport() const { return false; }

    // The view-level export job: the XML report; the report PDF from it with
    // the graph pages after it (left out when the exporter failed, so no graph
    // PDF is made from an old report); the Excel report. Nothing for a document
    // without a report or an overlay view. 1 when every part asked for was made.
    int RunExport(bool xml, bool pdf, bool excel);

    // The job of the export dialog: an overlay document makes its own report
    // (hcDocumentBase::GenerateReports) unless the view always exports itself;
    // otherwise RunExport.
    int RunExportJob(const hcExportChoice& choice);

    // The view's initial update: its own update, registration with the
    // document, the automatic export when it exports on open (then the
    // document's report is ready and the other views are told), its own
    // update again.
    void InitialUpdate();
    // The viewer's part of an update: for any hint but kHintTestChanged the
    // report PDF is closed and, once the document's report is ready, opened
    // again, the viewer settings applied after the first opening.
    void UpdateViewer(int hint);
    // Whether the view has a viewer widget: it may show the report and the
    // report view is enabled, or it exports on open.
    bool NeedsViewer();
    // When the view goes: the viewer's state is saved.
    void SaveViewerState();

    // The document the view belongs to; null before it is attached.
    virtual hcDocumentBase* Document() = 0;

protected:
    // The view as the test object's export sees it (null when not a wx view).
    virtual hcView* ExportingView() { return nullptr; }
    // Runs the export dialog with the message; it calls RunExportJob.
    virtual void RunExportDialog(const std::string& message, const hcExportChoice& choice) = 0;
    // The view's own update (no sender).
    virtual void UpdateSelf(int hint) = 0;

private:
    bool ShowsReport();
};
