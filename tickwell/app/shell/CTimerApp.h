#pragma once
// Tickwell's application object: the one hcWinApp of the program. Its
// start-up names the application, loads the settings, registers the one
// document template (CTimerDoc in a CTimerFrame with a CTimerView), creates the main frame,
// loads the display settings, SYSTEM.CNF and the default test plan, reads the
// debug switch and shows the frame maximised; its exit closes the timer link.
// It answers the About command.

#include <functional>
#include <string>
#include <vector>

#include "framework/app/hcWinApp.h"
#include "platform/uiservices/wx_ui_services.h"
#include "tickwell/app/document/TimerTestHost.h"

class CTimerMainFrame;
class wxDocManager;
class wxDocTemplate;
class wxDocument;

// The title the settings are kept under and that captions the messages.
inline constexpr char kTimerAppTitle[] = "Ostaline Application";
inline constexpr char kTimerAppName[] = "Ostaline";
inline constexpr char kTimerVersion[] = "3.6";

class CTimerApp : public hcWinApp {
public:
    CTimerApp();
    ~CTimerApp() override;

    // The program's entry and exit: install the wx UI services, then
    // InitInstance with the process's arguments; ExitInstance.
    bool OnInit() override;
    int OnExit() override;

    // Start-up with the given arguments (the program first). False ends the
    // program before its event loop.
    bool InitInstance(const std::vector<std::string>& args);
    // Closes the documents, the timer link and the debug log; the settings
    // are not saved here.
    int ExitInstance();

    // Opens a file as a document through the template (a document already
    // open on it is brought forward); null when it does not open.
    wxDocument* OpenDocumentFile(const std::string& path);
    // Opens the plan now in g_testPlan, read from path, as a plan document.
    wxDocument* OpenPlanDocument(const std::string& path);
    // Opens the overlay of the shot-file list lines chosen (in list order).
    wxDocument* OpenOverlayDocument(const std::vector<std::string>& chosenLines);

    std::string GetReportTemplateName() override { return "ostareport.mrt"; }
    std::string GetReportSchemaName() override { return "ostareport.xsd"; }

    void SetAppVersion(const std::string& version) { Version = version; }
    void SetAppName(const std::string& name) { ProgramName = name; }
    void SetReportViewEnabled(int enabled) { ReportViewEnabled = enabled; }

    // The folder of SYSTEM.CNF, of the default shot and setup folders and of
    // DEBUG.LOG: the program's own folder.
    std::string programFolder;
    CTimerMainFrame* mainFrame = nullptr;
    wxDocTemplate* documentTemplate = nullptr;
    // Set only while a plan, or the overlay of two shots, is being opened as
    // a document.
    int openAsPlan = 0;
    int openAsOverlay = 0;
    // The shot-file list lines chosen for the overlay being opened.
    std::vector<std::string> overlayChoice;
    // Save As of the shot in hand (g_shotState's path), offered when a
    // scratch shot closes; SaveShotAs unless a test puts its own.
    std::function<void()> saveShotAs;

private:
    void OnAbout(wxCommandEvent& event);
    void CloseDocumentManager();

    platform::WxUiServices uiServices_;
    wxDocManager* docManager_ = nullptr;
    TimerTestHost testHost_;

    wxDECLARE_EVENT_TABLE();
};

// The running application as a CTimerApp; null when it is none.
CTimerApp* GetTimerApp();
