/*
 * Builds the Application Setup dialog's controls in one vertical sizer, fills them from
 * CurrentAppSetupChoices and hands their values back as an AppSetupChoices. SetChoices and
 * GetChoices map the same fields to the same controls: colours_ 0 to 4 are foreground, background,
 * shot 1, shot 2 and overlay background; exports_ are PDF, Xml and Excel; pages_ are pages 1 to 6.
 * OK reads the controls, ends the modal loop and applies the choices through ApplyAppSetupOk. Save
 * passes them to ApplyAppSetupSave and leaves the dialog open. Colours are kept as 0x00BBGGRR
 * integers and converted only at the wxColour boundary.
 */
#include "tickwell/app/settings/CAppSetup.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <set>

#include "platform/uiservices/ui_services.h"

namespace {

// Unpacks 0x00BBGGRR: the low byte is red, the next green, the next blue, and the top byte is
// ignored; for example 0x0000FF gives red 255, green 0, blue 0.
wxColour ToColour(std::uint32_t rgb) { return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// Packs a colour the way ToColour unpacks it; for example pure blue (0, 0, 255) gives 0xFF0000.
std::uint32_t ToRgb(const wxColour& colour) {
    return colour.Red() | (static_cast<std::uint32_t>(colour.Green()) << 8) |
           (static_cast<std::uint32_t>(colour.Blue()) << 16);
}

// The font name and the logo path are names of the system, kept as it gives them.
wxString Shown(const std::string& text) { return wxString::FromUTF8(text); }
std::string Stored(const wxString& text) { return std::string(text.utf8_str()); }

}  // namespace

CAppSetup::CAppSetup(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Application Setup") {
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Puts the label to the left of the control in its own row. The control takes the row's spare
    // width, and the row is then added to the given sizer.
    auto labelled = [this](wxSizer* sizer, const char* label, wxWindow* control) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        row->Add(control, 1, wxEXPAND);
        sizer->Add(row, 0, wxEXPAND | wxALL, 3);
    };
    // Every picker starts black; SetChoices at the end of the constructor sets the real colours.
    auto picker = [this](int id) {
        return new wxColourPickerCtrl(this, id, *wxBLACK, wxDefaultPosition, wxDefaultSize, wxCLRP_DEFAULT_STYLE);
    };

    auto* window = new wxStaticBoxSizer(wxVERTICAL, this, "Window Colors");
    // This slot order must match the colour arrays in SetChoices and GetChoices.
    colours_[0] = picker(IDC_FOREGROUND);
    colours_[1] = picker(IDC_BACKGROUND);
    labelled(window, "Foreground:", colours_[0]);
    labelled(window, "Background:", colours_[1]);
    column->Add(window, 0, wxEXPAND | wxALL, 6);

    // wxCB_SORT keeps the face names in alphabetical order whatever order FillFontCombo appends
    // them in. The dropdown style is editable, so a typed name that is not in the list is still
    // kept.
    font_ = new wxComboBox(this, IDC_FONT, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                           wxCB_DROPDOWN | wxCB_SORT);
    labelled(column, "Font:", font_);

    auto* overlay = new wxStaticBoxSizer(wxVERTICAL, this, "Overlay Colors");
    colours_[2] = picker(IDC_SHOT1);
    colours_[3] = picker(IDC_SHOT2);
    colours_[4] = picker(IDC_OVERLAY_BACKGROUND);
    labelled(overlay, "Shot #1", colours_[2]);
    labelled(overlay, "Shot #2", colours_[3]);
    // The fifth picker is placed but hidden and disabled, so it cannot be edited. It still carries
    // overlayBackground from SetChoices through to GetChoices unchanged.
    overlay->Add(colours_[4]);
    colours_[4]->Hide();
    colours_[4]->Disable();
    column->Add(overlay, 0, wxEXPAND | wxALL, 6);

    auto* logoBox = new wxStaticBoxSizer(wxVERTICAL, this, "Report Logo");
    auto* logoRow = new wxBoxSizer(wxHORIZONTAL);
    logo_ = new wxTextCtrl(this, IDC_LOGO_FILE);
    logoRow->Add(logo_, 1, wxEXPAND | wxRIGHT, 6);
    logoRow->Add(new wxButton(this, IDC_BROWSE, "Browse"));
    logoBox->Add(logoRow, 0, wxEXPAND);
    logoBox->Add(new wxStaticText(this, wxID_ANY, "Image Size (1000 x 100 pixels) BMP file only"), 0, wxTOP, 3);
    column->Add(logoBox, 0, wxEXPAND | wxALL, 6);

    auto* exportBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Auto Export");
    const char* exportNames[] = {"PDF", "Xml", "Excel"};
    for (int i = 0; i < 3; ++i) {
        // The ids count up from IDC_EXPORT_PDF, so index 1 is IDC_EXPORT_XML (1119) and index 2 is
        // IDC_EXPORT_EXCEL (1120), as in the enum.
        exports_[i] = new wxCheckBox(this, IDC_EXPORT_PDF + i, exportNames[i]);
        exportBox->Add(exports_[i], 0, wxALL, 3);
    }
    column->Add(exportBox, 0, wxEXPAND | wxALL, 6);

