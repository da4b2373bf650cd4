#pragma once
// Printing through wx printing: a chart on one landscape page, drawn by the
// chart renderer on the printer's cairo context, tables marked
// hideWhenPrinting left out (monochrome printing is the model's own switch);
// print jobs of several pages of any kind; the sink that jobs go to; and the
// program's print setup (printer, paper, orientation) that every job and
// preview starts from.

#include <wx/cmndata.h>
#include <wx/print.h>
#include <wx/string.h>

#include <functional>
#include <vector>

#include "platform/chart/chart_model.h"

class wxWindow;
class wxGraphicsContext;
typedef struct _cairo cairo_t;

namespace platform::chart {

// NoPrinter: a print without the dialog found no printer of the name given
// (no default printer when the name is empty) and printed nothing.
enum class PrintOutcome { Printed, Cancelled, Failed, NoPrinter };

// Whether the print system knows a printer of that name (the default printer
// when the name is empty). Asked before a print without the dialog, which
// would otherwise wait for ever for a printer that never comes.
bool PrinterAvailable(const wxString& printerName);

// The cairo context a print job's DC draws with, and the size of its page:
// a printer's, a window's or a bitmap's DC, or a graphics-context DC (a test's
// PDF). Null when the job has no DC or it has none.
class PrintCairo {
public:
    explicit PrintCairo(wxPrintout& printout);
    ~PrintCairo();
    PrintCairo(const PrintCairo&) = delete;
    PrintCairo& operator=(const PrintCairo&) = delete;

    cairo_t* Context() const { return cr_; }
    double width = 0.0;
    double height = 0.0;

private:
    wxGraphicsContext* owned_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Draws a chart on the printout's current page; false without a page to draw on.
// framed: the chart's edge is drawn around it, as a page picture placed on a
// report is bounded, so that a page without traces prints as an empty chart
// and not as a blank sheet (its surface is white in monochrome).
bool DrawChartPage(wxPrintout& printout, const ChartModel& model, bool framed = false);

// A print job whose pages are drawn one by one by their painters, in order.
class PagedPrintout : public wxPrintout {
public:
    using Painter = std::function<bool(wxPrintout& printout)>;
    explicit PagedPrintout(const wxString& title) : wxPrintout(title) {}

    void AddPage(Painter painter) { pages_.push_back(std::move(painter)); }
    int PageCount() const { return static_cast<int>(pages_.size()); }

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page >= 1 && page <= PageCount(); }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    std::vector<Painter> pages_;
};

// The program's print setup, kept for the run: Print Setup changes it, and
// every print job and print preview starts from its printer, paper and
// orientation.
wxPageSetupDialogData& PrintSetup();
// The Print Setup command: the page setup dialog over the program's print
// setup, which takes the choice on OK. True on OK.
bool RunPrintSetup(wxWindow* parent);
// Print Setup (wxID_PRINT_SETUP) reaching the program's document manager
// runs RunPrintSetup over the top window. The manager sees the command before
// the main frame does, and its own page setup is one no print job reads.
void HandlePrintSetup(wxEvtHandler& documentManager);

// How the sheets of a job stand: as the print setup has them, or upright
// whatever it says, for a job that stands its pages itself (upright pages,
// and landscape pages turned a quarter on the upright sheet).
enum class Sheets { AsSetUp, Upright };

// The printer, paper and orientation a job starts from: the program's print
// setup, on the printer of that name when one is given.
wxPrintData JobPrintData(const wxString& printerName, Sheets sheets);

// A print preview of a job, on the paper of the program's print setup; its
// Print button prints on that setup too. Owns both printouts.
wxPrintPreview* NewPrintPreview(wxPrintout* shown, wxPrintout* forPrinting, Sheets sheets = Sheets::AsSetUp);

// Where print jobs go. The program's own sink prints on the system's
// printers; a test puts one of its own in its place.
class PrintSink {
public:
    virtual ~PrintSink() = default;
    // Prints every page of the printout as one job, on the program's print
    // setup: through the print dialog (the user may cancel), or without it on
    // the printer of that name (the setup's printer, else the default printer,
    // when the name is empty; NoPrinter when there is none).
    PrintOutcome Print(wxWindow* parent, wxPrintout& printout, bool showDialog, const wxString& printerName,
                       Sheets sheets = Sheets::AsSetUp);

protected:
    // The job itself, on the printer, paper and orientation of setup.
    virtual PrintOutcome PrintJob(wxWindow* parent, wxPrintout& printout, bool showDialog,
                                  const wxPrintData& setup) = 0;
};
// The sink in force; nullptr restores the system's printers.
PrintSink& Printing();
void SetPrintSink(PrintSink* sink);

// One chart as a print job of one page.
PrintOutcome PrintChart(wxWindow* parent, const ChartModel& model, bool showDialog,
                        const wxString& jobTitle = "Chart");

// The page itself, also for print preview.
class ChartPrintout : public wxPrintout {
public:
    ChartPrintout(const ChartModel& model, const wxString& title) : wxPrintout(title), model_(model) {}

    bool OnPrintPage(int page) override { return page == 1 && DrawChartPage(*this, model_); }
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    const ChartModel& model_;
};

}  // namespace platform::chart
