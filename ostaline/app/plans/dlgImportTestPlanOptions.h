#pragma once
// "Import Test Plan Options": which parts of a chosen plan "Use Plan" takes
// over, one check each. The choices start as "Use Plan" sets them and are
// read back on OK.

#include <wx/dialog.h>

#include "ostaline/app/plans/OstaPlanImport.h"

class dlgImportTestPlanOptions : public wxDialog {
public:
    static constexpr int kHeaderId = 4343;
    static constexpr int kColoursId = 4344;
    static constexpr int kChannelDisplayId = 4345;
    static constexpr int kTimingId = 4346;
    static constexpr int kAllId = 4347;
    static constexpr int kHeadingId = 4163;

    explicit dlgImportTestPlanOptions(wxWindow* parent, const ImportTestPlanOptions& initial = {});

    ImportTestPlanOptions options;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
};
