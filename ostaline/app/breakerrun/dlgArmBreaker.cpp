/*
 * The arm dialog of a breaker run: it shows the arm prompt and a countdown that rings and steps
 * once per timer tick, then runs the operate exchange and ends with wxID_OK when the shot
 * downloads. Instrument status texts replace the top box through ShowStatus, and the countdown box
 * is hidden once operating starts. While the exchange runs, Cancel is disabled and operating_
 * makes OnClose refuse closes; after a failure Cancel is enabled again and the last status stays.
 */
#include "ostaline/app/breakerrun/dlgArmBreaker.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <cstdio>

#include "framework/controls/COXStatic.h"
#include "ostaline/app/breakerrun/OstaTimeBreakerRun.h"
#include "platform/text/cp1252.h"

namespace {

constexpr int kStaticWidth = 420;
constexpr int kStaticHeight = 90;
constexpr int kFontWeightHeavy = 900;
constexpr int kFallbackFontHeight = 20;
constexpr int kTextMargin = 6;  // around a text inside its box
constexpr char kArmText[] = "\rHold \"ARM\" Switch\nTo Operate Breaker";
constexpr char kOperatingText[] = "\rOperating Breaker Now";

// The texts keep the instrument's line ends: CR and CR LF both break the line.
wxString DisplayText(const std::string& text) {
    // A lone LF is kept as it is; "\rOperating" gives a leading blank line, and "a\r\nb" gives two
    // lines, not three.
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            shown += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            shown += text[i];
        }
    }
    // The instrument's bytes are taken as CP-1252 and converted to UTF-8 for wx.
    return wxString::FromUTF8(platform::Cp1252ToUtf8(shown));
}

// The closing CR becomes a trailing line break in DisplayText.
std::string CountdownText(int seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "Test will begin in %d seconds\r", seconds);
    return text;
}

}  // namespace

dlgArmBreaker::dlgArmBreaker(wxWindow* parent, ostaGlobals& record, ostaDevice& device)
    : wxDialog(parent, wxID_ANY, "Time Breaker"), record_(record), device_(device), timer_(this, kTimerId) {
    // The texts in a heavy face twice the dialog font's height.
    const int dialogHeight = GetFont().IsOk() ? GetFont().GetPixelSize().GetHeight() : 0;
    // With no usable dialog font height, 20 px is used instead of doubling.
    const int height = dialogHeight > 0 ? 2 * dialogHeight : kFallbackFontHeight;
    wxFont font(wxFontInfo(wxSize(0, height)).FaceName("Arial").Family(wxFONTFAMILY_SWISS));
    font.SetNumericWeight(kFontWeightHeavy);
    // Each box holds the longest of the texts it shows, whole, and keeps its
    // size while they change.
    wxSize size(kStaticWidth, kStaticHeight);
    // The counts shown run from 5 down to 1, all one digit, so the 5-second text sizes every
    // count's text.
    for (const std::string& text : {std::string(kArmText), std::string(kOperatingText), CountdownText(5)}) {
        const wxSize extent = GetTextBox(DisplayText(text), font);
        size.IncTo(wxSize(extent.x + 2 * kTextMargin, extent.y + 2 * kTextMargin));
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Both boxes get the same size, so the layout does not shift as the texts change.
    status_ = new COXStatic(this, kStatusId, wxString(), wxDefaultPosition, size, COXStatic::kCentre);
    countdownText_ = new COXStatic(this, kCountdownId, wxString(), wxDefaultPosition, size, COXStatic::kCentre);
    for (COXStatic* text : {status_, countdownText_}) {
        text->backgroundColour = kStaticBackground;
        text->textColour = 0;
        text->SetTextFont(font);
    }
    top->Add(status_, 0, wxEXPAND | wxALL, 8);
    top->Add(countdownText_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALIGN_CENTER | wxALL, 8);
    SetSizerAndFit(top);
    Centre();

    // Init starts the countdown, so nothing ticks before the dialog is shown.
    Bind(wxEVT_INIT_DIALOG, &dlgArmBreaker::OnInitDialog, this);
    Bind(wxEVT_TIMER, &dlgArmBreaker::OnTimer, this, kTimerId);
    Bind(wxEVT_CLOSE_WINDOW, &dlgArmBreaker::OnClose, this);
}

// Uses a client DC of the dialog in the given font; const_cast is needed because wxClientDC takes
// a non-const window, and the height of "M" serves as one line.
wxSize dlgArmBreaker::GetTextBox(const wxString& text, const wxFont& font) const {
    wxClientDC dc(const_cast<dlgArmBreaker*>(this));
    dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent("M", &width, &height);
    const wxCoord lineHeight = height;
    dc.GetMultiLineTextExtent(text, &width, &height);
    // A line end closing the text still takes a line.
    if (!text.empty() && text.Last() == '\n') height += lineHeight;
    return wxSize(width, height);
}

// Stopping the timer ensures no more ticks are sent once destruction starts.
dlgArmBreaker::~dlgArmBreaker() { timer_.Stop(); }

void dlgArmBreaker::OnInitDialog(wxInitDialogEvent&) {
    ShowStatus(kArmText);
    // 5 is shown at once and countdown starts at 4, so the ticks show 4, 3, 2, 1 and the fifth
    // tick operates.
    countdown = 4;
    timer_.Start(kTickMs);
    ShowCountdown(CountdownText(5));
    wxBell();
}

void dlgArmBreaker::OnTimer(wxTimerEvent&) {
    wxBell();
    if (countdown > 0) {
        ShowCountdown(CountdownText(countdown));
    } else {
        // Stopped before the exchange, since the exchange pumps events and another tick would
        // re-enter here.
        timer_.Stop();
        ShowStatus(kOperatingText);
        ShowCountdown("");
        countdownText_->Hide();
        // Cancel is disabled and Update repaints the texts before the blocking exchange starts.
        FindWindow(wxID_CANCEL)->Disable();
        Update();
        if (OperateAndDownload()) {
            EndModal(wxID_OK);
            return;
        }
        // The dialog stays with the instrument's last line, and can be closed.
        FindWindow(wxID_CANCEL)->Enable();
    }
    // After a failed run countdown goes below zero, but the timer is already stopped.
    --countdown;
}

void dlgArmBreaker::OnClose(wxCloseEvent& event) {
    // The reads pump events: closing the window mid-exchange would end the
    // modal loop under the running download.
    if (operating_ && event.CanVeto()) {
        event.Veto();
        return;
    }
    // Skip leaves the close to the default handling, which ends the modal dialog as cancelled.
    event.Skip();
}

// operating_ is set only while the exchange runs. Each status line is shown and repainted at once,
// since the exchange does not return between lines; only a download gives 1, while a Trigger Error
// or a failure gives 0.
int dlgArmBreaker::OperateAndDownload() {
    wxBusyCursor wait;
    operating_ = true;
    const OperateOutcome outcome = ::OperateAndDownload(record_, device_, [this](const std::string& text) {
        ShowStatus(text);
        Update();
    });
    operating_ = false;
    return outcome == OperateOutcome::Downloaded ? 1 : 0;
}

// Refresh only schedules the redraw; callers that need it at once call Update.
void dlgArmBreaker::ShowStatus(const std::string& text) {
    status_->SetLabel(DisplayText(text));
    status_->Refresh();
}

void dlgArmBreaker::ShowCountdown(const std::string& text) {
    countdownText_->SetLabel(DisplayText(text));
    countdownText_->Refresh();
}
