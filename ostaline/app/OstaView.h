#pragma once
// The view of an Ostaline document, in its child frame. In this first form
// it only holds the document's tab: the graph pages, the report and the test
// plan come with the views that show them.

#include "framework/doc/hcView.h"

class OstaView : public hcView {
public:
    // Shows no report PDF, so opening a test makes no report here.
    OstaView() { ViewerEnabled = 0; }

    // Makes the child frame in the main frame and the view's window in it.
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;

private:
    wxDECLARE_DYNAMIC_CLASS(OstaView);
};
