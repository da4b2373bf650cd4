/*
 * A modal dialog that collects the settings of one breaker timing shot, runs it through
 * dlgArmBreaker and leaves the written file's path in shotPath. The constructor builds every
 * control with fixed ids and binds the handlers; OnInitDialog fills both history boxes, loads the
 * saved profile into choices and shows it. ReadChoices and ShowChoices copy between the controls
 * and choices, and UpdateShotTypeControls does both around the enabling rules. RunShot checks
 * prefix, delays, plan and folder before it touches the device, then arms and downloads. Closing
 * by EndModal saves the histories and the profile once per showing.
 */
#include "ostaline/app/breakerrun/dlgTimeBreaker.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

#include <initializer_list>
#include <memory>

#include "framework/app/hcAppBase.h"
#include "framework/controls/CHistoryComboWx.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "ostaline/app/breakerrun/dlgArmBreaker.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/text/cp1252.h"

namespace {

// Given to the plan history as its file filter, as description|pattern pairs.
constexpr char kPlanFileFilter[] = "Test Plans (*.set)|*.set|All Files (*.*)|*.*||";
// These counts must match the number of texts passed to RadioGroup below, since CheckedRadio and
// the shot type Bind range scan exactly this many consecutive ids.
constexpr int kShotTypeCount = 6;
constexpr int kWindowCount = 3;
constexpr int kTriggerCount = 2;
constexpr int kResistorCount = 4;

// A group box of radio buttons with consecutive ids from firstId.
wxStaticBoxSizer* RadioGroup(wxWindow* parent, const char* title, int firstId,
                             std::initializer_list<const char*> texts) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, title);
    int id = firstId;
    for (const char* text : texts) {
        // Only the first button carries wxRB_GROUP, so each box starts its own mutually exclusive
        // group.
        const long style = id == firstId ? wxRB_GROUP : 0;
        // id++ gives consecutive ids: firstId 4150 with six texts yields 4150 to 4155, and a
        // text's position in the list is the index stored in choices.
        box->Add(new wxRadioButton(box->GetStaticBox(), id++, text, wxDefaultPosition, wxDefaultSize, style), 0,
                 wxALL, 3);
    }
    return box;
}

}  // namespace

