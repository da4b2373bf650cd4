/*
 * The fakes override the hooks of the application, test, document, viewer control and view bases
 * that touch files, windows, forms and the exporter program. Most append a fixed text to the
 * caller's Log and return a settable result. The log is held by reference, so it must outlive
 * every fake built on it. Result fields default to success, and a test sets one to 0 to take a
 * failure road.
 */
#pragma once
// Recording fakes of the document, view, test object and viewer widget: every
// step of the export and save roads is written to one shared log, so a test
// checks the order of the steps across all of them.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/app/hcAppBase.h"
#include "framework/doc/hcDocumentBase.h"
#include "framework/doc/hcTest.h"
#include "framework/doc/hcViewBase.h"

namespace docfakes {

using Log = std::vector<std::string>;

// An application whose report template is "report.mrt" in the install folder.
class TestApp : public hcAppBase {
public:
    // Messages shown through the UI carry this name as their caption.
    TestApp() : hcAppBase("Test App") {}
    std::string GetReportTemplateName() override { return "report.mrt"; }
};

class RecordingTest : public hcTest {
public:
    explicit RecordingTest(Log& log) : log_(log) {}
    // hcTest::Load is reached only when loadResult is nonzero; otherwise the load fails at once.
    int Load(const std::string& p) override {
        log_.push_back("load " + p);
        return loadResult ? hcTest::Load(p) : 0;
    }
    // Writes no file: logs the path, with " as" for save-as, and returns saveResult.
    int Save(const std::string& p, bool saveAs) override {
        log_.push_back("save " + p + (saveAs ? " as" : ""));
        return saveResult;
    }
    int ExportXml(const std::string&, hcView*) override {
        log_.push_back("xml");
        return xmlResult;
    }
    int ExportExcel(const std::string&, hcView*) override {
        log_.push_back("excel");
        return excelResult;
    }
    // Logs the start, then returns the base's job unchanged.
    std::function<int()> StartExcelExport(const std::string& excelPath, hcView* view) override {
        log_.push_back("excel started");
        return hcTest::StartExcelExport(excelPath, view);
    }
    int loadResult = 1;
    int saveResult = 1;
    int xmlResult = 1;
    int excelResult = 1;

private:
    Log& log_;
};

class RecordingDocument : public hcDocumentBase {
public:
    explicit RecordingDocument(Log& log) : test(log), log_(log) {}
    hcTest* GetTest() override { return &test; }
    // Starts no program; records which XML and PDF paths the document chose, then returns
    // exporterResult.
    int RunReportExporter(const std::string& xml, const std::string& pdf) override {
        log_.push_back("exporter " + xml + " -> " + pdf);
        return exporterResult;
    }
    int GenerateReports(hcView*) override {
        log_.push_back("overlay report");
        return 1;
    }
    bool IsModified() const override { return modified; }
    void SetModified(bool m) override {
        log_.push_back(m ? "modified" : "unmodified");
        modified = m;
    }
    void SetDocumentPath(const std::string& p) override {
        log_.push_back("path " + p);
        documentPath = p;
    }
    // Only the hint is logged; registered views are not updated from here.
    void UpdateAllViewsWith(hcViewBase*, int hint) override {
        log_.push_back("update views " + std::to_string(hint));
    }
    // Front of the base's Views, in registration order, or nullptr when no view is registered.
    hcViewBase* FirstView() override { return Views.empty() ? nullptr : Views.front(); }
    // True only for paths in openElsewhere, compared as exact strings.
    bool IsOpenInAnotherWindow(const std::string& p) const override { return openElsewhere.count(p) != 0; }

    RecordingTest test;
    std::set<std::string> openElsewhere;  // files other documents hold
    int exporterResult = 1;
    bool modified = false;
    std::string documentPath;

private:
    Log& log_;
};

class RecordingControl : public hcPdfViewerControl {
public:
    RecordingControl(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Ids count up from lastId, so the first open gives 1, the next 2.
    std::uint32_t OpenPdf(const std::string& path) override {
        log_.push_back(name_ + " open " + path);
        return ++lastId;
    }
    void ClosePdf() override { log_.push_back(name_ + " close"); }
    void PrintPdf(bool dialog) override { log_.push_back(name_ + (dialog ? " print dialog" : " print")); }
    void ApplyReportViewSettings() override { log_.push_back(name_ + " settings"); }
    void SaveViewState(const std::string&) override { log_.push_back(name_ + " save state"); }
    void LoadViewState(const std::string&) override { log_.push_back(name_ + " load state"); }
    void ShowViewer() override { log_.push_back(name_ + " show"); }
    std::uint32_t lastId = 0;

private:
    Log& log_;
    std::string name_;
};

// A view whose export dialog runs the job at once, as the real one does from
// its first timer tick.
class RecordingView : public hcViewBase {
public:
    // The view's own control is attached to Viewer, so every viewer request is logged under the
    // view's name.
    RecordingView(Log& log, hcDocumentBase& document, std::uint32_t flags, std::string name)
        : control(log, name), log_(log), document_(document), flags_(flags), name_(std::move(name)) {
        Viewer.Attach(&control);
    }
    hcDocumentBase* Document() override { return &document_; }
    std::uint32_t GetViewFlags() override { return flags_; }
    // Logs and succeeds without writing any PDF.
    int BuildGraphPdf() override {
        log_.push_back(name_ + " graph pages");
        return 1;
    }
    std::function<int()> StartGraphPdf() override {
        log_.push_back(name_ + " graph pages started");
        return hcViewBase::StartGraphPdf();
    }
    bool AlwaysViewLevelExport() const override { return viewLevelOnly; }
    // With exportsOnOpen false this gives 0; otherwise it defers to the base.
    int ExportsOnOpen() override { return exportsOnOpen ? hcViewBase::ExportsOnOpen() : 0; }
    // Returning false stops a save before any question is asked.
    bool StoreForm() override {
        log_.push_back(name_ + (formAccepted ? " form stored" : " form refused"));
        return formAccepted;
    }

    RecordingControl control;
    bool formAccepted = true;  // false: the form holds a value it refuses
    bool viewLevelOnly = false;
    bool exportsOnOpen = true;  // false: as the report view, which never exports on open
    // Each choice handed to the export dialog, in call order.
    std::vector<hcExportChoice> dialogs;

protected:
    // The job runs inside this call, so its steps are logged before the dialog call returns.
    void RunExportDialog(const std::string& message, const hcExportChoice& choice) override {
        log_.push_back(name_ + " dialog " + message);
        dialogs.push_back(choice);
        RunExportJob(choice);
    }
    // The hint is logged, then passed to UpdateViewer so the viewer reacts as in a real view.
    void UpdateSelf(int hint) override {
        log_.push_back(name_ + " update " + std::to_string(hint));
        UpdateViewer(hint);
    }

private:
    Log& log_;
    hcDocumentBase& document_;
    std::uint32_t flags_;
    std::string name_;
};

}  // namespace docfakes
