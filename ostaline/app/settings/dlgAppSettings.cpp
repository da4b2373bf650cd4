/*
 * Builds the "Application Settings" dialog and moves an AppSettingsForm between the form and its
 * controls. Each control is created with a fixed id and found again by that id. Tables pair ids
 * with form member pointers, so the transfer methods fill or read whole groups in loops. The
 * constructor loads the form and builds empty controls; TransferDataToWindow fills them; OnOK
 * reads them back, checks the form and applies it. Colours are converted between the settings'
 * 0x00BBGGRR values and wxColour.
 */
#include "ostaline/app/settings/dlgAppSettings.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "framework/link/hcPortList.h"
#include "framework/link/hcSerialCom.h"
#include "framework/util/hcDialogs.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "platform/uiservices/ui_services.h"

namespace {

// The trailing "||" form of the filter is passed through ConvertFileFilter before the file chooser
// gets it.
constexpr char kAnyFileFilter[] = "All Files (*.*)|*.*||";

// The red channel is the low byte. For example, 0x0000FF gives red 255, green 0, blue 0, and
// 0xFFFFFF gives white.
wxColour ToColour(std::uint32_t colorref) {
    return wxColour(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
}

// This reverses ToColour: red goes into the low byte and blue into bits 16 to 23. Alpha is
// dropped.
std::uint32_t ToColorref(const wxColour& colour) {
    return static_cast<std::uint32_t>(colour.Red()) | static_cast<std::uint32_t>(colour.Green()) << 8 |
           static_cast<std::uint32_t>(colour.Blue()) << 16;
}

// The form holds its texts as UTF-8, so every text shown in a control is converted here.
wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text); }

// FindWindow searches the dialog's child windows by id. The static_cast assumes that id belongs to
// a control of type Control, as the constructor creates it.
template <typename Control>
Control* Find(wxWindow* dialog, int id) {
    return static_cast<Control*>(dialog->FindWindow(id));
}

// Check fields in the form are ints, set to 0 or 1 by TransferDataFromWindow and read back as true
// when non-zero.
struct CheckField {
    int id;
    int AppSettingsForm::*field;
};

// The checks that mirror a form field one to one (the print pages aside).
const std::vector<CheckField>& PlainChecks() {
    // A function-local static, built on first use and then shared by both transfer methods.
    static const std::vector<CheckField> checks{
        {dlgAppSettings::kExportPdfId, &AppSettingsForm::exportPdf},
        {dlgAppSettings::kExportXmlId, &AppSettingsForm::exportXml},
        {dlgAppSettings::kExportExcelId, &AppSettingsForm::exportExcel},
        {dlgAppSettings::kVelocityCurveId, &AppSettingsForm::displayVelocityCurve},
        {dlgAppSettings::kPrintInColorId, &AppSettingsForm::printInColor},
        {dlgAppSettings::kPrintTestPlanId, &AppSettingsForm::printTestPlan},
        {dlgAppSettings::kUsbId, &AppSettingsForm::usbEnabled},
        {dlgAppSettings::kAutoDetectId, &AppSettingsForm::autoDetect},
    };
    return checks;
}

struct TextField {
    int id;
    std::string AppSettingsForm::*field;
};

// The text edits whose content is copied to and from the form unchanged. The four path edits and
// the font size edit are all included.
const std::vector<TextField>& TextFields() {
    static const std::vector<TextField> texts{
        {dlgAppSettings::kTestFolderId, &AppSettingsForm::testFolder},
        {dlgAppSettings::kPlanFolderId, &AppSettingsForm::planFolder},
        {dlgAppSettings::kReportLogoId, &AppSettingsForm::reportLogo},
        {dlgAppSettings::kDefaultPlanId, &AppSettingsForm::defaultPlan},
        {dlgAppSettings::kFontSizeId, &AppSettingsForm::fontSize},
    };
    return texts;
}

struct ColourField {
    int id;
    std::uint32_t AppSettingsForm::*field;
};

