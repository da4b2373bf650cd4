#include "ostaline/app/shotdetail/ostaDialogFields.h"

#include <charconv>

#include <wx/textctrl.h>

#include "framework/util/hcMessages.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "platform/text/cp1252.h"

wxString DialogText(const std::string& cp1252) { return wxString::FromUTF8(platform::Cp1252ToUtf8(cp1252)); }

wxString NumberText(double value) { return wxString::FromUTF8(ReportFormat("%.15g", value)); }

bool ReadNumber(wxTextCtrl* field, double& value) {
    std::string text = field->GetValue().utf8_string();
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    double number = 0.0;
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        ShowWarning("Please enter a number.");
        field->SetFocus();
        return false;
    }
    value = number;
    return true;
}
