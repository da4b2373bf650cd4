/*
 * Declares the wxWidgets dialogs of a breaker operation and WxBreakerDialogs, which shows them
 * modally over parent_. Each dialog exposes its result as a public field that the Run methods copy
 * out on OK.
 */
#pragma once
// The windows of a breaker operation: "Time Breaker" (CShotDlg),
// "Close-Open" (CCloseOpenDlg), the delay dialog (CDelayDlg) and the arm
// dialog (CArmDlg), and BreakerDialogs over them.

#include <wx/dialog.h>
#include <wx/timer.h>

#include "tickwell/app/breakerrun/TimeBreakerCommand.h"

class wxRadioBox;
class wxCheckBox;
class wxSpinCtrl;
class wxStaticText;
class wxButton;

class CShotDlg : public wxDialog {
public:
    // The id of the Resend Data button; the constructor binds it separately from wxID_OK.
    enum ControlId : int { IDC_RESEND = 1024 };

    explicit CShotDlg(wxWindow* parent);
    // These two fields are filled by the OK and Resend handlers and read by RunShotDialog after
    // ShowModal.
    BreakerOptions options;
    bool resend = false;

private:
    void Take();

    wxRadioBox* type_;
    wxRadioBox* resistor_;
    wxCheckBox* dynamic_;
    wxRadioBox* window_;
    wxRadioBox* trigger_;
};

class CCloseOpenDlg : public wxDialog {
public:
    explicit CCloseOpenDlg(wxWindow* parent);
    CloseOpenChoice choice;

private:
    wxRadioBox* mode_;
    wxSpinCtrl* delay_;
};

class CDelayDlg : public wxDialog {
public:
    CDelayDlg(wxWindow* parent, const std::string& caption, const std::string& label, const std::string& range,
              int minimum, int maximum);
    // Written from the spin box on OK; it stays 50 if the dialog is cancelled.
    int value = 50;

private:
    wxSpinCtrl* delay_;
};

class CArmDlg : public wxDialog, public ArmView {
public:
    CArmDlg(wxWindow* parent, const BreakerOperation& operation);

    void ShowMessage(const std::string& text) override;
    void ShowCountdown(const std::string& text) override;

private:
    void OnTick(wxTimerEvent& event);

    // A copy, so the operation outlives the caller's argument for the whole countdown.
    BreakerOperation operation_;
    ArmCountdown countdown_;
    // Constructed with the dialog as its owner, so its events go to OnTick.
    wxTimer timer_;
    wxStaticText* message_;
    wxStaticText* countdownText_;
    wxButton* cancel_;
};

class WxBreakerDialogs : public BreakerDialogs {
public:
    explicit WxBreakerDialogs(wxWindow* parent) : parent_(parent) {}
    bool RunShotDialog(BreakerOptions& options, bool& resend) override;
    bool RunCloseOpenDialog(CloseOpenChoice& choice) override;
    bool RunDelayDialog(const std::string& caption, const std::string& label, const std::string& range, int minimum,
                        int maximum, int& value) override;
    bool RunArmDialog(const BreakerOperation& operation) override;

private:
    // The parent of every dialog made by the Run methods.
    wxWindow* parent_;
};
