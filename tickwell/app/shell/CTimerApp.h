#pragma once
// Tickwell's application object: the one hcWinApp of the program. Its
// start-up names the application, loads the settings, creates the main frame,
// loads the display settings, SYSTEM.CNF and the default test plan, reads the
// debug switch and shows the frame maximised; its exit closes the timer link.
// It answers the About command.

#include <string>
#include <vector>

#include "framework/app/hcWinApp.h"
#include "platform/uiservices/wx_ui_services.h"

class CTimerMainFrame;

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
    // Closes the timer link and the debug log; the settings are not saved here.
    int ExitInstance();

    std::string GetReportTemplateName() override { return "ostareport.mrt"; }
    std::string GetReportSchemaName() override { return "ostareport.xsd"; }

    void SetAppVersion(const std::string& version) { Version = version; }
    void SetAppName(const std::string& name) { ProgramName = name; }
    void SetReportViewEnabled(int enabled) { ReportViewEnabled = enabled; }

    // The folder of SYSTEM.CNF, of the default shot and setup folders and of
    // DEBUG.LOG: the program's own folder.
    std::string programFolder;
    CTimerMainFrame* mainFrame = nullptr;
    // Set only while a plan, or the overlay of two shots, is being opened as
    // a document.
    int openAsPlan = 0;
    int openAsOverlay = 0;

private:
    void OnAbout(wxCommandEvent& event);

    platform::WxUiServices uiServices_;

    wxDECLARE_EVENT_TABLE();
};

// The running application as a CTimerApp; null when it is none.
CTimerApp* GetTimerApp();
