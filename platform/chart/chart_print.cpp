#include "platform/chart/chart_print.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <memory>

#include "platform/chart/chart_renderer.h"

namespace platform::chart {

bool ChartPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (page != 1 || !dc) return false;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(*dc));
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr) return false;
    wxDouble width = 0, height = 0;
    gc->GetSize(&width, &height);
    if (width <= 0 || height <= 0) return false;
    RenderOptions printing;
    printing.printing = true;
    cairo_save(cr);
    Render(cr, model_, {width, height}, printing);
    cairo_restore(cr);
    return true;
}

void ChartPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

PrintOutcome PrintChart(wxWindow* parent, const ChartModel& model, bool showDialog, const wxString& jobTitle) {
    wxPrintDialogData data;
    data.GetPrintData().SetOrientation(wxLANDSCAPE);
    data.SetMinPage(1);
    data.SetMaxPage(1);
    wxPrinter printer(&data);
    ChartPrintout printout(model, jobTitle);
    if (printer.Print(parent, &printout, showDialog)) return PrintOutcome::Printed;
    return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? PrintOutcome::Cancelled : PrintOutcome::Failed;
}

}  // namespace platform::chart
