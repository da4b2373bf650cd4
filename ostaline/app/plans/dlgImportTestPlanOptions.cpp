/*
 * Lays out the five checks from one table that pairs each control id with a member pointer into
 * ImportTestPlanOptions. That lets each transfer method copy every flag between the options member
 * and its check box in a single loop. The options start as the constructor's copy of initial and
 * hold 1 or 0 after OK.
 */
#include "ostaline/app/plans/dlgImportTestPlanOptions.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include <array>

#include "framework/controls/COXStatic.h"

namespace {

struct OptionCheck {
    int id;
    const char* text;
    int ImportTestPlanOptions::*field;
};

constexpr std::array<OptionCheck, 5> kChecks{{
    {dlgImportTestPlanOptions::kHeaderId, "Import Header Information", &ImportTestPlanOptions::header},
    {dlgImportTestPlanOptions::kColoursId, "Import Color Information", &ImportTestPlanOptions::colours},
    {dlgImportTestPlanOptions::kChannelDisplayId, "Import Channel Display Information",
     &ImportTestPlanOptions::channelDisplay},
    {dlgImportTestPlanOptions::kTimingId, "Import Timing Parameters", &ImportTestPlanOptions::timing},
    {dlgImportTestPlanOptions::kAllId, "Import All Setup Information", &ImportTestPlanOptions::all},
}};

constexpr std::uint32_t kLinkBlue = 0xCC6600;  // 0x00BBGGRR: the blue of a link

}  // namespace

dlgImportTestPlanOptions::dlgImportTestPlanOptions(wxWindow* parent, const ImportTestPlanOptions& initial)
    : wxDialog(parent, wxID_ANY, "Import Test Plan Options"), options(initial) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The heading, drawn as a link.
    auto* heading = new COXStatic(this, kHeadingId, "Select the test plan information to import");
    heading->textColour = kLinkBlue;
    heading->backgroundColour = kNoBackgroundColour;
    wxFont font = GetFont();
    font.SetUnderlined(true);
    heading->SetTextFont(font);
    top->Add(heading, 0, wxEXPAND | wxALL, 10);
    for (const OptionCheck& check : kChecks) {
        top->Add(new wxCheckBox(this, check.id, check.text), 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    }
    // OK and Cancel sit under a separator. The dialog's standard OK handling runs
    // TransferDataFromWindow before the dialog closes.
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool dlgImportTestPlanOptions::TransferDataToWindow() {
    for (const OptionCheck& check : kChecks) {
        // The cast relies on each id in kChecks naming a wxCheckBox that the constructor created.
        // Any nonzero option shows as checked.
        static_cast<wxCheckBox*>(FindWindow(check.id))->SetValue(options.*check.field != 0);
    }
    return wxDialog::TransferDataToWindow();
}

bool dlgImportTestPlanOptions::TransferDataFromWindow() {
    for (const OptionCheck& check : kChecks) {
        // Each check is stored as exactly 1 or 0, so a caller testing options.all or any other
        // field for truth sees the box's state.
        options.*check.field = static_cast<wxCheckBox*>(FindWindow(check.id))->GetValue() ? 1 : 0;
    }
    return wxDialog::TransferDataFromWindow();
}
