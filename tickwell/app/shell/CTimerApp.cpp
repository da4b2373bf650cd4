#include "tickwell/app/shell/CTimerApp.h"

#include <wx/settings.h>

#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/shell/TimerStartup.h"
#include "tickwell/app/retrieval/CTimerAboutDlg.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/protocol/twLink.h"

// clang-format off
wxBEGIN_EVENT_TABLE(CTimerApp, hcWinApp)
    EVT_MENU(ID_APP_ABOUT, CTimerApp::OnAbout)
wxEND_EVENT_TABLE()
// clang-format on

CTimerApp::CTimerApp() : hcWinApp(kTimerAppTitle, hcDeviceEntries::NotStored), programFolder(GetProgramFolder()) {}

CTimerApp::~CTimerApp() = default;

CTimerApp* GetTimerApp() { return dynamic_cast<CTimerApp*>(wxTheApp); }

bool CTimerApp::OnInit() {
    platform::SetUi(&uiServices_);
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i].utf8_str());
    return InitInstance(args);
}

int CTimerApp::OnExit() {
    ExitInstance();
    platform::SetUi(nullptr);
    return hcWinApp::OnExit();
}

bool CTimerApp::InitInstance(const std::vector<std::string>& args) {
    // OLE and the control container need no start-up here. The program's
    // folder is handed to the records instead of becoming the current folder.
    SetAppVersion(kTimerVersion);
    SetAppName(kTimerAppName);
    SetReportViewEnabled(0);
    LoadSettings(kSettingsCompanyKey);

    auto* frame = new CTimerMainFrame(*this);
    if (!frame->LoadFrame()) {
        delete frame;
        return false;
    }
    mainFrame = frame;
    SetTopWindow(frame);

    const wxColour buttonFace = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    LoadStartupRecords(programFolder, CommandLineText(args), buttonFace.GetRGB());

    frame->Maximize();
    frame->Show();
    frame->Update();
    return true;
}

int CTimerApp::ExitInstance() {
    CommClose();
    CloseDebugLog();
    mainFrame = nullptr;
    return 0;
}

void CTimerApp::OnAbout(wxCommandEvent&) {
    CTimerAboutDlg about(mainFrame);
    about.ShowModal();
}
