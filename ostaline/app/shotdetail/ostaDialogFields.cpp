/*
 * Connects record texts and plan numbers to wxWidgets controls. Text is converted from
 * Windows-1252 through UTF-8. Numbers are written with the override editors' format and read back
 * with their reader.
 */
#include "ostaline/app/shotdetail/ostaDialogFields.h"

#include <wx/textctrl.h>

#include "framework/util/hcMessages.h"
#include "ostaline/app/shotdetail/ostaContactOverrideEdit.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "platform/text/cp1252.h"

wxString DialogText(const std::string& cp1252) { return wxString::FromUTF8(platform::Cp1252ToUtf8(cp1252)); }

wxString NumberText(double value) { return wxString::FromUTF8(OverrideNumberText(value)); }

bool ReadNumber(wxTextCtrl* field, double& value) {
    const OverrideFieldRead read = ReadOverrideField(field->GetValue().utf8_string(), value);
    // On refusal, the reason is shown and the focus goes back to the field. The caller's value
    // stays as it was.
    if (!read.value) {
        ShowWarning("%s", read.refusal.c_str());
        field->SetFocus();
        return false;
    }
    value = *read.value;
    return true;
}
