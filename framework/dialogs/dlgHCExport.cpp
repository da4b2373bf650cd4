/*
 * Runs the view's report export as this working dialog's job, passing the three choices as flags.
 */
#include "framework/dialogs/dlgHCExport.h"

#include "framework/doc/hcView.h"

dlgHCExport::dlgHCExport(hcView* view, wxWindow* parent) : dlgHCWorking(parent), view(view) {}

int dlgHCExport::DoWork() {
    return view->RunExportJob(hcExportChoice{xml != 0, pdf != 0, excel != 0});
}
