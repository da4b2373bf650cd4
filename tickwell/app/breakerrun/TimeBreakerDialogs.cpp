/*
 * Builds the wxWidgets windows of a breaker operation and runs them for WxBreakerDialogs. Each Run
 * method makes its dialog on the stack, shows it modally and, only on OK, copies the dialog's
 * public result field into the caller's argument; on Cancel the argument is left untouched. The
 * value checks live in TimeBreakerRun and are called from the OK handlers, and a refused value
 * leaves the dialog open. CArmDlg counts down on a one-second wxTimer and on the fifth tick runs
 * OperateBreaker with itself as the ArmView, so the timer's status lines replace its labels.
 */
#include "tickwell/app/breakerrun/TimeBreakerDialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "tickwell/records/record/twGlobals.h"

namespace {

// One column of radio buttons; the selection index is the label's position in the list, which is
// what the BreakerOptions and CloseOpenChoice enums count.
wxRadioBox* Radio(wxWindow* parent, const char* title, std::initializer_list<const char*> labels) {
    wxArrayString choices;
    for (const char* label : labels) choices.Add(label);
    return new wxRadioBox(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, choices, 1, wxRA_SPECIFY_COLS);
}

// The buttons carry wxID_OK and wxID_CANCEL. A dialog that binds no Cancel handler, such as
// CCloseOpenDlg or CDelayDlg, is ended by wxDialog's own Cancel handling with wxID_CANCEL.
wxSizer* OkCancel(wxWindow* parent) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(parent, wxID_OK, "Ok"), 0, wxRIGHT, 6);
    row->Add(new wxButton(parent, wxID_CANCEL, "Cancel"));
    return row;
}

}  // namespace

CShotDlg::CShotDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Time Breaker") {
    type_ = Radio(this, "Type", {"Open", "Close", "Open-Close", "Close-Open", "Open-Close-Open", "Static Resistance"});
    resistor_ = Radio(this, "Insertion Resistor", {"None", "< 1000 ohms", "1000-2000 ohms", "> 2000 ohms", "20-200 ohms"});
    // The fifth choice stays hidden and disabled.
    resistor_->Show(BreakerOptions::k20To200, false);
    resistor_->Enable(BreakerOptions::k20To200, false);
    dynamic_ = new wxCheckBox(this, wxID_ANY, "Dynamic Resistance");
    window_ = Radio(this, "Timing Window", {"1 Second", "10 Second", "20 Second"});
    trigger_ = Radio(this, "Trigger Type", {"Internal", "External"});

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(type_, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(dynamic_);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(resistor_, 0, wxEXPAND | wxBOTTOM, 8);
    right->Add(window_, 0, wxEXPAND | wxBOTTOM, 8);
    right->Add(trigger_, 0, wxEXPAND);
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    groups->Add(left, 0, wxRIGHT, 12);
    groups->Add(right);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_RESEND, "Resend Data"));
    buttons->AddStretchSpacer();
    buttons->Add(OkCancel(this));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(groups, 0, wxALL, 10);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(column);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Take();
        EndModal(wxID_OK);
    }, wxID_OK);
    // Resend Data also ends with wxID_OK, so RunShotDialog succeeds either way and TimeBreaker
    // tells the two apart only by resend.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Take();
        resend = true;
        EndModal(wxID_OK);
    }, IDC_RESEND);
    // g_abort stays 1 after this Cancel; TimeBreaker clears it only on the paths that go on to a
    // download.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        g_abort = 1;
        EndModal(wxID_CANCEL);
    }, wxID_CANCEL);
}

// Each control's selection index goes straight into options. AcceptBreakerOptions then turns the
// hidden fifth resistor choice into the second and sets or clears g_forceRateFlags.
void CShotDlg::Take() {
    options.type = type_->GetSelection();
    options.resistor = resistor_->GetSelection();
    options.dynamicResistance = dynamic_->GetValue();
    options.window = window_->GetSelection();
    options.trigger = trigger_->GetSelection();
    AcceptBreakerOptions(options);
}

