#include "tickwell/app/printing/TimerPrintout.h"

#include <wx/frame.h>
#include <wx/printdlg.h>

#include <algorithm>

#include "platform/chart/chart_panel.h"
#include "platform/chart/chart_print.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/records/helpers/NamedLock.h"
#include "tickwell/records/record/twGlobals.h"

namespace tickwell {

namespace {

constexpr char kDisplayLockLabel[] = "display";
// A letter page in points.
constexpr int kLetterWidth = 612;
constexpr int kLetterHeight = 792;

wxString JobTitle(CTimerView& view) {
    CTimerDoc* document = view.GetDocument();
    return document ? document->GetUserReadableName() : wxString("Tickwell");
}

bool IsPlanDocument(CTimerView& view) {
    CTimerDoc* document = view.GetDocument();
    return document && document->Kind() == DocKind::Plan;
}

}  // namespace

TimerPrintout::TimerPrintout(CTimerView& view)
    : wxPrintout(JobTitle(view)), view_(view), mode_(view.printFlags.Mode()) {}

TimerPrintout::~TimerPrintout() = default;

void TimerPrintout::OnPreparePrinting() {
    CTimerDoc* document = view_.GetDocument();
    if (!document) return;
    NamedLockGuard lock(g_displayLock, kDisplayLockLabel);
    subject_ = PrintSubjectOf(document->records, view_.GetGraphState(), g_systemConfig.printTestPlan != 0);
    // The results page takes as many sheets as its rows need on this paper
    // (before the job has its paper: on a letter page, which holds as many).
    int width = 0, height = 0;
    GetPageSizePixels(&width, &height);
    if (width <= 0 || height <= 0) {
        width = kLetterWidth;
        height = kLetterHeight;
    }
    const int shots = subject_.overlay ? std::min(subject_.shots, kOverlayShots) : 1;
    for (int shot = 0; shot < shots; ++shot) {
        if (subject_.overlay) view_.SelectOverlayShot(shot);
        subject_.resultSheets[static_cast<std::size_t>(shot)] = view_.PrintedResultSheets(width, height);
    }
    job_ = PlanPrintJob(mode_, subject_);
    if (subject_.overlay) view_.SelectOverlayShot(0);
}

void TimerPrintout::OnBeginPrinting() {
    // The pages are laid out from this document's globals. (The commands that
    // print took the results panel before the job was made.)
    view_.MakeCurrent();
}

void TimerPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = job_.maxPage;
}

bool TimerPrintout::OnPrintPage(int pageNumber) {
    CTimerDoc* document = view_.GetDocument();
    if (!document || !HasPage(pageNumber)) return false;
    const PrintedPage page = DescribePrintedPage(mode_, subject_, job_, pageNumber);
    NamedLockGuard lock(g_displayLock, kDisplayLockLabel);
    if (subject_.overlay) view_.SelectOverlayShot(page.shot);
    view_.MakeCurrent();
    return page.kind == PrintedPageKind::Graph ? PrintGraphPage(page) : PrintReportPage(page);
}

bool TimerPrintout::PrintReportPage(const PrintedPage& page) {
    platform::chart::PrintCairo paper(*this);
    if (!paper.Context()) return false;
    view_.DrawPage(paper.Context(), {0, 0, static_cast<int>(paper.width), static_cast<int>(paper.height)},
                   page.pageInShot, true);
    return true;
}

bool TimerPrintout::PrintGraphPage(const PrintedPage& page) {
    // A page that lists no graph page stays empty.
    if (page.graphPage < 0) return true;
    platform::chart::ChartModel model;
    view_.BuildChartPage(page.graphPage, model);
    model.monochrome = g_displaySettings.PrintInColor == 0;
    graphPrinted_ = true;
    return platform::chart::DrawChartPage(*this, model);
}

void TimerPrintout::OnEndPrinting() {
    view_.printFlags.Clear();
    if (subject_.overlay) view_.SelectOverlayShot(view_.Pages().overlayShot);
    // The page builds of the job used the globals the screen's page reads.
    view_.MakeCurrent();
    if (graphPrinted_ && view_.Pages().graphMode) view_.RebuildChart();
    graphPrinted_ = false;
    if (view_.GetViewWindow()) view_.GetViewWindow()->Refresh();
}

