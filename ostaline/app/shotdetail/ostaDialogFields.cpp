#include "ostaline/app/shotdetail/ostaDialogFields.h"

#include <wx/textctrl.h>

#include "framework/util/hcMessages.h"
#include "ostaline/app/shotdetail/ostaContactOverrideEdit.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "platform/text/cp1252.h"

wxString DialogText(const std::string& cp1252) { return wxString::FromUTF8(platform::Cp1252ToUtf8(cp1252)); }

wxString NumberText(double value) { return wxString::FromUTF8(ReportFormat("%.15g", value)); }

bool ReadNumber(wxTextCtrl* field, double& value) {
    const std::optional<double> number = ParseOverrideNumber(field->GetValue().utf8_string());
    if (!number) {
        ShowWarning("Please enter a number.");
        field->SetFocus();
        return false;
    }
    value = *number;
    return true;
}
