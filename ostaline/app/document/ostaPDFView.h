#pragma once
// The report view of a child frame: it shows the document's report PDF in
// its viewer, which covers the whole view. The document closes and reopens
// the report in it around every export; it never exports on opening.

#include "framework/doc/hcView.h"

class ostaPDFView : public hcView {
public:
    ostaPDFView();

    std::uint32_t GetViewFlags() override { return kViewShowsReportPdf; }
    int ExportsOnOpen() override { return 0; }
    // The framework's initial update, then the viewer is shown unless the
    // document holds a plan.
    void OnInitialUpdate() override;

private:
    wxDECLARE_DYNAMIC_CLASS(ostaPDFView);
};