// Each colour picker and the form field that holds its value.
const std::vector<ColourField>& ColourFields() {
    static const std::vector<ColourField> colours{
        {dlgAppSettings::kForegroundId, &AppSettingsForm::colorForeground},
        {dlgAppSettings::kBackgroundId, &AppSettingsForm::colorBackground},
        {dlgAppSettings::kOverlay1Id, &AppSettingsForm::colorOverlay1},
        {dlgAppSettings::kOverlay2Id, &AppSettingsForm::colorOverlay2},
    };
    return colours;
}

// The choice lists are built from UTF-8 strings, the same encoding the form uses.
wxArrayString Choices(const std::vector<std::string>& texts) {
    wxArrayString choices;
    for (const std::string& text : texts) choices.Add(FromUtf8(text));
    return choices;
}

// Overload for fixed constant tables of C strings, such as the line frequency and line type
// choices.
template <std::size_t N>
wxArrayString Choices(const std::array<const char*, N>& texts) {
    return Choices(std::vector<std::string>(texts.begin(), texts.end()));
}

}  // namespace

// The form is filled before any control exists. The controls are created empty and get their
// values only when TransferDataToWindow runs as the dialog opens.
dlgAppSettings::dlgAppSettings(wxWindow* parent, hcAppBase& app, OstaAppSettings& product)
    : wxDialog(parent, wxID_ANY, "Application Settings"), app_(app), product_(product) {
    form = LoadAppSettingsForm(app, product);

    // The controls are created with the dialog as parent, so the dialog owns and destroys them.
    // The sizers pass to the windows and sizers they are added to.
    auto label = [this](const char* text) { return new wxStaticText(this, wxID_ANY, text); };
    auto check = [this](int id, const char* text) { return new wxCheckBox(this, id, text); };

    // Folders and Settings: four path edits, each with its browse button.
    auto* folders = new wxStaticBoxSizer(wxVERTICAL, this, "Folders and Settings");
    // Three columns: label, edit and browse button. Only the edit column (index 1) grows with the
    // dialog.
    auto* paths = new wxFlexGridSizer(3, wxSize(6, 4));
    paths->AddGrowableCol(1);
    const std::pair<int, const char*> pathEdits[] = {{kTestFolderId, "Test Folder:"},
                                                     {kPlanFolderId, "Plan Folder:"},
                                                     {kReportLogoId, "Report Logo:"},
                                                     {kDefaultPlanId, "Default Test Plan:"}};
    for (const auto& [id, text] : pathEdits) {
        paths->Add(label(text), 0, wxALIGN_CENTER_VERTICAL);
        paths->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(360, -1)), 1, wxEXPAND);
        auto* browse = new wxButton(this, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        // The id is init-captured because a structured binding cannot be captured by a lambda
        // before C++20.
        browse->Bind(wxEVT_BUTTON, [this, id = id](wxCommandEvent&) { Browse(id); });
        paths->Add(browse);
    }
    folders->Add(paths, 0, wxEXPAND | wxALL, 4);

    // Report and Export, with the print and display switches.
    auto* report = new wxStaticBoxSizer(wxVERTICAL, this, "Report and Export");
    auto* exports = new wxBoxSizer(wxHORIZONTAL);
    exports->Add(check(kExportPdfId, "PDF"), 0, wxRIGHT, 12);
    exports->Add(check(kExportXmlId, "Xml"), 0, wxRIGHT, 12);
    exports->Add(check(kExportExcelId, "Excel"));
    report->Add(exports, 0, wxALL, 4);
    auto* pages = new wxBoxSizer(wxHORIZONTAL);
    pages->Add(label("Print Graph Pages:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // The page checks are labelled "1" to the page count. Their ids come from kPrintGraphPageIds
    // in page order.
    for (int page = 0; page < kPrintGraphPages; ++page) {
        pages->Add(check(kPrintGraphPageIds[page], std::to_string(page + 1).c_str()), 0, wxRIGHT, 6);
    }
    report->Add(pages, 0, wxALL, 4);
    report->Add(check(kVelocityCurveId, "Display Velocity Curve"), 0, wxALL, 4);
    report->Add(check(kPrintInColorId, "Print in Color"), 0, wxALL, 4);
    report->Add(check(kPrintTestPlanId, "Include Test Plan with Report"), 0, wxALL, 4);

    auto colourRow = [this, &label](wxSizer* box, int id, const char* text) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(label(text), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        // Black is only a starting value; TransferDataToWindow sets the stored colour.
        row->Add(new wxColourPickerCtrl(this, id, *wxBLACK));
        box->Add(row, 0, wxEXPAND | wxALL, 2);
    };
    auto* windowColours = new wxStaticBoxSizer(wxVERTICAL, this, "Window Colors");
    colourRow(windowColours, kForegroundId, "Foreground:");
    colourRow(windowColours, kBackgroundId, "Background:");
    auto* overlayColours = new wxStaticBoxSizer(wxVERTICAL, this, "Overlay Shots");
    colourRow(overlayColours, kOverlay1Id, "Shot #1:");
    colourRow(overlayColours, kOverlay2Id, "Shot #2:");

    auto* comms = new wxStaticBoxSizer(wxVERTICAL, this, "Communications");
    comms->Add(check(kUsbId, "Use USB Port"), 0, wxALL, 4);
    // The COM port choice lists the entries PortChoiceEntries makes from the serial devices found
    // now. form.comPort is an index into this list, so the list has to match the one the stored
    // index refers to.
    std::vector<std::string> serialDevices;
    CSerialCom::ListComPorts(serialDevices);
    auto* comRow = new wxBoxSizer(wxHORIZONTAL);
    comRow->Add(label("COM Port:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    comRow->Add(new wxChoice(this, kComPortId, wxDefaultPosition, wxDefaultSize,
                             Choices(PortChoiceEntries(serialDevices))), 1);
    comms->Add(comRow, 0, wxEXPAND | wxALL, 4);
    comms->Add(check(kAutoDetectId, "Auto Detect Device"), 0, wxALL, 4);

    auto* graph = new wxFlexGridSizer(2, wxSize(6, 4));
    graph->Add(label("Cycles/Second:"), 0, wxALIGN_CENTER_VERTICAL);
    graph->Add(new wxChoice(this, kLineFrequencyId, wxDefaultPosition, wxDefaultSize, Choices(kLineFrequencyChoices)));
    graph->Add(label("Graph Font Size (0.5 to 2.0):"), 0, wxALIGN_CENTER_VERTICAL);
    // The font size is free text. It is only checked when OK is pressed, by CheckAppSettingsForm.
    graph->Add(new wxTextCtrl(this, kFontSizeId));
    graph->Add(label("Line Type:"), 0, wxALIGN_CENTER_VERTICAL);
    graph->Add(new wxChoice(this, kLineTypeId, wxDefaultPosition, wxDefaultSize, Choices(kLineTypeChoices)));

    auto* note = new wxBoxSizer(wxHORIZONTAL);
    note->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)),
              0, wxRIGHT, 8);
    note->Add(label("For Chronat-G2, KR3100/5100-G3 always disable USB and select COM port"), 0,
              wxALIGN_CENTER_VERTICAL);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(report, 0, wxEXPAND | wxBOTTOM, 6);
    left->Add(graph, 0, wxALL, 4);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(windowColours, 0, wxEXPAND | wxBOTTOM, 6);
    right->Add(overlayColours, 0, wxEXPAND | wxBOTTOM, 6);
    right->Add(comms, 0, wxEXPAND);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, wxEXPAND | wxRIGHT, 8);
    columns->Add(right, 1, wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(folders, 0, wxEXPAND | wxALL, 8);
    top->Add(columns, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(note, 0, wxALL, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    // The dialog is sized to fit everything added above.
    SetSizerAndFit(top);

    // This handler takes the OK button's event without skipping it. The dialog therefore closes
    // only when OnOK calls EndModal.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

// ChangeValue is used so that filling the edits raises no text-change events. A comPort or
// lineType of -1 leaves the choice with no selection. The frequency is matched case-sensitively,
// and an empty one selects nothing. The base call runs any validators.
bool dlgAppSettings::TransferDataToWindow() {
    for (const TextField& text : TextFields()) Find<wxTextCtrl>(this, text.id)->ChangeValue(FromUtf8(form.*text.field));
    for (const ColourField& colour : ColourFields()) {
        Find<wxColourPickerCtrl>(this, colour.id)->SetColour(ToColour(form.*colour.field));
    }
    for (const CheckField& check : PlainChecks()) Find<wxCheckBox>(this, check.id)->SetValue(form.*check.field != 0);
    for (int page = 0; page < kPrintGraphPages; ++page) {
        Find<wxCheckBox>(this, kPrintGraphPageIds[page])->SetValue(form.printGraphPage[page] != 0);
    }
    Find<wxChoice>(this, kComPortId)->SetSelection(form.comPort);
    auto* frequency = Find<wxChoice>(this, kLineFrequencyId);
    frequency->SetSelection(form.lineFrequency.empty() ? wxNOT_FOUND : frequency->FindString(form.lineFrequency, true));
    Find<wxChoice>(this, kLineTypeId)->SetSelection(form.lineType);
    return wxDialog::TransferDataToWindow();
}

// A choice with nothing selected reads as wxNOT_FOUND (-1), or as an empty string for the
// frequency. ApplyAppSettingsForm leaves the stored value unchanged in both cases.
bool dlgAppSettings::TransferDataFromWindow() {
    for (const TextField& text : TextFields()) form.*text.field = Find<wxTextCtrl>(this, text.id)->GetValue().utf8_string();
    for (const ColourField& colour : ColourFields()) {
        form.*colour.field = ToColorref(Find<wxColourPickerCtrl>(this, colour.id)->GetColour());
    }
    for (const CheckField& check : PlainChecks()) form.*check.field = Find<wxCheckBox>(this, check.id)->GetValue() ? 1 : 0;
    for (int page = 0; page < kPrintGraphPages; ++page) {
        form.printGraphPage[page] = Find<wxCheckBox>(this, kPrintGraphPageIds[page])->GetValue() ? 1 : 0;
    }
    form.comPort = Find<wxChoice>(this, kComPortId)->GetSelection();
    form.lineFrequency = Find<wxChoice>(this, kLineFrequencyId)->GetStringSelection().utf8_string();
    form.lineType = Find<wxChoice>(this, kLineTypeId)->GetSelection();
    return wxDialog::TransferDataFromWindow();
}

// The order matters: validators first, then controls into the form, then the form check, then
// apply. A refused form shows the warning, puts focus on the font size edit (the only field that
// is checked) and leaves the dialog open with the entries kept.
void dlgAppSettings::OnOK() {
    if (!Validate() || !TransferDataFromWindow()) return;
    if (const std::optional<std::string> refusal = CheckAppSettingsForm(form)) {
        ShowWarning("%s", refusal->c_str());
        Find<wxTextCtrl>(this, kFontSizeId)->SetFocus();
        return;
    }
    ApplyAppSettingsForm(form, app_, product_);
    EndModal(wxID_OK);
}

// Cancelling either chooser returns early and leaves the edit's text as it was.
void dlgAppSettings::Browse(int editId) {
    auto* edit = Find<wxTextCtrl>(this, editId);
    const std::string current = edit->GetValue().utf8_string();
    std::string chosen;
    if (editId == kTestFolderId || editId == kPlanFolderId) {
        if (!BrowseForFolder(current, chosen)) return;
    } else {
        platform::FileChooserRequest request;
        request.title = "Open";
        request.fileName = GetFileNameOfPath(current);
        // A start folder is passed only when the file name taken from the text differs from the
        // whole text, meaning the text has a folder part.
        if (request.fileName != current) request.folder = GetFolderOfPath(current);
        request.wildcard = ConvertFileFilter(kAnyFileFilter);
        std::optional<std::string> file = platform::Ui().ChooseFile(request);
        if (!file) return;
        chosen = *file;
    }
    // ChangeValue replaces the text without raising a text-change event.
    edit->ChangeValue(FromUtf8(chosen));
}
