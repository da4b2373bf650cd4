/*
 * Routes one-chart and multi-page print jobs through a replaceable sink whose default sends them
 * to the system's printers through wxPrinter. Every job and preview starts from one page setup
 * kept for the run: JobPrintData copies its print data, swaps in a named printer and may force
 * portrait sheets. A job without the dialog first asks the print server whether the printer
 * exists. A file check made before each print can turn an apparent success into a failure. Pages
 * reach the chart renderer through the printout's cairo context, found by PrintCairo.
 */
#include "platform/chart/chart_print.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/printdlg.h>

#include <cups/cups.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/chart/chart_renderer.h"
#include "platform/chart/print_file_check.h"

namespace platform::chart {

namespace {

// The system's printers, through the GUI library.
class SystemPrinters final : public PrintSink {
protected:
    PrintOutcome PrintJob(wxWindow* parent, wxPrintout& printout, bool showDialog, const wxPrintData& setup) override {
        // Only jobs without the dialog are checked; with the dialog the user picks among the
        // printers it lists.
        if (!showDialog && !PrinterAvailable(setup.GetPrinterName())) return PrintOutcome::NoPrinter;
        wxPrintDialogData data(setup);
        int minPage = 1, maxPage = 1, from = 1, to = 1;
        // The printout sets the page range the dialog offers; the values stay 1 where it leaves
        // them.
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        data.SetMinPage(minPage);
        data.SetMaxPage(maxPage);
        // Every page is printed, whatever range the setup held.
        data.SetAllPages(true);
        wxPrinter printer(&data);
        // Created before the job and asked after it, so a stopped job it reports overrides Print's
        // own result.
        const PrintFileCheck fileCheck;
        const bool printed = printer.Print(parent, &printout, showDialog);
        if (fileCheck.ReportStoppedJob()) return PrintOutcome::Failed;
        if (printed) return PrintOutcome::Printed;
        // A false Print counts as Cancelled only when wx records the user's cancel; any other
        // error is Failed.
        return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? PrintOutcome::Cancelled : PrintOutcome::Failed;
    }
};

// A preview whose Print button prints with the same check of the file a job
// goes to as a print job.
class CheckedPrintPreview final : public wxPrintPreview {
public:
    using wxPrintPreview::wxPrintPreview;

    bool Print(bool interactive) override {
        const PrintFileCheck fileCheck;
        const bool printed = wxPrintPreview::Print(interactive);
        // The check is asked even when Print failed; a stopped job turns a true result into false.
        return !fileCheck.ReportStoppedJob() && printed;
    }
};

SystemPrinters systemPrinters;
// Null until SetPrintSink installs a test sink; Printing then falls back to systemPrinters.
PrintSink* sink = nullptr;

}  // namespace

wxPageSetupDialogData& PrintSetup() {
    // A function-local static, made on first use and shared by every job, preview and Print Setup
    // for the rest of the run.
    static wxPageSetupDialogData setup;
    return setup;
}

bool RunPrintSetup(wxWindow* parent) {
    wxPageSetupDialog dialog(parent, &PrintSetup());
    if (dialog.ShowModal() != wxID_OK) return false;
    // Written back only on OK, so Cancel leaves the setup as it was.
    PrintSetup() = dialog.GetPageSetupDialogData();
    return true;
}

void HandlePrintSetup(wxEvtHandler& documentManager) {
    // The top window is looked up when the command arrives; whether the user pressed OK is not
    // used.
    documentManager.Bind(wxEVT_MENU, [](wxCommandEvent&) { RunPrintSetup(wxTheApp->GetTopWindow()); },
                         wxID_PRINT_SETUP);
}

wxPrintData JobPrintData(const wxString& printerName, Sheets sheets) {
    wxPrintData data = PrintSetup().GetPrintData();
    // An empty name keeps the setup's printer; AsSetUp keeps whatever orientation the setup holds.
    if (!printerName.empty()) data.SetPrinterName(printerName);
    if (sheets == Sheets::Upright) data.SetOrientation(wxPORTRAIT);
    return data;
}

wxPrintPreview* NewPrintPreview(wxPrintout* shown, wxPrintout* forPrinting, Sheets sheets) {
    wxPrintDialogData data(JobPrintData(wxString(), sheets));
    return new CheckedPrintPreview(shown, forPrinting, &data);
}

PrintOutcome PrintSink::Print(wxWindow* parent, wxPrintout& printout, bool showDialog, const wxString& printerName,
                              Sheets sheets) {
    return PrintJob(parent, printout, showDialog, JobPrintData(printerName, sheets));
}

bool PrinterAvailable(const wxString& printerName) {
    // The desktop's printers are the print server's; without a server, or
    // without the printer asked for, the lookup fails at once.
    const std::string name = printerName.utf8_string();
    // A null name asks CUPS for the default destination, which is how an empty name checks the
    // default printer.
    cups_dest_t* printer = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
    if (!printer) return false;
    // Only whether a destination came back matters; the one returned is freed at once.
    cupsFreeDests(1, printer);
    return true;
}

PrintCairo::PrintCairo(wxPrintout& printout) {
    wxDC* dc = printout.GetDC();
    if (!dc) return;
    // A context made here is stored in owned_ for the destructor to delete; the DC's own context,
    // the fallback, is not owned.
    wxGraphicsContext* gc = owned_ = wxGraphicsContext::CreateFromUnknownDC(*dc);
    if (!gc) gc = dc->GetGraphicsContext();
    cr_ = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr_) return;
    wxDouble w = 0, h = 0;
    gc->GetSize(&w, &h);
    if (w <= 0 || h <= 0) {
        // A graphics-context DC made over a native context has no size of its
        // own: the job's page size holds.
        int pw = 0, ph = 0;
        printout.GetPageSizePixels(&pw, &ph);
        w = pw;
        h = ph;
    }
    // Both stay 0 when there is no DC or no context, which DrawChartPage treats as no page.
    width = w;
    height = h;
}

