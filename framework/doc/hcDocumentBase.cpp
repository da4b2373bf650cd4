/*
 * Carries the document's logic without the GUI library. It opens the test through the test object
 * and the library hooks, and derives the export paths from the test path. It runs the XML and
 * Excel exports and the report exporter, with the report PDF released in the views while it is
 * written. It keeps the view registry as two parallel vectors. The save road stores the forms,
 * updates the views, checks the target, closes the PDFs and saves the test; only then does it move
 * the path, the modified flag, the export paths and the report to the saved file.
 */
#include "framework/doc/hcDocumentBase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/app/hcAppBase.h"
#include "framework/doc/hcOpenFileCheck.h"
#include "framework/doc/hcTest.h"
#include "framework/doc/hcViewBase.h"
#include "framework/util/hcDialogs.h"
#include "framework/util/hcFiles.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "platform/uiservices/ui_services.h"

namespace {

constexpr char kOverlayNotSaved[] = "Saving overlay shots is not supported";

// Every message box carries the application's title; the default answer is left to the platform
// when none is given.
platform::MsgAnswer AppMessage(const std::string& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                               std::optional<platform::MsgAnswer> defaultAnswer = std::nullopt) {
    return platform::Ui().MessageBox(hcGetApp().AppTitle(), text, buttons, icon, defaultAnswer);
}

// Whether both paths name one existing file. File names are case-sensitive
// here, so names that differ only in case are different files.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // The error_code overload does not throw: a missing file or a failed check gives false.
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

void hcDocumentBase::ClosePdfInViews() {
    // Views and ViewTypes are kept in step, so one index names a view and its type word.
    for (std::size_t i = 0; i < Views.size(); ++i) {
        if (ViewTypes[i] & kViewShowsReportPdf) Views[i]->ClosePdf();
    }
}

void hcDocumentBase::ReopenPdfInViews() {
    for (std::size_t i = 0; i < Views.size(); ++i) {
        if (ViewTypes[i] & kViewShowsReportPdf) Views[i]->OpenReportPdf();
    }
}

void hcDocumentBase::UpdateReport() {
    if (hcViewBase* view = FirstView()) view->UpdateReport();
}

std::string hcDocumentBase::GetReportPdfPath() {
    return IsModified() ? TempReportPdfPath : ReportPdfPath;
}

std::string hcDocumentBase::GetGraphPdfPath() { return IsModified() ? TempGraphPdfPath : GraphPdfPath; }

int hcDocumentBase::ExportXml(hcView* view) {
    hcTest* test = GetTest();
    if (!test) return 0;
    // The folder is made first because the export path may point into a folder that does not exist
    // yet.
    CreateFolderOfFile(XmlPath);
    return test->ExportXml(XmlPath, view);
}

int hcDocumentBase::ExportExcel(hcView* view) { return StartExcelExport(view)(); }

std::function<int()> hcDocumentBase::StartExcelExport(hcView* view) {
    hcTest* test = GetTest();
    // Without a test, the caller still gets a step it can call; that step gives 0.
    if (!test) return [] { return 0; };
    CreateFolderOfFile(ExcelPath);
    return test->StartExcelExport(ExcelPath, view);
}

int hcDocumentBase::SaveAs(std::string& out) {
    if (IsOverlay) {
        AppMessage(kOverlayNotSaved, platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return 0;
    }
    const hcAppBase& app = hcGetApp();
    std::string extension = IsPlan ? GetPlanExtension() : GetTestExtension();
    platform::FileChooserRequest request;
    request.title = "Save As";
    request.folder = IsPlan ? app.TestPlanFolder : app.TestFolder;
    // The chooser wants the extension without its dot: ".test" becomes "test".
    request.defaultExt = extension.starts_with('.') ? extension.substr(1) : extension;
    request.wildcard = ConvertFileFilter(IsPlan ? GetPlanFilter() : GetTestFilter());
    request.save = true;
    request.confirmOverwrite = false;  // the save road asks itself
    std::optional<std::string> chosen = platform::Ui().ChooseFile(request);
    // An empty choice counts as a cancel.
    if (!chosen || chosen->empty()) return 0;
    out = *chosen;
    // A name typed without an extension gets the document's, as the chooser
    // of the Windows programs did.
    if (GetExtension(GetFileNameOfPath(out)).empty()) out += extension;
    return 1;
}

int hcDocumentBase::LoadTest(const std::string& path) {
    hcTest* test = GetTest();
    if (!test || !test->Load(path)) {
        AppMessage(kTestNotLoadedMessage, platform::MsgButtons::Ok, platform::MsgIcon::None);
        return 0;
    }
    return 1;
}

void hcDocumentBase::UpdateViews() { UpdateAllViewsWith(nullptr, kHintTestChanged); }

int hcDocumentBase::GenerateReports(hcView*) { return 1; }

int hcDocumentBase::RunReportExporter(const std::string& xmlPath, const std::string& pdfPath) {
    return hcGetApp().RunReportExporter(xmlPath, pdfPath);
}

int hcDocumentBase::OpenInLibrary(const std::string&) { return 1; }

void hcDocumentBase::SetExportPaths(const std::string& testPath) {
    TestPath = testPath;
    hcExportPaths paths = MakeExportPaths(testPath);
    ReportPdfPath = std::move(paths.reportPdf);
    TempReportPdfPath = std::move(paths.tempReportPdf);
    GraphPdfPath = std::move(paths.graphPdf);
    TempGraphPdfPath = std::move(paths.tempGraphPdf);
    XmlPath = std::move(paths.xml);
    ExcelPath = std::move(paths.excel);
}

std::string ReportNotMadeText(const std::string& reportFile, const std::string& reason) {
    // With no reason given, the report folder's write problem is used; when both are empty, only
    // the bare message is returned, otherwise the two are joined by "\r\r".
    const std::string problem = reason.empty() ? FolderWriteProblem(GetFolderOfPath(reportFile)) : reason;
    return problem.empty() ? std::string(kReportNotMadeMessage) : kReportNotMadeMessage + std::string("\r\r") + problem;
}

std::string hcDocumentBase::XmlReportNotMadeText() {
    hcTest* test = GetTest();
    return ReportNotMadeText(XmlPath, test ? test->exportFailure : std::string());
}

int hcDocumentBase::MakeReportPdf() {
    // The PDF is closed and reopened in the views only when the report view is enabled.
    const bool reportView = hcGetApp().ReportViewEnabled != 0;
    if (reportView) ClosePdfInViews();
    const std::string pdfPath = GetReportPdfPath();
    CreateFolderOfFile(pdfPath);
    int made = RunReportExporter(XmlPath, pdfPath);
    // Any nonzero result from the exporter counts as made and is returned as 1.
    if (!made) ShowWarning("%s", ReportNotMadeText(pdfPath).c_str());
    if (reportView) ReopenPdfInViews();
    return made ? 1 : 0;
}

void hcDocumentBase::RegisterView(hcViewBase* view, std::uint32_t typeWord) {
    Views.push_back(view);
    ViewTypes.push_back(typeWord);
}

void hcDocumentBase::RemoveView(hcViewBase* view) {
    auto found = std::find(Views.begin(), Views.end(), view);
    if (found == Views.end()) return;
    // The type word is erased first, at an index taken before Views.erase invalidates the found
    // iterator.
    ViewTypes.erase(ViewTypes.begin() + (found - Views.begin()));
    Views.erase(found);
}

hcViewBase* hcDocumentBase::GetViewByType(std::uint32_t mask) const {
    // Counting down finds the last registered match first; testing i-- > 0 stops at zero without
    // the unsigned index wrapping.
    for (std::size_t i = Views.size(); i-- > 0;) {
        if (ViewTypes[i] & mask) return Views[i];
    }
    return nullptr;
}

int hcDocumentBase::OpenDocument(const std::string& path) {
    // The export paths are set only after the test loads; if OpenInLibrary fails, they stay set to
    // the new path.
    if (!LoadTest(path)) return 0;
    SetExportPaths(path);
    if (!OpenInLibrary(path)) return 0;
    // Only a positive AfterLoad result opens the document.
    return AfterLoad() > 0 ? 1 : 0;
}

bool hcDocumentBase::StoreViewForms() {
    // all_of stops at the first refusal, so views after it do not store their forms.
    return std::all_of(Views.begin(), Views.end(), [](hcViewBase* view) { return view->StoreForm(); });
}

int hcDocumentBase::SaveDocument(const std::string& target) {
    if (IsOverlay) {
        AppMessage(kOverlayNotSaved, platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return 0;
    }
    // A refused value would otherwise be dropped and the file written without
    // the user's other edits, which the reload after the save then discards.
    if (!StoreViewForms()) return 0;
    UpdateViews();

    std::string path = target;
    std::error_code error;
    // Another document's file is never written over: its window would go on
    // showing, and at its next save write back, what this save replaced.
    const FileOpenCheck openElsewhere = [this](const std::string& file) { return IsOpenInAnotherWindow(file); };
    // Each path the user picks here is checked again; a cancelled chooser ends the save with 0.
    while (RefuseFileOpenInWindow(openElsewhere, hcGetApp().AppTitle(), path)) {
        if (!SaveAs(path)) return 0;
    }
    // An error while checking counts as no file. No asks for another path, and the loop checks
    // that path again.
    while (std::filesystem::exists(path, error)) {
        platform::MsgAnswer answer = AppMessage("Do you want to overwrite file", platform::MsgButtons::YesNoCancel,
                                                platform::MsgIcon::Question, platform::MsgAnswer::Yes);
        if (answer == platform::MsgAnswer::Yes) break;
        if (answer != platform::MsgAnswer::No) return 0;
        if (!SaveAs(path)) return 0;
    }

    ClosePdfInViews();  // the viewer may hold the report open
    hcTest* test = GetTest();
    // The second argument is true when the target is not the file the export paths were made from.
    if (!test || !test->Save(path, !SameFile(path, TestPath))) return 0;

    // The modified flag is cleared before SetExportPaths and UpdateReport, so GetReportPdfPath
    // then gives the saved report path, not the temporary one.
    SetDocumentPath(path);
    // Saved: from here on the report of the saved test is the one to make and show.
    SetModified(false);
    SetExportPaths(path);
    UpdateReport();
    // Hint 0 is not kHintTestChanged, so the views also reload the report PDF.
    UpdateAllViewsWith(nullptr, 0);
    return 1;
}
