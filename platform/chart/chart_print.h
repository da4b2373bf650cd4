#pragma once
// Printing a chart through wx printing: one landscape page, drawn by the
// chart renderer on the printer's cairo context, tables marked
// hideWhenPrinting left out. Monochrome printing is the model's own switch.

#include <wx/print.h>
#include <wx/string.h>

#include "platform/chart/chart_model.h"

class wxWindow;

namespace platform::chart {

enum class PrintOutcome { Printed, Cancelled, Failed };

// With the print dialog the user may cancel; without it the job goes to the
// default printer with the last settings.
PrintOutcome PrintChart(wxWindow* parent, const ChartModel& model, bool showDialog,
                        const wxString& jobTitle = "Chart");

// The page itself, also for print preview.
class ChartPrintout : public wxPrintout {
public:
    ChartPrintout(const ChartModel& model, const wxString& title) : wxPrintout(title), model_(model) {}

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    const ChartModel& model_;
};

}  // namespace platform::chart