PrintCairo::~PrintCairo() { delete owned_; }

bool DrawChartPage(wxPrintout& printout, const ChartModel& model, bool framed) {
    PrintCairo page(printout);
    cairo_t* cr = page.Context();
    double width = page.width;
    double height = page.height;
    if (!cr || width <= 0 || height <= 0) return false;
    RenderOptions printing;
    printing.printing = true;
    cairo_save(cr);
    // A chart is wider than high: on an upright page it is turned a quarter
    // clockwise, as the report's graph pages are.
    if (height > width) {
        // Example: on a 600 by 800 page, user point (x, y) lands at (600 - y, x), so the chart is
        // drawn on an 800 by 600 area whose top edge runs down the page's right side.
        cairo_translate(cr, width, 0);
        cairo_rotate(cr, M_PI / 2);
        std::swap(width, height);
    }
    Render(cr, model, {width, height}, printing);
    if (framed) {
        const Color ink = model.monochrome ? Color{0, 0, 0, 255} : model.foreground;
        // Example: on a 3000 by 2000 page the frame is 2000 / 600 = 3.33 units thick; at 600 or
        // less it stays 1.
        const double line = std::max(1.0, std::min(width, height) / 600.0);
        cairo_set_source_rgba(cr, ink.r / 255.0, ink.g / 255.0, ink.b / 255.0, ink.a / 255.0);
        cairo_set_line_width(cr, line);
        // Inset by half the line so the whole stroke stays on the page.
        cairo_rectangle(cr, line / 2, line / 2, width - line, height - line);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    return true;
}

// Pages are numbered from 1, so page 1 runs the first painter; its result becomes OnPrintPage's.
bool PagedPrintout::OnPrintPage(int page) { return HasPage(page) && pages_[static_cast<std::size_t>(page - 1)](*this); }

void PagedPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = PageCount();
}

PrintSink& Printing() { return sink ? *sink : systemPrinters; }

void SetPrintSink(PrintSink* newSink) { sink = newSink; }

void ChartPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

PrintOutcome PrintChart(wxWindow* parent, const ChartModel& model, bool showDialog, const wxString& jobTitle) {
    ChartPrintout printout(model, jobTitle);
    // The printout lives on this stack frame, so the sink has to finish with it before returning.
    return Printing().Print(parent, printout, showDialog, wxString());
}

}  // namespace platform::chart