CCloseOpenDlg::CCloseOpenDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Close-Open") {
    mode_ = Radio(this, "", {"Contact #1 Closed", "No Delay", "Delay between Close to Open in mS"});
    // The spin box allows 0 to 9999; the 10 to 999 rule for the third choice is kept only by
    // AcceptCloseOpenChoice on OK.
    delay_ = new wxSpinCtrl(this, wxID_ANY, "50", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 9999, 50);
    auto* delayRow = new wxBoxSizer(wxHORIZONTAL);
    delayRow->Add(new wxStaticText(this, wxID_ANY, "Delay (mS)"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    delayRow->Add(delay_, 0, wxRIGHT, 6);
    delayRow->Add(new wxStaticText(this, wxID_ANY, "(10-500) mS"), 0, wxALIGN_CENTER_VERTICAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(mode_, 0, wxEXPAND | wxALL, 10);
    column->Add(delayRow, 0, wxLEFT | wxRIGHT, 10);
    column->Add(OkCancel(this), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(column);
    // The choice is stored before the check, so it holds the last entry even while the dialog
    // stays open after a refusal whose error box is already shown.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        choice.mode = mode_->GetSelection();
        choice.delay = delay_->GetValue();
        if (AcceptCloseOpenChoice(choice)) EndModal(wxID_OK);
    }, wxID_OK);
}

CDelayDlg::CDelayDlg(wxWindow* parent, const std::string& caption, const std::string& label, const std::string& range,
                     int minimum, int maximum)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption)) {
    // The spin box always starts at 50; the value passed to RunDelayDialog is only written, on OK.
    delay_ = new wxSpinCtrl(this, wxID_ANY, "50", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 9999, 50);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(delay_, 0, wxRIGHT, 6);
    row->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(range)), 0, wxALIGN_CENTER_VERTICAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxALL, 10);
    column->Add(OkCancel(this), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(column);
    // The bounds are captured by value because the constructor's parameters are gone when OK is
    // pressed. Example: the 1 second Open-Close range is 10 to 500, so 501 shows "Enter a value
    // between 10 and 500" and the dialog stays open.
    Bind(wxEVT_BUTTON, [this, minimum, maximum](wxCommandEvent&) {
        value = delay_->GetValue();
        if (AcceptDelay(value, minimum, maximum)) EndModal(wxID_OK);
    }, wxID_OK);
}

CArmDlg::CArmDlg(wxWindow* parent, const BreakerOperation& operation)
    : wxDialog(parent, wxID_ANY, "Time Breaker"), operation_(operation), timer_(this) {
    message_ = new wxStaticText(this, wxID_ANY, ArmCountdown::kHoldMessage, wxDefaultPosition, wxSize(300, 60),
                                wxALIGN_CENTRE_HORIZONTAL);
    countdownText_ = new wxStaticText(this, wxID_ANY, ArmCountdown::kStartText, wxDefaultPosition, wxSize(300, -1),
                                      wxALIGN_CENTRE_HORIZONTAL);
    cancel_ = new wxButton(this, wxID_CANCEL, "Cancel");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(message_, 0, wxEXPAND | wxALL, 12);
    column->Add(countdownText_, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
    column->Add(cancel_, 0, wxALIGN_CENTER | wxALL, 12);
    SetSizerAndFit(column);
    Bind(wxEVT_TIMER, &CArmDlg::OnTick, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Once the breaker is operated the dialog ends with the operation: the
        // close box or Esc must not end it while the shot is on its way.
        if (!cancel_->IsEnabled()) return;
        timer_.Stop();
        EndModal(wxID_CANCEL);
    }, wxID_CANCEL);
    timer_.Start(1000);
    wxBell();
}

void CArmDlg::OnTick(wxTimerEvent&) {
    wxBell();
    std::string text;
    // Ticks one to four show "4 sec" down to "1 sec" under the starting "5 sec". The fifth tick
    // returns true and operates the breaker.
    if (!countdown_.Tick(text)) {
        ShowCountdown(text);
        return;
    }
    // The timer stops before the blocking operation. At zero Tick keeps returning true, so a tick
    // let through while OperateBreaker waits would start the operation again.
    timer_.Stop();
    ShowMessage(ArmCountdown::kOperatingMessage);
    ShowCountdown("");
    // With Cancel disabled, the Cancel handler ignores the close box and Esc until OperateBreaker
    // returns.
    cancel_->Disable();
    // Only a 1, meaning the shot's first frame began, ends with OK; a 0 makes RunArmDialog false
    // and no download follows.
    EndModal(OperateBreaker(operation_, *this) == 1 ? wxID_OK : wxID_CANCEL);
}

void CArmDlg::ShowMessage(const std::string& text) { message_->SetLabel(wxString::FromUTF8(text)); }
void CArmDlg::ShowCountdown(const std::string& text) { countdownText_->SetLabel(wxString::FromUTF8(text)); }

bool WxBreakerDialogs::RunShotDialog(BreakerOptions& options, bool& resend) {
    CShotDlg dialog(parent_);
    if (dialog.ShowModal() != wxID_OK) return false;
    options = dialog.options;
    resend = dialog.resend;
    return true;
}

bool WxBreakerDialogs::RunCloseOpenDialog(CloseOpenChoice& choice) {
    CCloseOpenDlg dialog(parent_);
    if (dialog.ShowModal() != wxID_OK) return false;
    choice = dialog.choice;
    return true;
}

bool WxBreakerDialogs::RunDelayDialog(const std::string& caption, const std::string& label, const std::string& range,
                                      int minimum, int maximum, int& value) {
    CDelayDlg dialog(parent_, caption, label, range, minimum, maximum);
    if (dialog.ShowModal() != wxID_OK) return false;
    value = dialog.value;
    return true;
}

bool WxBreakerDialogs::RunArmDialog(const BreakerOperation& operation) {
    CArmDlg dialog(parent_, operation);
    return dialog.ShowModal() == wxID_OK;
}
