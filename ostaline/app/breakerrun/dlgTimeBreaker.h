#pragma once
// "Time Breaker": the settings of one breaker timing run (shot type, timing
// window, trigger, insertion resistor, delays, options) and the shot file's
// name (folder history, prefix, date, numbering). "Run" configures the
// instrument, arms it through dlgArmBreaker and downloads the shot; "Resend
// Shot" fetches the instrument's last shot again. Either closes the dialog
// with OK and leaves the written file in shotPath, for the caller to open.
// A failed run leaves the dialog open. The prefix, the date and numbering
// choices and both histories are kept when the dialog closes.

#include <wx/dialog.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/controls/CHistoryCombo.h"
#include "ostaline/app/breakerrun/OstaTimeBreakerRun.h"

class ostaDevice;
class ostaGlobals;
class wxSpinButton;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

class dlgTimeBreaker : public wxDialog {
public:
    static constexpr int kPlanComboId = 4200;
    static constexpr int kPlanBrowseId = 4208;
    static constexpr int kFolderComboId = 4201;
    static constexpr int kFolderBrowseId = 4209;
    static constexpr int kOpenCloseDelayId = 4048;
    static constexpr int kOpenCloseSpinId = 4160;
    static constexpr int kOpenCloseRangeId = 4166;
    static constexpr int kCloseOpenDelayId = 4051;
    static constexpr int kCloseOpenSpinId = 4168;
    static constexpr int kCloseOpenRangeId = 4172;
    static constexpr int kDynamicResistanceId = 4174;
    static constexpr int kShotTypeFirstId = 4150;  // six radios
    static constexpr int kWindowFirstId = 4147;    // three radios
    static constexpr int kTriggerFirstId = 4185;   // two radios
    static constexpr int kResistorFirstId = 4135;  // four radios
    static constexpr int kCloseOpenModeId = 4196;
    static constexpr int kFilePrefixId = 4047;
    static constexpr int kAddDateId = 4120;
    static constexpr int kMakeUniqueId = 4121;
    static constexpr int kLiveContactId = 4175;
    static constexpr int kResendId = 4211;

    // device: the application's link; defaultRecord: the application's
    // default record, whose plan every run and resend starts from.
    dlgTimeBreaker(wxWindow* parent, ostaDevice& device, const ostaGlobals& defaultRecord);
    ~dlgTimeBreaker() override;

    CHistoryCombo planHistory;
    CHistoryCombo folderHistory;
    TimeBreakerChoices choices;
    std::string shotPath;  // the file written by the last successful run or resend

    // Reads the controls into choices (without the delays, which need checking).
    void ReadChoices();
    // Puts choices into the controls.
    void ShowChoices();
    // Live contact and the shot type: enabled controls, delay ranges and labels.
    void UpdateShotTypeControls();
    void OnBrowsePlan();
    void OnBrowseFolder();
    // OK: RunShot; with a shot, closes with OK.
    void OnRun();
    // Configures, arms and downloads one shot: 1 when the shot file was written.
    int RunShot();
    void ResendShot();

    void EndModal(int returnCode) override;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSpin(wxSpinEvent& event);
    // Both delays read and checked; false after telling the user.
    bool ReadDelays();
    // The file prefix is a name, not a path; false after telling the user.
    bool AcceptFilePrefix();
    // Histories and profile values, once.
    void SaveOnClose();
    // The plan the run and the resend take: the plan file chosen in the plan
    // box, or the application's current plan while the box holds its default
    // entry (or nothing). False after telling the user when the chosen file
    // holds no plan.
    bool ReadChosenPlan(TestPlanRecord& plan);

    ostaDevice& device_;
    const ostaGlobals& defaultRecord_;
    std::unique_ptr<ostaGlobals> record_;  // the run's shot record
    std::uint16_t openCloseDelay_ = kMinDelayMs;
    std::uint16_t closeOpenDelay_ = kMinDelayMs;
    wxSpinButton* openCloseSpin_ = nullptr;
    wxSpinButton* closeOpenSpin_ = nullptr;
    bool closed_ = false;
};
