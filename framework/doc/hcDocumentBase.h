#pragma once
// The framework's document without the GUI library: it holds one test file
// (or, in a product, a test plan or an overlay of tests) through a test object,
// keeps the paths of everything exported from that test, remembers which views
// are attached and of which type, and carries the document's part of the
// export road: the XML and Excel exports of the test object, the report
// exporter run with the report PDF closed in the views meanwhile, and the save
// road with its overwrite question.
//
// The wx document class hcDocument is one of these; what only the GUI
// library's document can do (its modified flag, path, view list and view
// updates) comes through the hooks at the end, so the document's logic runs
// and is tested without a display.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/doc/hcExportPaths.h"

class hcTest;
class hcView;
class hcViewBase;

// The update hint meaning that the test data changed and its report did not:
// views react to every other hint by reloading the report PDF.
inline constexpr int kHintTestChanged = 100;

inline constexpr char kTestNotLoadedMessage[] = "Unable to load test";
inline constexpr char kReportNotMadeMessage[] = "Unable to generate report for test";
inline constexpr char kXmlReportNotWrittenMessage[] = "Unable to write the XML report ";
// kReportNotMadeMessage, then why: the reason a writer gave (which file and
// the system's reason), else why the report file cannot be written in its
// folder when that is the cause (FolderWriteProblem).
std::string ReportNotMadeText(const std::string& reportFile, const std::string& reason = {});

class hcDocumentBase {
public:
    hcDocumentBase() = default;
    virtual ~hcDocumentBase() = default;
    hcDocumentBase(const hcDocumentBase&) = delete;
    hcDocumentBase& operator=(const hcDocumentBase&) = delete;

    std::string TestPath;       // the test file the export paths were made from
    int HasReport = 1;          // the document has reports (a test); cleared for plans
    int IsPlan = 0;             // the document holds a test plan
    int IsOverlay = 0;          // an overlay of tests: cannot be saved
    int SkipGraphPages = 0;     // the export job adds no graph pages to the report
    std::string ReportPdfPath;
    std::string TempReportPdfPath;
    std::string GraphPdfPath;
    std::string TempGraphPdfPath;
    std::string XmlPath;
    std::string ExcelPath;
    int ReportReady = 0;        // a view exported on open: views may show the report
    // The attached framework views in the order they registered, and each
    // one's type word (hcViewBase::GetViewFlags).
    std::vector<hcViewBase*> Views;
    std::vector<std::uint32_t> ViewTypes;

    // The document's test object.
    virtual hcTest* GetTest() = 0;
    // hcViewBase::ClosePdf, then hcViewBase::OpenReportPdf, of every view whose
    // type word has bit 0 (the views that show the report PDF), in order.
    virtual void ClosePdfInViews();
    virtual void ReopenPdfInViews();
    // The first view of the document remakes the report (hcViewBase::UpdateReport).
    virtual void UpdateReport();
    virtual std::string GetTestExtension() { return ".test"; }
    virtual std::string GetTestFilter() { return "Test (*.test) |*.test||"; }
    virtual std::string GetPlanExtension() { return ".set"; }
    virtual std::string GetPlanFilter() { return "Test Plan (*.set) |*.set||"; }
    // The temporary report PDF while the document is modified, else the report
    // PDF; the graph PDF likewise. Which is decided when a report is made or
    // shown, so the report of unsaved changes never replaces the saved test's.
    virtual std::string GetReportPdfPath();
    virtual std::string GetGraphPdfPath();
    // The test object's XML or Excel export to XmlPath or ExcelPath, with the
    // exporting view (null when none); its result.
    virtual int ExportXml(hcView* view);
    // After ExportXml failed: ReportNotMadeText with the test's reason.
    std::string XmlReportNotMadeText();
    virtual int ExportExcel(hcView* view);
    // The Excel export in two steps (hcTest::StartExcelExport); without a test
    // the step gives 0.
    std::function<int()> StartExcelExport(hcView* view);
    // Asks for the path to save under. 1 with the path in out; 0 when the user
    // cancels or the document is an overlay.
    virtual int SaveAs(std::string& out);
    // Loads the test object from the path; "Unable to load test" and 0 on failure.
    virtual int LoadTest(const std::string& path);
    virtual int AfterLoad() { return 1; }
    // The views are told that the test data changed (kHintTestChanged).
    virtual void UpdateViews();
    // The report of an overlay document, made in the export dialog in place of
    // the view's export job. The base makes none: 1.
    virtual int GenerateReports(hcView* view);
    // Runs the report exporter on the XML report to write the PDF; 1 on success.
    virtual int RunReportExporter(const std::string& xmlPath, const std::string& pdfPath);

    // Makes the export paths from the test path (see hcExportPaths.h).
    void SetExportPaths(const std::string& testPath);
    // The report PDF from the XML report: closed in the report views while the
    // exporter writes it (when the report view is enabled), the exporter run
    // ("Unable to generate report for test" when it fails), then reopened.
    // 1 when the exporter made the report.
    int MakeReportPdf();

    // The view registry. A view appends itself on its initial update and
    // removes its first entry when it goes.
    void RegisterView(hcViewBase* view, std::uint32_t typeWord);
    void RemoveView(hcViewBase* view);
    // The last registered view whose type word shares a bit with the mask.
    hcViewBase* GetViewByType(std::uint32_t mask) const;

    // Opening: the test loaded, the export paths made, the library's part,
    // then AfterLoad. 1 when the document opened.
    int OpenDocument(const std::string& path);
    // Every registered view stores its form (hcViewBase::StoreForm); false
    // at the first that refuses a value.
    bool StoreViewForms();
    // The save road onto the target path: an overlay cannot be saved; a form
    // that refuses a value stops it before anything is asked or written; an
    // existing target is overwritten only when the user says Yes, No asks for
    // another path; the report views let go of the report PDF, the test object
    // saves, the document takes the new path and is no longer modified, and the
    // report of the saved test is made. 1 when saved.
    int SaveDocument(const std::string& target);

    // The GUI library's document.
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    // The document's file becomes the path (and goes on the recent-file list).
    virtual void SetDocumentPath(const std::string& path) = 0;
    // Every view but the sender gets the hint.
    virtual void UpdateAllViewsWith(hcViewBase* sender, int hint) = 0;
    // The first view of the library's view list, when it is a framework view.
    virtual hcViewBase* FirstView() = 0;
    // The library's own opening step after the test has loaded; 1 on success.
    virtual int OpenInLibrary(const std::string& path);
    // Saves the modified document onto its own file, as the Save command does;
    // true when it was saved.
    virtual bool SaveInPlace() { return false; }
    // Whether the file at path is another document's, open in a window.
    virtual bool IsOpenInAnotherWindow(const std::string& /*path*/) const { return false; }

};
