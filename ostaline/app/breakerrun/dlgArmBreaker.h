#pragma once
// "Time Breaker" arming dialog: counts down five seconds with a beep each
// second while the operator holds the ARM switch, then operates the breaker
// through the instrument and downloads the shot live into the record's path
// (OperateAndDownload). It closes with OK once the shot file is written and
// otherwise stays open with the instrument's last status line.

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>
#include <string>

class COXStatic;
class ostaDevice;
class ostaGlobals;

class dlgArmBreaker : public wxDialog {
public:
    static constexpr int kStatusId = 4313;
    static constexpr int kCountdownId = 4314;
    static constexpr int kTimerId = 1;
    static constexpr int kTickMs = 1000;
    static constexpr std::uint32_t kStaticBackground = 0x69FBF7;  // COLORREF: red 247, green 251, blue 105

    // record: the run's record, prepared with its plan, operate text and path.
    dlgArmBreaker(wxWindow* parent, ostaGlobals& record, ostaDevice& device);
    ~dlgArmBreaker() override;

    int countdown = 4;

    // The exchange and the download: 1 when the shot file was written.
    int OperateAndDownload();
    // The room a text of the dialog takes in a font, every line counted.
    wxSize GetTextBox(const wxString& text, const wxFont& font) const;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    void ShowStatus(const std::string& text);
    void ShowCountdown(const std::string& text);

    ostaGlobals& record_;
    ostaDevice& device_;
    COXStatic* status_ = nullptr;
    COXStatic* countdownText_ = nullptr;
    wxTimer timer_;
    bool operating_ = false;  // the exchange runs: the window must stay
};
