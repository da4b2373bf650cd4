#include "ostaline/app/document/OstaDoc.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/doc/hcOpenDocuments.h"
#include "framework/doc/hcOpenFileCheck.h"
#include "framework/app/hcAppBase.h"
#include "framework/dialogs/dlgHCOpenTest.h"
#include "framework/util/hcPaths.h"
#include "framework/doc/hcExportPaths.h"
#include "framework/doc/hcView.h"
#include "framework/util/hcFiles.h"
#include "framework/util/hcDialogs.h"
#include "framework/util/hcMessages.h"
#include "ostaline/app/document/CChildFrame.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/document/OstaDocRules.h"
#include "ostaline/app/document/OstaOverlay.h"
#include "ostaline/app/plans/OstaPlanExport.h"
#include "ostaline/app/graphview/OstaView.h"
#include "ostaline/app/shotdetail/CDumpShot.h"
#include "ostaline/app/planeditor/dlgChannelSetup.h"
#include "ostaline/colorsetup/dlgColorSetup.h"
#include "ostaline/app/planeditor/ostaColorLookup.h"
#include "ostaline/app/plans/dlgExportTestPlanChoose.h"
#include "ostaline/app/plans/dlgImportTestPlanOptions.h"
#include "ostaline/app/plans/dlgThumbDrive.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "platform/pdfview/pdf_printout.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_name_text.h"
#include "platform/uiservices/save_choice.h"

