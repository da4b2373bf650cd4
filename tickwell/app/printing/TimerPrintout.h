#pragma once
// The results view's print job (Print, Print Preview, Print Tabulated and the
// first job of Print All) in the mode the view's print flags had when the job
// was made: result and plan pages drawn by the view's page drawing, graph
// pages by the chart renderer. The job prints on the printer and paper of
// Print Setup, on upright sheets whatever orientation was set up: result and
// plan pages stand upright, and a landscape page (a graph page) is turned a
// quarter on its sheet.

#include <wx/print.h>

#include <memory>

#include "tickwell/app/printing/PrintJob.h"

class CTimerView;

namespace tickwell {

class TimerPrintout : public wxPrintout {
public:
    explicit TimerPrintout(CTimerView& view);
    ~TimerPrintout() override;

    // Counts the pages: the view's document, its graph pages showing traces,
    // the system's plan-page option; an overlay starts on its first shot.
    void OnPreparePrinting() override;
    void OnBeginPrinting() override;
    bool HasPage(int page) override { return page >= 1 && page <= job_.maxPage; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnPrintPage(int page) override;
    // The view's print flags are cleared and the overlay shot on screen is selected again.
    void OnEndPrinting() override;

    const PrintJobPlan& Job() const { return job_; }

private:
    bool PrintReportPage(const PrintedPage& page);
    bool PrintGraphPage(const PrintedPage& page);

    CTimerView& view_;
    PrintMode mode_;
    PrintSubject subject_;
    PrintJobPlan job_;
    bool graphPrinted_ = false;
};

// A print job of the view in its print mode: through the print dialog, on
// the printing in force (platform::chart::Printing). Nothing is printed for
// a job without pages; the print flags are cleared in every case.
void PrintViewJob(CTimerView& view);
// Print Preview of the view's job in a preview frame.
void PreviewViewJob(CTimerView& view);
// Print Graphic: the graph page of the view through the chart's printing,
// without the chart's tables and, unless the display settings print in
// colour, in black and white. The screen's chart keeps its settings, and
// the print flags are cleared once it has printed.
void PrintViewGraphic(CTimerView& view);
// The view's print commands: Print (Ctrl+P), Print Preview, Print Tabulated,
// Print Graphic (not for a plan document) and Print All.
void BindViewPrinting(CTimerView& view);

}  // namespace tickwell
