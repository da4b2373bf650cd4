#include "platform/uiservices/wx_ui_services.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "platform/process/desktop_open.h"
#include "platform/uiservices/chooser_paths.h"
#include "platform/uiservices/chooser_wildcard.h"
#include "platform/uiservices/save_choice.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_name_text.h"

namespace platform {
namespace {

wxString ToWx(const std::string& text) { return wxString::FromUTF8(ToDisplayText(text)); }

std::string FromWx(const wxString& text) { return std::string(text.utf8_str()); }

// The style flag of the button Enter presses; Yes and Ok are the toolkit's own default.
long DefaultStyleOf(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::No: return wxNO_DEFAULT;
        case MsgAnswer::Cancel: return wxCANCEL_DEFAULT;
        default: return 0;
    }
}

long StyleOf(MsgButtons buttons, MsgIcon icon) {
    long style = 0;
    switch (buttons) {
        case MsgButtons::Ok: style = wxOK; break;
        case MsgButtons::OkCancel: style = wxOK | wxCANCEL; break;
        case MsgButtons::YesNo: style = wxYES_NO; break;
        case MsgButtons::YesNoCancel: style = wxYES_NO | wxCANCEL; break;
        // The help button, relabelled, is the fourth answer.
        case MsgButtons::YesAllNoCancel: style = wxYES_NO | wxCANCEL | wxHELP; break;
    }
    switch (icon) {
        case MsgIcon::None: break;
        case MsgIcon::Information: style |= wxICON_INFORMATION; break;
        case MsgIcon::Warning: style |= wxICON_WARNING; break;
        case MsgIcon::Error: style |= wxICON_ERROR; break;
        case MsgIcon::Question: style |= wxICON_QUESTION; break;
    }
    return style;
}

}  // namespace

MsgAnswer WxUiServices::MessageBox(const std::string& caption, const std::string& text,
                                   MsgButtons buttons, MsgIcon icon, std::optional<MsgAnswer> defaultAnswer) {
    const MsgAnswer enter = DefaultAnswerOf(buttons, defaultAnswer);
    const long style = StyleOf(buttons, icon) | DefaultStyleOf(enter);
    if (buttons != MsgButtons::YesAllNoCancel) {
        switch (wxMessageBox(ToWx(text), ToWx(caption), style)) {
            case wxOK: return MsgAnswer::Ok;
            case wxYES: return MsgAnswer::Yes;
            case wxNO: return MsgAnswer::No;
            default: return MsgAnswer::Cancel;
        }
    }
    wxMessageDialog dialog(nullptr, ToWx(text), ToWx(caption), style);
    dialog.SetHelpLabel("Yes to All");
    switch (dialog.ShowModal()) {
        case wxID_YES: return MsgAnswer::Yes;
        case wxID_HELP: return MsgAnswer::YesToAll;
        case wxID_NO: return MsgAnswer::No;
        default: return MsgAnswer::Cancel;
    }
}

std::optional<std::string> WxUiServices::PromptText(const std::string& caption,
                                                    const std::string& prompt,
                                                    const std::string& initial) {
    wxTextEntryDialog dialog(nullptr, ToWx(prompt), ToWx(caption), ToWx(initial));
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return FromWx(dialog.GetValue());
}

std::optional<std::string> WxUiServices::ChooseFolder(const std::string& title,
                                                      const std::string& startFolder) {
    wxDirDialog dialog(nullptr, ToWx(title), PathToWx(startFolder), wxDD_DEFAULT_STYLE);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return ChosenPath(dialog);
}

std::optional<std::string> WxUiServices::ChooseFile(const FileChooserRequest& request) {
    long style = request.save ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (request.save && request.confirmOverwrite) style |= wxFD_OVERWRITE_PROMPT;
    // Names are matched in any letter case, as everywhere in the programs:
    // the toolkit's own matching would hide X.DAT from "*.dat".
    wxString wildcard = request.wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr)
                                                 : ToWx(CaseBlindWildcard(request.wildcard));
    wxFileDialog dialog(nullptr, ToWx(request.title), PathToWx(request.folder), PathToWx(request.fileName),
                        wildcard, style);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const std::string typed = ChosenPath(dialog);
    if (!request.save) return typed;
    // The chooser adds no extension by itself and asked about the name as
    // typed: the name written is asked about here, and No writes nothing.
    const SaveChoice choice = FinalSaveName(typed, request.defaultExt);
    if (!choice.extensionAdded || !request.confirmOverwrite || !FileExists(choice.path)) return choice.path;
    if (Ui().MessageBox(request.title, ReplaceQuestion(choice.path), MsgButtons::YesNo, MsgIcon::Warning, MsgAnswer::Yes) !=
        MsgAnswer::Yes) {
        return std::nullopt;
    }
    return choice.path;
}

namespace {

// The program's launchers, looked at by a timer on the window thread while
// any runs, so that none is waited for and each is reaped when it ends. Kept
// for the program's life: a launcher still running at the end is let run.
class LauncherWatch final : public wxTimer {
public:
    static LauncherWatch& Get() {
        static auto* watch = new LauncherWatch;
        return *watch;
    }
    bool Start(const std::string& path, std::function<void()> whenNotOpened) {
        if (!launches_.Start(path, std::move(whenNotOpened))) return false;
        if (!IsRunning()) wxTimer::Start(kPollMs);
        return true;
    }
    void Notify() override {
        launches_.Poll();
        if (!launches_.Pending()) Stop();
    }

private:
    static constexpr int kPollMs = 100;
    DesktopLaunches launches_;
};

}  // namespace

void WxUiServices::OpenWithDesktop(const std::string& path, std::function<void()> whenNotOpened) {
    // The launcher's exit status, not its start, tells whether a program took
    // the path; without the launcher the toolkit's own way is tried.
    if (LauncherWatch::Get().Start(path, whenNotOpened)) return;
    if (!wxLaunchDefaultApplication(PathToWx(path)) && whenNotOpened) whenNotOpened();
}

void WxUiServices::BeginWaitCursor() { wxBeginBusyCursor(); }

void WxUiServices::EndWaitCursor() { wxEndBusyCursor(); }

bool WxUiServices::HasPendingEvent() {
    if (wxTheApp && wxTheApp->HasPendingEvents()) return true;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    return loop && loop->Pending();
}

void WxUiServices::DispatchOneEvent() {
    // Events queued inside wx (posted events, CallAfter) go first, then one
    // native event of the toolkit (input, paint, timers).
    if (wxTheApp && wxTheApp->HasPendingEvents()) {
        wxTheApp->ProcessPendingEvents();
        return;
    }
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && loop->Pending()) loop->Dispatch();
}

}  // namespace platform