namespace {

// The document finds its views by these bits of their type words.
constexpr std::uint32_t kReportViewMask = 1;
constexpr std::uint32_t kGraphViewMask = 2;
constexpr std::uint32_t kExportingViewMask = 8;

constexpr std::uint32_t kSlowCloseShot = 5;
constexpr std::uint32_t kStaticResistanceShot = 6;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(OstaDoc, wxDocument);

// clang-format off
wxBEGIN_EVENT_TABLE(OstaDoc, hcDocument)
    EVT_MENU(ID_TEST_SAVE, OstaDoc::OnTestSave)
    EVT_MENU(ID_TEST_EXPORT, OstaDoc::OnTestExport)
    EVT_MENU(ID_FILE_PRINT, OstaDoc::OnPrintAll)
    EVT_MENU(ID_PRINT_ALL, OstaDoc::OnPrintAll)
    EVT_MENU(ID_PRINT_REPORT, OstaDoc::OnPrintReport)
    EVT_MENU(ID_PRINT_GRAPH, OstaDoc::OnPrintGraph)
    EVT_MENU(ID_TEST_UTILITIES, OstaDoc::OnTestUtilities)
    EVT_MENU(ID_TESTPLAN_IMPORT, OstaDoc::OnTestplanImport)
    EVT_MENU(ID_TESTPLAN_EXPORT, OstaDoc::OnTestplanExport)
    EVT_MENU(ID_CHANNEL_SETUP, OstaDoc::OnTestplanChannelsetup)
    EVT_MENU(ID_GRAPH_COLORS, OstaDoc::OnTestplanColorsetup)
    EVT_MENU(ID_DUMP_DATA, OstaDoc::OnDumpShot)
    EVT_UPDATE_UI_RANGE(ID_TEST_SAVE, ID_PRINT_GRAPH, OstaDoc::OnUpdateCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT, OstaDoc::OnUpdateCommand)
wxEND_EVENT_TABLE()
// clang-format on

OstaDoc::OstaDoc() {
    // A compact plan file is saved only once what its form changes has been told.
    test.mayWriteCompactPlan = [](const TestPlanRecord& plan, const std::string& path) {
        return MayWriteCompactPlan(plan, platform::NameForDisplay(GetFileNameOfPath(path)));
    };
}

bool OstaDoc::SaveAs() {
    // The chooser sets the form the plan is written in; a Save As that writes
    // nothing leaves the form of the document's own file as it was, so its
    // next Save writes that file as it is.
    const std::uint32_t planForm = test.devicePlanMode;
    if (hcDocument::SaveAs()) return true;
    test.devicePlanMode = planForm;
    return false;
}

bool OstaDoc::OnSaveDocument(const wxString& path) {
    // A save may choose another name (and form) on its way; one that fails
    // keeps the form it started with.
    const std::uint32_t planForm = test.devicePlanMode;
    if (hcDocument::OnSaveDocument(path)) return true;
    test.devicePlanMode = planForm;
    return false;
}

bool OstaDoc::OnNewDocument() {
    if (hcGetApp().OverlayRequest) {
        OstaApp* app = GetOstaApp();
        std::vector<std::string> paths;
        if (app && app->overlayRequest) paths = app->overlayRequest->selectedPaths;
        return NewOverlay(paths);
    }
    return NewPlan();
}

bool OstaDoc::NewOverlay(const std::vector<std::string>& paths) {
    IsOverlay = 1;
    if (!wxDocument::OnNewDocument()) return false;
    // Two shots make an overlay; fewer leave nothing to lay over each other.
    if (paths.size() < overlaySlots.size()) return false;
    testCount = static_cast<int>(overlaySlots.size());
    if (!MakeOverlay(overlaySlots, paths, test, results)) return false;
    ShowTitle(OverlayTitle(overlaySlots[0].name, overlaySlots[1].name));
    AfterLoad();
    InitialUpdateViews();
    return true;
}

bool OstaDoc::NewPlan() {
    const std::string title = NextUntitledPlanTitle();
    IsPlan = 1;
    HasReport = 0;
    test.planMode = 1;
    if (!wxDocument::OnNewDocument()) return false;
    ShowTitle(title);
    AfterLoad();
    // A missing default plan file leaves the record's built-in defaults.
    const std::string& defaultPlan = hcGetApp().TestPlanDefault;
    if (!defaultPlan.empty()) test.LoadPlan(defaultPlan);
    InitialUpdateViews();
    return true;
}

void OstaDoc::ShowTitle(const std::string& title) {
    SetTitle(platform::PathForDisplay(title));  // file names as their bytes, shown by the one name conversion
    for (wxView* view : GetViewsVector()) view->OnChangeFilename();
}

int OstaDoc::SaveAs(std::string& out) {
    if (IsOverlay) return hcDocument::SaveAs(out);  // refused with its message
    if (IsPlan) {
        ostaOpenPlan browser(MainWindow());
        browser.saveMode = 1;
        browser.compactHint = static_cast<int>(test.devicePlanMode);
        if (browser.ShowModal() != wxID_OK) return 0;
        out = WithEndingExtension(browser.chosenPath, GetPlanExtension());
        // The browser offers no compact format, so the plan is written whole.
        test.devicePlanMode = browser.modeIndex == 1 ? 1 : 0;
        return 1;
    }
    ostaOpenTest browser(MainWindow());
    browser.saveMode = 1;
    if (browser.ShowModal() != wxID_OK) return 0;
    out = WithEndingExtension(browser.chosenPath, GetTestExtension());
    return 1;
}

int OstaDoc::LoadTest(const std::string& path) {
    if (OpensAsPlan(path)) {
        IsPlan = 1;
        HasReport = 0;
    }
    test.planMode = IsPlan;
    return hcDocument::LoadTest(path);
}

int OstaDoc::AfterLoad() {
    bool opensOnReport = false;
    if (!IsPlan) {
        if (!IsOverlay) test.AnalyzeShot(results);
        opensOnReport = test.shot.shotType == kSlowCloseShot || test.shot.shotType == kStaticResistanceShot;
    }
    CChildFrame* frame = GetChildFrame();
    if (!frame) return 1;
    if (IsOverlay) {
        frame->SwitchToView(kGraphViewId);
    } else if (IsPlan) {
        frame->SwitchToView(kTestPlanViewId);
    } else if (opensOnReport) {
        frame->SwitchToView(kReportViewId);
    }
    return 1;
}

int OstaDoc::GenerateReports(hcView* view) {
    std::string combined;
    const int shots = std::min(testCount, static_cast<int>(overlaySlots.size()));
    for (int i = 0; i < shots; ++i) {
        const std::string shotPath = overlaySlots[i].state.FilePath();
        test.planMode = 0;
        if (!test.Load(shotPath)) continue;
        // The overlay's report of this shot has paths of its own, so the
        // shot's own report, XML and page images stay its own; they are
        // working files, made in the overlay's folder that goes with it
        // (beside the shot only when no such folder can be made).
        std::string exportName = OverlayShotExportName(shotPath, i);
        if (const std::string& work = overlayWorkFolder.Path("ostaline-overlay"); !work.empty())
            exportName = JoinPath(work, GetFileNameOfPath(exportName));
        SetExportPaths(exportName);
        if (!HasReport) continue;
        // Without this shot's XML report the exporter would lay out an old
        // one; a report that was not made is not joined into the overlay's.
        if (!ExportXml(view)) {
            ShowWarning("%s", XmlReportNotMadeText().c_str());
            continue;
        }
        if (!MakeReportPdf()) continue;
        if (view) view->BuildGraphPdf();
        if (combined.empty()) {
            combined = OverlayReportPath(MakeExportPaths(shotPath).reportPdf);
            CreateFolderOfFile(combined);
            if (!ShellCopyFile(ReportPdfPath, combined)) combined.clear();
        } else if (view) {
            view->Viewer.InsertPages(combined, ReportPdfPath);
        }
    }
    // Joined, the shots' own reports, XML and page images are of no more use.
    overlayWorkFolder.Remove();
    // The document shows the first shot again, under its own name.
    if (shots > 0) {
        const std::string firstShot = overlaySlots[0].state.FilePath();
        test.planMode = 0;
        if (test.Load(firstShot)) SetExportPaths(firstShot);
    }
    ReportPdfPath = combined;
    return 1;
}

int OstaDoc::UsePlan(const std::string& planPath, const ImportTestPlanOptions& options) {
    auto chosen = std::make_unique<ostaGlobals>();  // a whole record: too large for the stack
    if (!chosen->LoadPlan(planPath)) return 0;
    ApplyImportedPlan(test.plan, chosen->plan, options);
    test.SetUnits();
    if (OstaApp* app = GetOstaApp()) {
        app->defaultRecord.plan = chosen->plan;  // the chosen plan becomes the current plan
        app->defaultRecord.SetUnits();
    }
    if (!IsPlan) test.AnalyzeShot(results);
    // Modified before its report is remade: the report of the changes never
    // replaces the saved shot's.
    SetModified(true);
    UpdateReport();
    UpdateAllViewsWith(nullptr, 0);
    return 1;
}

wxWindow* OstaDoc::MainWindow() const {
    OstaApp* app = GetOstaApp();
    return app ? app->mainFrame : nullptr;
}

CChildFrame* OstaDoc::GetChildFrame() const {
    wxView* first = GetFirstView();
    return first ? dynamic_cast<CChildFrame*>(first->GetFrame()) : nullptr;
}

void OstaDoc::OnTestSave(wxCommandEvent&) {
    if (IsOverlay) return;
    // A file that cannot be written goes through Save As.
    const std::string path = platform::PathFromWx(GetFilename());
    if (!path.empty() && ::access(path.c_str(), W_OK) != 0 && ::access(path.c_str(), F_OK) == 0) {
        SaveAs();
        return;
    }
    Save();
}

void OstaDoc::OnTestExport(wxCommandEvent&) {
    if (hcViewBase* view = GetViewByType(kExportingViewMask)) view->AutoExport(true);
}

bool OstaDoc::StoreFormsForPrint() {
    const TestPlanRecord before = test.plan;
    if (!StoreViewForms()) return false;
    if (IsPlan || IsOverlay || std::memcmp(&before, &test.plan, sizeof before) == 0) return true;
    test.AnalyzeShot(results);
    UpdateReport();
    UpdateAllViewsWith(nullptr, 0);
    return true;
}

void OstaDoc::OnPrintAll(wxCommandEvent&) {
    if (StoreFormsForPrint()) PrintAll(true, std::string());
}

platform::chart::PrintOutcome OstaDoc::PrintAll(bool showDialog, const std::string& printerName) {
    // A plan has no shot to print.
    auto* graph = dynamic_cast<OstaView*>(GetViewByType(kGraphViewMask));
    if (!graph || IsPlan) return platform::chart::PrintOutcome::Failed;
    // The report, then the graph pages, as one job: the print dialog once,
    // and Cancel prints nothing at all.
    platform::chart::PagedPrintout printout(GetUserReadableName());
    if (GetViewByType(kReportViewMask)) {
        for (auto& page : platform::PdfPrintPages(GetReportPdfPath())) printout.AddPage(std::move(page));
    }
    graph->AddGraphPrintPages(printout);
    if (printout.PageCount() == 0) return platform::chart::PrintOutcome::Failed;
    return platform::chart::Printing().Print(MainWindow(), printout, showDialog, wxString::FromUTF8(printerName));
}

void OstaDoc::OnPrintGraph(wxCommandEvent&) {
    if (!StoreFormsForPrint()) return;
    if (auto* graph = dynamic_cast<OstaView*>(GetViewByType(kGraphViewMask))) graph->PrintGraph(0);
}

void OstaDoc::OnPrintReport(wxCommandEvent&) {
    if (!StoreFormsForPrint()) return;
    if (hcViewBase* report = GetViewByType(kReportViewMask)) report->SendPdfCommand(1);
}

void OstaDoc::OnTestUtilities(wxCommandEvent&) { BrowseFolderInFileManager(hcGetApp().TestFolder); }

void OstaDoc::OnTestplanImport(wxCommandEvent&) {
    // An overlay is never saved and its reports reload the shots: a plan
    // merged into it would only be lost.
    if (IsOverlay) return;
    // The parts not chosen keep what the form shows.
    if (!StoreViewForms()) return;
    ostaOpenPlan browser(MainWindow());
    if (browser.ShowModal() != wxID_OK) return;
    dlgImportTestPlanOptions choices(MainWindow());
    if (choices.ShowModal() != wxID_OK) return;
    UsePlan(browser.chosenPath, choices.options);
}

void OstaDoc::OnTestplanExport(wxCommandEvent&) {
    // The plan exported is the one the form shows.
    if (!StoreViewForms()) return;
    dlgExportTestPlanChoose where(MainWindow());
    if (where.ShowModal() != wxID_OK) return;
    OstaApp* app = GetOstaApp();
    if (where.choice == dlgExportTestPlanChoose::kThumbDrive) {
        if (app) ExportPlanThroughThumbDrive(MainWindow(), *app, *app, test);
        return;
    }
    ostaOpenPlan browser(MainWindow());
    browser.saveMode = 1;
    browser.compactHint = static_cast<int>(test.devicePlanMode);
    if (browser.ShowModal() != wxID_OK) return;
    const std::uint32_t planMode = browser.modeIndex == 1 ? 1 : 0;
    std::string path = browser.chosenPath;
    if (!planMode) EnsureSetExtension(path);  // a compact plan keeps the name as typed
    // What the compact form changes is asked first; and as Save As of the
    // plan does, a file other than the document's own is replaced only after
    // the user's Yes.
    if (planMode && !MayWriteCompactPlan(test.plan, platform::NameForDisplay(GetFileNameOfPath(path)))) return;
    const bool ownFile = path == platform::PathFromWx(GetFilename());
    if (!ownFile && (RefuseFileOpenInWindow(IsFileOpenInWindow, hcGetApp().AppTitle(), path) ||
                     !platform::MayReplace(hcGetApp().AppTitle(), path))) {
        return;
    }
    // The export writes a copy: only a plan written over the document's own
    // file changes the form in which its next save writes it.
    if (SavePlanInForm(test, path, planMode != 0) && ownFile) test.devicePlanMode = planMode;
}

void OstaDoc::OnUpdateCommand(wxUpdateUIEvent& event) {
    // A command that has no handler yet stays with the main frame, which disables it.
    const RibbonItem* item = FindRibbonItem(event.GetId());
    std::optional<bool> enabled = OstaDocCommandEnabled(event.GetId(), IsPlan, IsOverlay);
    if (!item || !item->wired || !enabled) {
        event.Skip();
        return;
    }
    event.Enable(*enabled);
}

void OstaDoc::OnTestplanChannelsetup(wxCommandEvent&) {
    // The views show the plan again afterwards: what is typed in the form
    // goes into it first.
    if (!StoreViewForms()) return;
    dlgChannelSetup dialog(GetDocumentWindow(), &test.plan);
    if (dialog.ShowModal() != wxID_OK) return;
    Modify(true);
    UpdateAllViews();
}

void OstaDoc::OnTestplanColorsetup(wxCommandEvent&) {
    if (!StoreViewForms()) return;
    dlgColorSetup dialog(GetDocumentWindow(), &test.plan, OstalineColorLayout(), OstalineChannelColors());
    if (dialog.ShowModal() != wxID_OK) return;
    Modify(true);
    UpdateAllViews();
}

void OstaDoc::OnDumpShot(wxCommandEvent&) {
    if (!StoreViewForms()) return;
    CDumpShot dialog(GetDocumentWindow());
    dialog.record = &test;
    dialog.ShowModal();
}
