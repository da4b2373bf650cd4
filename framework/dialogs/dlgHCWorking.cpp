#include "framework/dialogs/dlgHCWorking.h"

#include <wx/textctrl.h>

#include "framework/app/hcAppBase.h"
#include "framework/controls/CPictureEx.h"
#include "framework/util/hcPaths.h"
#include "platform/text/cp1252.h"

namespace {

constexpr int kStartTimerId = 1;
constexpr int kTickTimerId = 2;
// The job starts from the first tick, so the dialog is drawn before it runs.
constexpr int kStartDelayMs = 20;
constexpr char kDefaultCaption[] = "Please Wait ...";

wxString DisplayText(const std::string& text) {
    return wxString::FromUTF8(platform::ToDisplayText(text));
}

}  // namespace

dlgHCWorking::dlgHCWorking(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, kDefaultCaption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU),
      caption(kDefaultCaption),
      startTimer_(this, kStartTimerId),
      tickTimer_(this, kTickTimerId) {
    // Layout in dialog units, so it follows the dialog font: 258 x 78, the
    // picture at (5, 18) in 52 x 39, the message at (65, 9) in 186 x 61.
    SetClientSize(ConvertDialogToPixels(wxSize(258, 78)));
    picture_ = new CPictureEx(this, kPictureId, ConvertDialogToPixels(wxPoint(5, 18)),
                              ConvertDialogToPixels(wxSize(52, 39)));
    messageBox_ = new wxTextCtrl(this, kMessageId, wxString(), ConvertDialogToPixels(wxPoint(65, 9)),
                                 ConvertDialogToPixels(wxSize(186, 61)),
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_INIT_DIALOG, &dlgHCWorking::OnInitDialog, this);
    Bind(wxEVT_TIMER, &dlgHCWorking::OnStartTimer, this, kStartTimerId);
    Bind(wxEVT_TIMER, &dlgHCWorking::OnTickTimer, this, kTickTimerId);
    Bind(wxEVT_CLOSE_WINDOW, &dlgHCWorking::OnClose, this);
}

dlgHCWorking::~dlgHCWorking() {
    startTimer_.Stop();
    tickTimer_.Stop();
}

int dlgHCWorking::DoWork() { return 1; }
int dlgHCWorking::InitText() { return 1; }
int dlgHCWorking::OnTick() { return 1; }

bool dlgHCWorking::TransferDataToWindow() {
    messageBox_->ChangeValue(DisplayText(message));
    return wxDialog::TransferDataToWindow();
}

void dlgHCWorking::StartTickTimer(int intervalMs) { tickTimer_.Start(intervalMs); }
void dlgHCWorking::StopTickTimer() { tickTimer_.Stop(); }

void dlgHCWorking::OnInitDialog(wxInitDialogEvent& event) {
    InitText();
    SetTitle(DisplayText(caption));
    // A missing or unreadable picture leaves it empty; the job runs all the same.
    if (picture_->Load(JoinPath(hcGetApp().InstallDir, "progress.gif"))) picture_->Draw();
    startTimer_.StartOnce(kStartDelayMs);
    event.Skip();  // the default handling moves the message into its box
}

void dlgHCWorking::OnStartTimer(wxTimerEvent&) {
    DoWork();
    tickTimer_.Stop();
    picture_->Stop();
    if (IsModal()) EndModal(wxID_OK);
}

void dlgHCWorking::OnTickTimer(wxTimerEvent&) { OnTick(); }

void dlgHCWorking::OnClose(wxCloseEvent& event) {
    if (event.CanVeto()) {
        event.Veto();  // the job ends the dialog
    } else {
        event.Skip();
    }
}
