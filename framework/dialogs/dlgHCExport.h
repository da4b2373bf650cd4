#pragma once
// The export dialog: a working dialog whose job is the report export of a
// view (hcViewBase::RunExportJob): the view-level export with the XML, PDF and
// Excel choices, or the overlay report of an overlay document. The caller
// sets the message and the choices before ShowModal.

#include "framework/dialogs/dlgHCWorking.h"

class hcView;

class dlgHCExport : public dlgHCWorking {
public:
    explicit dlgHCExport(hcView* view, wxWindow* parent = nullptr);

    int xml = 0;
    int pdf = 0;
    int excel = 0;
    hcView* view;

    // The export job; its result (the dialog closes whatever it is).
    int DoWork() override;
};