namespace {

// What the user typed into the results panel is printed, in the results it
// makes, as Enter would have taken it; a value the panel refuses stops the
// command (its message already shown) and clears the print flags.
bool ApplyPanelForPrinting(CTimerView& view) {
    if (view.ApplyPanel()) return true;
    view.printFlags.Clear();
    return false;
}

void PrintAppliedJob(CTimerView& view) {
    TimerPrintout printout(view);
    printout.OnPreparePrinting();
    if (printout.Job().maxPage > 0) {
        platform::chart::Printing().Print(view.GetViewWindow(), printout, true, wxString(),
                                          platform::chart::Sheets::Upright);
    }
    view.printFlags.Clear();
}

void PrintAppliedGraphic(CTimerView& view) {
    view.printFlags = {0, 1};
    platform::chart::ChartPanel* chart = view.Chart();
    if (chart && chart->Model().traces.empty()) view.RebuildChart();
    if (chart) {
        // The chart prints from a copy: the screen keeps its tables and colours.
        platform::chart::ChartModel model = chart->Model();
        model.monochrome = g_displaySettings.PrintInColor == 0;
        platform::chart::PrintChart(view.GetViewWindow(), model, true, JobTitle(view));
    }
    // The chart has printed its page: no view job follows in graphic mode.
    view.printFlags.Clear();
}

}  // namespace

void PrintViewJob(CTimerView& view) {
    if (ApplyPanelForPrinting(view)) PrintAppliedJob(view);
}

void PreviewViewJob(CTimerView& view) {
    if (!ApplyPanelForPrinting(view)) return;
    wxPrintPreview* preview = platform::chart::NewPrintPreview(new TimerPrintout(view), new TimerPrintout(view),
                                                               platform::chart::Sheets::Upright);
    view.printFlags.Clear();
    if (!preview->IsOk()) {
        delete preview;
        return;
    }
    wxWindow* top = wxGetTopLevelParent(view.GetViewWindow());
    auto* frame = new wxPreviewFrame(preview, top, "Print Preview", wxDefaultPosition, wxSize(900, 700));
    frame->Centre(wxBOTH);
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    // The windows under the preview were disabled while it showed, which
    // took the keys from the page: they go back to it once the preview closes.
    frame->Bind(wxEVT_CLOSE_WINDOW, [&view](wxCloseEvent& event) {
        event.Skip();
        view.CallAfter([&view] { view.FocusShownPage(); });
    });
    // Escape closes the preview wherever its focus is; the toolkit's preview
    // takes it only on its page, which has the focus once clicked.
    frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers()) {
            event.Skip();
            return;
        }
        frame->Close();
    });
    frame->Show();
    // The preview takes the keys at once: under a window manager a new frame
    // is not always made active, and the frame under it is disabled.
    frame->Raise();
    if (wxWindow* canvas = preview->GetCanvas()) canvas->SetFocus();
}

void PrintViewGraphic(CTimerView& view) {
    if (!IsPlanDocument(view) && view.ApplyPanel()) PrintAppliedGraphic(view);
}

void BindViewPrinting(CTimerView& view) {
    view.Bind(wxEVT_MENU, [&view](wxCommandEvent&) { PrintViewJob(view); }, ID_FILE_PRINT);
    view.Bind(wxEVT_MENU, [&view](wxCommandEvent&) { PreviewViewJob(view); }, ID_FILE_PRINT_PREVIEW);
    view.Bind(wxEVT_MENU, [&view](wxCommandEvent&) {
        view.printFlags = {1, 0};
        PrintViewJob(view);
    }, ID_PRINT_TABULATED);
    view.Bind(wxEVT_MENU, [&view](wxCommandEvent&) { PrintViewGraphic(view); }, ID_PRINT_GRAPHIC);
    // Print All takes the panel once for both of its jobs.
    view.Bind(wxEVT_MENU, [&view](wxCommandEvent&) {
        view.printFlags = {1, 0};
        if (!ApplyPanelForPrinting(view)) return;
        PrintAppliedJob(view);
        if (!IsPlanDocument(view)) PrintAppliedGraphic(view);
    }, ID_PRINT_ALL);
    for (const int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_PRINT_TABULATED, ID_PRINT_ALL})
        view.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, id);
    view.Bind(wxEVT_UPDATE_UI, [&view](wxUpdateUIEvent& event) { event.Enable(!IsPlanDocument(view)); },
              ID_PRINT_GRAPHIC);
}

}  // namespace tickwell