dlgTimeBreaker::dlgTimeBreaker(wxWindow* parent, ostaDevice& device, const ostaGlobals& defaultRecord)
    : wxDialog(parent, wxID_ANY, "Time Breaker"),
      device_(device),
      defaultRecord_(defaultRecord),
      record_(std::make_unique<ostaGlobals>()) {
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* planBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Test Plan");
    // Created empty; InitHistoryCombo fills it from the saved history when the dialog is
    // initialised.
    planBox->Add(new wxComboBox(planBox->GetStaticBox(), kPlanComboId, wxString(), wxDefaultPosition,
                                wxDefaultSize, 0, nullptr, wxCB_DROPDOWN),
                 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    planBox->Add(new wxBitmapButton(planBox->GetStaticBox(), kPlanBrowseId,
                                    wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_BUTTON, wxSize(16, 16))),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    top->Add(planBox, 0, wxEXPAND | wxALL, 6);

    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    groups->Add(RadioGroup(this, "Shot Type", kShotTypeFirstId,
                           {"Open", "Close", "Open - Close", "Close - Open", "Open - Close - Open",
                            "Static Resistance"}),
                0, wxALL, 4);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(RadioGroup(this, "Timing Window", kWindowFirstId, {"1 Second", "10 Second", "20 Second"}), 0,
                wxEXPAND | wxBOTTOM, 4);
    middle->Add(RadioGroup(this, "Trigger", kTriggerFirstId, {"Internal", "External"}), 0, wxEXPAND);
    groups->Add(middle, 0, wxALL, 4);
    groups->Add(RadioGroup(this, "Insertion Resistor", kResistorFirstId,
                           {"None", "< 1000 ohms", "1000 - 2000 ohms", "> 2000 ohms"}),
                0, wxALL, 4);
    top->Add(groups, 0, wxLEFT | wxRIGHT, 2);

    auto* delays = new wxFlexGridSizer(4, 4, 6);
    // Adds one row of label, edit, spin and range text; the edit's validator is bound to the
    // member behind value, so TransferFromWindow writes the typed number there and
    // TransferToWindow shows it.
    auto addDelay = [&](const char* label, int editId, int spinId, int rangeId, std::uint16_t* value) {
        delays->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        wxIntegerValidator<std::uint16_t> validator(value);
        delays->Add(new wxTextCtrl(this, editId, wxString(), wxDefaultPosition, wxSize(70, -1), 0, validator), 0,
                    wxALIGN_CENTER_VERTICAL);
        auto* spin = new wxSpinButton(this, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        delays->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
        // Left blank here; UpdateShotTypeControls writes the allowed range into it.
        delays->Add(new wxStaticText(this, rangeId, wxString(), wxDefaultPosition, wxSize(110, -1)), 0,
                    wxALIGN_CENTER_VERTICAL);
        return spin;
    };
    openCloseSpin_ = addDelay("Opening-Closing Delay", kOpenCloseDelayId, kOpenCloseSpinId, kOpenCloseRangeId,
                              &openCloseDelay_);
    closeOpenSpin_ = addDelay("Closing-Opening Delay", kCloseOpenDelayId, kCloseOpenSpinId, kCloseOpenRangeId,
                              &closeOpenDelay_);
    top->Add(delays, 0, wxALL, 8);

    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    modeRow->Add(new wxStaticText(this, wxID_ANY, "Closing-Opening Mode"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    const wxString modes[] = {"Contact #1 Closed", "No Delay", " Delay between Close to Open"};
    // The selected index is stored as choices.closeOpenMode, so kContact1Closed is the index of
    // the first entry.
    modeRow->Add(new wxChoice(this, kCloseOpenModeId, wxDefaultPosition, wxDefaultSize, 3, modes));
    top->Add(modeRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(new wxCheckBox(this, kDynamicResistanceId, "Dynamic Resistance"), 0, wxRIGHT, 12);
    options->Add(new wxCheckBox(this, kLiveContactId, "Live Contact"));
    top->Add(options, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

    // The ids given here are the ones InitHistoryCombo later binds to folderHistory.
    top->Add(CreateFolderHistoryBox(this, kFolderComboId, kFolderBrowseId), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* name = new wxBoxSizer(wxHORIZONTAL);
    name->Add(new wxStaticText(this, wxID_ANY, "File Prefix:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    name->Add(new wxTextCtrl(this, kFilePrefixId), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    name->Add(new wxCheckBox(this, kAddDateId, "Add Date"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    name->Add(new wxCheckBox(this, kMakeUniqueId, "Add '001' to ensure uniqueness"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(name, 0, wxEXPAND | wxALL, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kResendId, "Resend Shot"));
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "Run"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    Centre();

    Bind(wxEVT_INIT_DIALOG, &dlgTimeBreaker::OnInitDialog, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowsePlan(); }, kPlanBrowseId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseFolder(); }, kFolderBrowseId);
    // This handler replaces wxDialog's own OK handling, so Run ends the dialog only through OnRun
    // when RunShot succeeds.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRun(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ResendShot(); }, kResendId);
    // One handler covers the whole id range of the six shot type radios.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateShotTypeControls(); }, kShotTypeFirstId,
         kShotTypeFirstId + kShotTypeCount - 1);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateShotTypeControls(); }, kLiveContactId);
    Bind(wxEVT_SPIN, &dlgTimeBreaker::OnSpin, this, kOpenCloseSpinId);
    Bind(wxEVT_SPIN, &dlgTimeBreaker::OnSpin, this, kCloseOpenSpinId);
}

dlgTimeBreaker::~dlgTimeBreaker() = default;

void dlgTimeBreaker::OnInitDialog(wxInitDialogEvent&) {
    // Reset on every showing so SaveOnClose saves once more when this showing ends.
    closed_ = false;
    planHistory.defaultEntry = hcGetApp().TestPlanDefault;
    planHistory.fileFilter = kPlanFileFilter;
    InitHistoryCombo(planHistory, this, kTimeBreakerPlanHistoryKey, kPlanComboId, kPlanBrowseId, 0);
    folderHistory.defaultEntry = hcGetApp().TestFolder;
    InitHistoryCombo(folderHistory, this, kTimeBreakerFolderHistoryKey, kFolderComboId, kFolderBrowseId, 1);

    choices.closeOpenMode = kContact1Closed;
    LoadTimeBreakerProfile(choices);
    ShowChoices();
    // Runs after ShowChoices so the enabled state and delay ranges match the loaded profile.
    UpdateShotTypeControls();
    // The spins start at their lower limit, and show it in their edits.
    for (wxSpinButton* spin : {openCloseSpin_, closeOpenSpin_}) spin->SetValue(kMinDelayMs);
    // The edits are filled from these members through their validators, not from the spins, so
    // both start at kMinDelayMs.
    openCloseDelay_ = closeOpenDelay_ = kMinDelayMs;
    FindWindow(kOpenCloseDelayId)->GetValidator()->TransferToWindow();
    FindWindow(kCloseOpenDelayId)->GetValidator()->TransferToWindow();
}

namespace {

// Returns the index of the first checked radio in the group, or fallback when none is checked, so
// an unreadable group keeps the previous choice.
int CheckedRadio(wxWindow* dialog, int firstId, int count, int fallback) {
    for (int i = 0; i < count; ++i) {
        auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(firstId + i));
        if (radio && radio->GetValue()) return i;
    }
    return fallback;
}

void CheckRadio(wxWindow* dialog, int firstId, int index) {
    // An index with no radio behind it is ignored and leaves the group unchanged.
    if (auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(firstId + index))) radio->SetValue(true);
}

bool IsChecked(wxWindow* dialog, int id) { return wxStaticCast(dialog->FindWindow(id), wxCheckBox)->GetValue(); }
void SetChecked(wxWindow* dialog, int id, bool on) { wxStaticCast(dialog->FindWindow(id), wxCheckBox)->SetValue(on); }
void EnableControl(wxWindow* dialog, int id, bool on) { dialog->FindWindow(id)->Enable(on); }

}  // namespace

void dlgTimeBreaker::ReadChoices() {
    choices.shotType = CheckedRadio(this, kShotTypeFirstId, kShotTypeCount, choices.shotType);
    choices.timingWindow = CheckedRadio(this, kWindowFirstId, kWindowCount, choices.timingWindow);
    choices.trigger = CheckedRadio(this, kTriggerFirstId, kTriggerCount, choices.trigger);
    choices.insertionResistor = CheckedRadio(this, kResistorFirstId, kResistorCount, choices.insertionResistor);
    // wxNOT_FOUND means no selection; the previous mode is kept then.
    const int mode = wxStaticCast(FindWindow(kCloseOpenModeId), wxChoice)->GetSelection();
    if (mode != wxNOT_FOUND) choices.closeOpenMode = mode;
    choices.dynamicResistance = IsChecked(this, kDynamicResistanceId);
    choices.liveContact = IsChecked(this, kLiveContactId);
    choices.addDate = IsChecked(this, kAddDateId);
    choices.makeUnique = IsChecked(this, kMakeUniqueId);
    choices.filePrefix = wxStaticCast(FindWindow(kFilePrefixId), wxTextCtrl)->GetValue().utf8_string();
}

void dlgTimeBreaker::ShowChoices() {
    CheckRadio(this, kShotTypeFirstId, choices.shotType);
    CheckRadio(this, kWindowFirstId, choices.timingWindow);
    CheckRadio(this, kTriggerFirstId, choices.trigger);
    CheckRadio(this, kResistorFirstId, choices.insertionResistor);
    wxStaticCast(FindWindow(kCloseOpenModeId), wxChoice)->SetSelection(choices.closeOpenMode);
    SetChecked(this, kDynamicResistanceId, choices.dynamicResistance);
    SetChecked(this, kLiveContactId, choices.liveContact);
    SetChecked(this, kAddDateId, choices.addDate);
    SetChecked(this, kMakeUniqueId, choices.makeUnique);
    // ChangeValue sets the text without sending a text-changed event.
    wxStaticCast(FindWindow(kFilePrefixId), wxTextCtrl)->ChangeValue(wxString::FromUTF8(choices.filePrefix));
}

// Stops at the first edit that fails to validate or transfer; choices takes the two delays only
// when both succeed, so a refused value never reaches choices.
bool dlgTimeBreaker::ReadDelays() {
    for (int id : {kOpenCloseDelayId, kCloseOpenDelayId}) {
        wxValidator* validator = FindWindow(id)->GetValidator();
        if (!validator->Validate(this) || !validator->TransferFromWindow()) return false;
    }
    choices.openCloseDelay = openCloseDelay_;
    choices.closeOpenDelay = closeOpenDelay_;
    return true;
}

void dlgTimeBreaker::UpdateShotTypeControls() {
    // Reading first makes the click that triggered this call part of the choices the rules are
    // applied to.
    ReadChoices();
    const ShotTypeControls controls = ::UpdateShotTypeControls(choices);
    const bool unlocked = !controls.liveContactLocks;
    EnableControl(this, kDynamicResistanceId, unlocked);
    for (int i = 0; i < kResistorCount; ++i) EnableControl(this, kResistorFirstId + i, unlocked);
    // With live contact locking, only the timing windows and shot types not listed here stay
    // enabled.
    EnableControl(this, kWindowFirstId + kWindow10s, unlocked);
    EnableControl(this, kWindowFirstId + kWindow20s, unlocked);
    for (int type : {kShotOpenClose, kShotCloseOpen, kShotOpenCloseOpen, kShotStaticResistance})
        EnableControl(this, kShotTypeFirstId + type, unlocked);
    for (int i = 0; i < kTriggerCount; ++i) EnableControl(this, kTriggerFirstId + i, unlocked);

    EnableControl(this, kCloseOpenModeId, controls.closeOpenModeEnabled);
    EnableControl(this, kOpenCloseDelayId, controls.openCloseDelayEnabled);
    openCloseSpin_->Enable(controls.openCloseDelayEnabled);
    EnableControl(this, kCloseOpenDelayId, controls.closeOpenDelayEnabled);
    closeOpenSpin_->Enable(controls.closeOpenDelayEnabled);

    FindWindow(kOpenCloseRangeId)->SetLabel(DelayRangeLabel(controls.openCloseDelayEnabled, controls.openCloseDelayMax));
    FindWindow(kCloseOpenRangeId)->SetLabel(DelayRangeLabel(controls.closeOpenDelayEnabled, controls.closeOpenDelayMax));
    // The spins' upper limits follow the same maxima that the range labels show.
    openCloseSpin_->SetRange(kMinDelayMs, controls.openCloseDelayMax);
    closeOpenSpin_->SetRange(kMinDelayMs, controls.closeOpenDelayMax);
    // Puts choices back into the controls so they show the state as it stands after the update.
    ShowChoices();
}

void dlgTimeBreaker::OnSpin(wxSpinEvent& event) {
    // Only the two delay spins are bound here, so any id other than the open-close spin means the
    // close-open edit.
    const int editId = event.GetId() == kOpenCloseSpinId ? kOpenCloseDelayId : kCloseOpenDelayId;
    // Only the edit text changes; the delay member is updated later by ReadDelays through the
    // validator.
    wxStaticCast(FindWindow(editId), wxTextCtrl)->ChangeValue(wxString::Format("%d", event.GetPosition()));
}

void dlgTimeBreaker::OnBrowsePlan() {
    ostaOpenPlan browser(this);
    // A cancelled browse leaves the plan history unchanged.
    if (browser.ShowModal() == wxID_OK) planHistory.Add(browser.chosenPath);
}

void dlgTimeBreaker::OnBrowseFolder() { folderHistory.Browse(); }

void dlgTimeBreaker::OnRun() {
    // A failed run leaves the dialog open for another try.
    if (RunShot()) EndModal(wxID_OK);
}

bool dlgTimeBreaker::AcceptFilePrefix() {
    if (IsFileNamePrefix(choices.filePrefix)) return true;
    ShowWarning("%s", kFileNamePrefixRefused);
    FindWindow(kFilePrefixId)->SetFocus();
    return false;
}

bool dlgTimeBreaker::ReadChosenPlan(TestPlanRecord& plan) {
    const std::string chosen = planHistory.GetSelected();
    // An empty box or the default entry takes a copy of the application's current plan, not a
    // file.
    if (chosen.empty() || chosen == planHistory.defaultEntry) {
        plan = defaultRecord_.plan;
        return true;
    }
    auto record = std::make_unique<ostaGlobals>();  // a whole record: too large for the stack
    // A chosen plan that fails to load stops the run before anything is sent to the device.
    if (!record->LoadPlan(chosen)) {
        // A run against another plan's limits would give verdicts the user did not ask for.
        ShowWarning("Unable to load the test plan %s", platform::NameForDisplay(chosen).c_str());
        FindWindow(kPlanComboId)->SetFocus();
        return false;
    }
    plan = record->plan;
    return true;
}

// Cheap checks on the dialog come first, then the folder, then the device link, and the shot path
// is confirmed last, so a refusal at any step returns 0 with nothing sent and nothing written.
int dlgTimeBreaker::RunShot() {
    ReadChoices();
    TestPlanRecord plan{};
    if (!AcceptFilePrefix() || !ReadDelays() || !ReadChosenPlan(plan)) return 0;
    const std::string folder = folderHistory.GetSelected();
    if (!AcceptShotFolder(folder)) return 0;
    const OperateBlock block = BuildOperateBlock(choices);
    if (!device_.EnsureConnected(1)) return 0;
    // An empty path means the user declined the confirmation; block[2] is the shot type that goes
    // into the file name.
    const std::string path = ConfirmShotPath(ShotFilePath(folder, choices, block[2], Today()));
    if (path.empty()) return 0;
    // The same heap record is refilled for every run; the arming dialog works on it by reference.
    PrepareRunRecord(*record_, plan, block, path);
    dlgArmBreaker arm(this, *record_, device_);
    if (arm.ShowModal() != wxID_OK) return 0;
    // shotPath changes only after the arming dialog closes with OK, so a cancelled or failed arm
    // keeps the previous value.
    shotPath = path;
    return 1;
}

void dlgTimeBreaker::ResendShot() {
    ReadChoices();
    TestPlanRecord plan{};
    if (!AcceptFilePrefix() || !ReadChosenPlan(plan)) return;
    // The dialog is disabled while the resend runs and re-enabled before the result is checked,
    // whether it succeeded or not.
    Disable();
    std::string path;
    const int sent = ::ResendShot(device_, plan, folderHistory.GetSelected(), choices, Today(), path);
    Enable();
    if (!sent) return;
    shotPath = path;
    EndModal(wxID_OK);
}

// Every close that goes through EndModal, Run, Resend or Cancel alike, saves first.
void dlgTimeBreaker::EndModal(int returnCode) {
    SaveOnClose();
    wxDialog::EndModal(returnCode);
}

void dlgTimeBreaker::SaveOnClose() {
    // The guard makes saving happen once per showing even when EndModal is called again.
    if (closed_) return;
    closed_ = true;
    // Reading the controls again saves what they show at close; the delays are not re-read here.
    ReadChoices();
    planHistory.Save();
    folderHistory.Save();
    SaveTimeBreakerProfile(choices);
}
