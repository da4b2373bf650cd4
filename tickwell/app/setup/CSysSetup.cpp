/*
 * Shows the System Setup dialog over g_systemConfig: the form is loaded from the record, and the
 * folders it holds at that moment are kept for OK. The serial devices found are listed into
 * devices_, and their position labels the port entries. ReadFields loads the record again and lays
 * the controls over it. Save and OK both refuse a folder that does not fit first. Save then stores
 * and writes SYSTEM.CNF, and OK closes the dialog and applies the form against the folders it
 * opened with.
 */
#include "tickwell/app/setup/CSysSetup.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "framework/link/hcPortList.h"
#include "platform/text/file_name_text.h"
#include "platform/uiservices/ui_services.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

constexpr char kSysSetupTitle[] = "Select System Settings";

wxString FromPath(const std::string& path) { return platform::PathToWx(path); }
std::string ToPath(const wxString& text) { return platform::PathFromWx(text); }

}  // namespace

CSysSetup::CSysSetup(wxWindow* parent) : wxDialog(parent, wxID_ANY, kSysSetupTitle) {
    // The opened folders are kept apart because Save stores new folders into g_systemConfig;
    // comparing OK's folders with the record after a Save would miss a change.
    const SysSetupForm form = LoadSysSetupForm(g_systemConfig);
    openedShotFolder_ = form.shotFolder;
    openedSetupFolder_ = form.setupFolder;

    // Filled before the entries are built: devices_[i] is the device shown beside entry i, and
    // ReadFields looks the chosen number up in the same vector.
    ListSerialPortChoices(devices_);
    port_ = new wxChoice(this, IDC_COM_PORT);
    for (const std::string& entry : PortChoiceEntries(devices_)) port_->Append(FromPath(entry));
    // A stored number past the list leaves no selection; ReadFields then keeps the stored number
    // instead.
    port_->SetSelection(form.comPort < kPortChoiceCount ? form.comPort : wxNOT_FOUND);
    cycles_ = new wxChoice(this, IDC_CYCLES);
    cycles_->Append("60");
    cycles_->Append("50");
    // The entry order matches the form: 0 is "60", 1 is "50".
    cycles_->SetSelection(form.cycles);
    usb_ = new wxCheckBox(this, IDC_ENABLE_USB, "Enable USB");
    usb_->SetValue(form.usbEnabled);
    plotVelocity_ = new wxCheckBox(this, IDC_PLOT_VELOCITY, "Plot Velocity Curve");
    plotVelocity_->SetValue(form.plotVelocity);
    printPlan_ = new wxCheckBox(this, IDC_PRINT_PLAN, "Print Test Plan");
    printPlan_->SetValue(form.printTestPlan);
    shotFolder_ = new wxTextCtrl(this, IDC_SHOT_PATH, FromPath(form.shotFolder), wxDefaultPosition, wxSize(360, -1));
    setupFolder_ = new wxTextCtrl(this, IDC_SETUP_PATH, FromPath(form.setupFolder), wxDefaultPosition, wxSize(360, -1));

    // Three columns: a label, the control, and a checkbox or Browse button; only the control
    // column grows.
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    grid->AddGrowableCol(1);
    auto label = [this](const char* text) { return new wxStaticText(this, wxID_ANY, text); };
    grid->Add(label("COM Port:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(port_, 1, wxEXPAND);
    grid->Add(usb_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(label("Cycles/Second:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(cycles_);
    grid->Add(plotVelocity_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(label("Shot Path:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(shotFolder_, 1, wxEXPAND);
    grid->Add(new wxButton(this, IDC_BROWSE_SHOTS, "Browse"));
    grid->Add(label("Setup Path:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(setupFolder_, 1, wxEXPAND);
    grid->Add(new wxButton(this, IDC_BROWSE_SETUP, "Browse"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_SAVE, "Save"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxALL, 8);
    column->Add(printPlan_, 0, wxLEFT | wxRIGHT, 8);
    column->Add(label("For Chronat-G2, always disable USB and select com port"), 0, wxALL, 8);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(column);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(shotFolder_, "Select Shot Folder"); }, IDC_BROWSE_SHOTS);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(setupFolder_, "Select Setup Folder"); }, IDC_BROWSE_SETUP);
    Bind(wxEVT_BUTTON, &CSysSetup::OnSave, this, IDC_SAVE);
    Bind(wxEVT_BUTTON, &CSysSetup::OnOK, this, wxID_OK);
}

SysSetupForm CSysSetup::ReadFields() const {
    SysSetupForm form = LoadSysSetupForm(g_systemConfig);
    if (port_->GetSelection() != wxNOT_FOUND) form.comPort = port_->GetSelection();
    // With two devices listed and COM3 chosen, shown is 2, past the vector, so portDevice is
    // empty.
    const auto shown = static_cast<std::size_t>(form.comPort);
    form.portDevice = shown < devices_.size() ? devices_[shown] : std::string();
    form.usbEnabled = usb_->GetValue();
    // Any selection other than 1, including none, maps to 0 ("60").
    form.cycles = cycles_->GetSelection() == 1 ? 1 : 0;
    form.plotVelocity = plotVelocity_->GetValue();
    form.shotFolder = ToPath(shotFolder_->GetValue());
    form.setupFolder = ToPath(setupFolder_->GetValue());
    form.printTestPlan = printPlan_->GetValue();
    return form;
}

void CSysSetup::OnBrowse(wxTextCtrl* field, const char* title) {
    std::string chosen;
    // ChangeValue sets the text without sending a text event; a cancelled pick leaves the field as
    // it was.
    if (SelectFolder(title, ToPath(field->GetValue()), chosen)) field->ChangeValue(FromPath(chosen));
}

bool CSysSetup::RefuseLongFolder(const SysSetupForm& form) {
    const std::string refusal = SysSetupFolderRefusal(form);
    if (refusal.empty()) return false;
    platform::Ui().MessageBox(kSysSetupTitle, refusal, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    (form.shotFolder.size() >= kConfigFolderSize ? shotFolder_ : setupFolder_)->SetFocus();
    return true;
}

void CSysSetup::OnSave(wxCommandEvent&) {
    const SysSetupForm form = ReadFields();
    // The dialog stays open after a Save, whether or not the file was written.
    if (!RefuseLongFolder(form)) SaveSysSetup(form);
}

void CSysSetup::OnOK(wxCommandEvent&) {
    const SysSetupForm form = ReadFields();
    if (RefuseLongFolder(form)) return;
    // ShowModal returns only after this handler finishes, so the form is applied before the caller
    // refreshes its view.
    EndModal(wxID_OK);
    ApplySysSetup(form, openedShotFolder_, openedSetupFolder_);
}
