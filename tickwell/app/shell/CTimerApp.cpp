/*
 * Implements the application object. The constructor wires the test host and the save-shot hook.
 * OnInit gathers the program arguments and hands them to InitInstance, which names the program,
 * loads settings, builds a document manager with its single .dat template, loads the main frame,
 * loads the start-up records and shows the frame. Documents open through OpenDocumentFile; the
 * plan and overlay variants raise their flag only for the length of that opening. Exit closes the
 * manager, the timer link and the debug log.
 */
#include "tickwell/app/shell/CTimerApp.h"

#include <wx/docview.h>
#include <wx/settings.h>

#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/shell/TimerStartup.h"
#include "tickwell/app/retrieval/CTimerAboutDlg.h"
#include "tickwell/app/retrieval/ShotSaving.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/protocol/twLink.h"
#include "ostaline/records/reports/ostaTestHost.h"
#include "platform/chart/chart_print.h"
#include "platform/process/program_arguments.h"
#include "platform/process/start_environment.h"
#include "platform/text/file_name_text.h"

// clang-format off
wxBEGIN_EVENT_TABLE(CTimerApp, hcWinApp)
    EVT_MENU(ID_APP_ABOUT, CTimerApp::OnAbout)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// Every file opens through the one template, whatever its name.
class TimerDocManager : public wxDocManager {
public:
    TimerDocManager() { platform::chart::HandlePrintSetup(*this); }
    // The path is ignored: the first registered template is returned, or null if none is
    // registered, so a file with any extension opens as a Timer Document.
    wxDocTemplate* FindTemplateForPath(const wxString&) override {
        wxList& templates = GetTemplates();
        return templates.IsEmpty() ? nullptr : static_cast<wxDocTemplate*>(templates.GetFirst()->GetData());
    }
};

// Raises a one-shot flag for one document opening, whatever its outcome.
class OneShotFlag {
public:
    // The flag is 1 from construction to the end of the scope, then 0, even on an early return or
    // an exception.
    explicit OneShotFlag(int& flag) : flag_(flag) { flag_ = 1; }
    ~OneShotFlag() { flag_ = 0; }
    OneShotFlag(const OneShotFlag&) = delete;
    OneShotFlag& operator=(const OneShotFlag&) = delete;

private:
    int& flag_;
};

}  // namespace

CTimerApp::CTimerApp() : hcWinApp(kTimerAppTitle, hcDeviceEntries::NotStored), programFolder(GetProgramFolder()) {
    // A view that is not a CTimerView yields null here.
    testHost_.graphPageWriterOf = [](hcView* view) -> ostaGraphPageWriter* { return dynamic_cast<CTimerView*>(view); };
    SetTestHost(&testHost_);
    saveShotAs = [] { SaveShotAs(); };
}

CTimerApp::~CTimerApp() {
    // The host is unregistered before testHost_ is destroyed. Calling CloseDocumentManager after
    // ExitInstance only deletes null.
    SetTestHost(nullptr);
    CloseDocumentManager();
}

CTimerApp* GetTimerApp() { return dynamic_cast<CTimerApp*>(wxTheApp); }

bool CTimerApp::OnInit() {
    platform::RestoreOpenGlSetting();
    platform::SetUi(&uiServices_);
    // The arguments main kept, as bytes: a file name need not be UTF-8.
    std::vector<std::string> args = platform::ProgramArguments();
    if (args.empty()) {
        // Fallback when no bytes were kept: wx's argv, converted to paths.
        for (int i = 0; i < argc; ++i) args.push_back(platform::PathFromWx(argv[i]));
    }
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
    ExportSettingsPlace = "File > Application Setup... (Auto Export)";
    LoadSettings(kSettingsCompanyKey);

    // The manager must exist before the frame, since LoadFrame creates the window on it.
    docManager_ = new TimerDocManager;
    documentTemplate = new wxDocTemplate(docManager_, "Timer Document", "*.dat", wxString(), "dat", "Timer.Document",
                                         "Timer Document", CLASSINFO(CTimerDoc), CLASSINFO(CTimerView));

    auto* frame = new CTimerMainFrame(*this);
    // On failure nothing is left behind, and returning false ends the program before its event
    // loop.
    if (!frame->LoadFrame(docManager_)) {
        delete frame;
        CloseDocumentManager();
        return false;
    }
    mainFrame = frame;
    SetTopWindow(frame);

    const wxColour buttonFace = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // The button-face colour is passed packed as one RGB integer.
    LoadStartupRecords(programFolder, CommandLineText(args), buttonFace.GetRGB());

    // The frame is shown only after the start-up records are loaded.
    frame->Maximize();
    frame->Show();
    frame->Update();
    return true;
}

int CTimerApp::ExitInstance() {
    CloseDocumentManager();
    CommClose();
    CloseDebugLog();
    mainFrame = nullptr;
    return 0;
}

void CTimerApp::CloseDocumentManager() {
    // The wx document manager deletes its registered templates with itself, so the template
    // pointer is cleared too.
    delete docManager_;
    docManager_ = nullptr;
    documentTemplate = nullptr;
}

wxDocument* CTimerApp::OpenDocumentFile(const std::string& path) {
    // Before InitInstance, or after exit, nothing opens.
    if (!docManager_) return nullptr;
    return docManager_->CreateDocument(platform::PathToWx(path), wxDOC_SILENT);
}

wxDocument* CTimerApp::OpenPlanDocument(const std::string& path) {
    OneShotFlag plan(openAsPlan);
    return OpenDocumentFile(path);
}

wxDocument* CTimerApp::OpenOverlayDocument(const std::vector<std::string>& chosenLines) {
    if (!docManager_) return nullptr;
    OneShotFlag overlay(openAsOverlay);
    overlayChoice = chosenLines;
    // An empty path with wxDOC_NEW makes a new unnamed document. overlayChoice holds the chosen
    // lines only during this call.
    wxDocument* document = docManager_->CreateDocument(wxString(), wxDOC_NEW);
    overlayChoice.clear();
    return document;
}

void CTimerApp::OnAbout(wxCommandEvent&) {
    CTimerAboutDlg about(mainFrame);
    about.ShowModal();
}