    auto* pagesRow = new wxBoxSizer(wxHORIZONTAL);
    pagesRow->Add(new wxStaticText(this, wxID_ANY, "Print Graph Pages:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    for (int i = 0; i < kPrintedGraphPages; ++i) {
        // The ids run IDC_PRINT_PAGE1 + i, from 1121 to 1126; each label is the 1-based page
        // number.
        pages_[i] = new wxCheckBox(this, IDC_PRINT_PAGE1 + i, wxString::Format("%d", i + 1));
        pagesRow->Add(pages_[i], 0, wxRIGHT, 4);
    }
    column->Add(pagesRow, 0, wxALL, 6);
    printInColor_ = new wxCheckBox(this, IDC_PRINT_IN_COLOR, "Print in Color");
    column->Add(printInColor_, 0, wxALL, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // wxID_OK is bound to OnOK below, which does not skip the event. wxID_CANCEL has no handler
    // here and is left to wxDialog's own handling.
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDC_SAVE, "Save"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(column);

    Bind(wxEVT_BUTTON, &CAppSetup::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CAppSetup::OnSave, this, IDC_SAVE);
    Bind(wxEVT_BUTTON, &CAppSetup::OnBrowse, this, IDC_BROWSE);

    // SetChoices runs last because it writes to every control, so all of them must exist by then.
    FillFontCombo();
    SetChoices(CurrentAppSetupChoices());
}

// The set drops any face the enumerator reports more than once, so each name is appended only
// once.
void CAppSetup::FillFontCombo() {
    std::set<wxString> listed;
    for (const wxString& face : wxFontEnumerator::GetFacenames()) {
        if (face.StartsWith("@") || !listed.insert(face).second) continue;  // vertical fonts
        font_->Append(face);
    }
}

// The int switches count as checked when they are nonzero; for example an export value of 2 shows
// as checked and comes back as 1 from GetChoices.
void CAppSetup::SetChoices(const AppSetupChoices& choices) {
    const std::uint32_t colours[5] = {choices.foreground, choices.background, choices.shot1, choices.shot2,
                                      choices.overlayBackground};
    for (int i = 0; i < 5; ++i) colours_[i]->SetColour(ToColour(colours[i]));
    font_->SetValue(Shown(choices.fontName));
    // ChangeValue, unlike SetValue, sends no text-change event.
    logo_->ChangeValue(Shown(choices.logoFile));
    const int exports[3] = {choices.exportPdf, choices.exportXml, choices.exportExcel};
    for (int i = 0; i < 3; ++i) exports_[i]->SetValue(exports[i] != 0);
    for (int i = 0; i < kPrintedGraphPages; ++i) pages_[i]->SetValue(choices.printGraphPage[i] != 0);
    printInColor_->SetValue(choices.printInColor != 0);
}

// Builds the choices fresh from the controls. The hidden fifth picker returns whatever SetChoices
// gave it.
AppSetupChoices CAppSetup::GetChoices() const {
    AppSetupChoices choices;
    choices.foreground = ToRgb(colours_[0]->GetColour());
    choices.background = ToRgb(colours_[1]->GetColour());
    choices.shot1 = ToRgb(colours_[2]->GetColour());
    choices.shot2 = ToRgb(colours_[3]->GetColour());
    choices.overlayBackground = ToRgb(colours_[4]->GetColour());
    choices.fontName = Stored(font_->GetValue());
    choices.logoFile = Stored(logo_->GetValue());
    choices.exportPdf = exports_[0]->GetValue();
    choices.exportXml = exports_[1]->GetValue();
    choices.exportExcel = exports_[2]->GetValue();
    for (int i = 0; i < kPrintedGraphPages; ++i) choices.printGraphPage[i] = pages_[i]->GetValue();
    choices.printInColor = printInColor_->GetValue();
    return choices;
}

// The values are read before EndModal, and ShowModal then returns wxID_OK. The choices are applied
// to the settings only after the modal loop has been told to end.
void CAppSetup::OnOK(wxCommandEvent&) {
    const AppSetupChoices choices = GetChoices();
    EndModal(wxID_OK);
    ApplyAppSetupOk(choices);
}

// Writes the profile without closing the dialog; a later OK still applies the values through
// ApplyAppSetupOk.
void CAppSetup::OnSave(wxCommandEvent&) { ApplyAppSetupSave(GetChoices()); }

// Uses a save-style chooser with overwrite confirmation off, so a file that does not exist yet can
// be named and an existing one picked without a question. A cancelled chooser returns no value and
// leaves the text as it was.
void CAppSetup::OnBrowse(wxCommandEvent&) {
    platform::FileChooserRequest request;
    request.title = "Report Logo";
    request.defaultExt = "bmp";
    request.wildcard = "Bitmap Files (*.bmp)|*.bmp";
    request.save = true;
    request.confirmOverwrite = false;
    if (auto chosen = platform::Ui().ChooseFile(request)) logo_->ChangeValue(Shown(*chosen));
}
