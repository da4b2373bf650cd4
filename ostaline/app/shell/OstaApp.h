#pragma once
// Ostaline's application object: the one hcWinApp of the program. It owns the
// application's default shot record, whose plan is the current plan, the
// product's display and print settings, the document manager with the recent
// file list and the main frame; it answers the About command.
//
// Start-up (InitInstance) runs in a fixed order: settings, recent files,
// document template, main frame, command line, shell command, show, palette.

#include <memory>
#include <string>
#include <vector>

#include "framework/app/hcWinApp.h"
#include "ostaline/app/settings/OstaAppSettings.h"
#include "ostaline/app/shell/OstaCommandLine.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/document/OstaTestHost.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/uiservices/wx_ui_services.h"

class CMainFrame;
class dlgHCOpenTest;
class wxDocManager;
class wxMenu;
class wxWindow;

inline constexpr char kOstaProgramName[] = "Ostaline";
inline constexpr char kOstaVersion[] = "4.33";

class OstaApp : public hcWinApp, public OstaAppSettings {
public:
    OstaApp();
    ~OstaApp() override;

    // The program's entry and exit: install the wx UI services, then
    // InitInstance with the process's arguments; ExitInstance.
    bool OnInit() override;
    int OnExit() override;
    // The message loop, or at once the result of a print from the command line.
    int OnRun() override;

    // Start-up with the given arguments (the program first). False ends the
    // program before its event loop; what was made is taken down again.
    bool InitInstance(const std::vector<std::string>& args);
    // Closes what start-up made; the settings are not saved here.
    int ExitInstance();
    // Registers the "Edit" context menu (Cut, Copy, Paste).
    void PreLoadState();

    void LoadAppSettings() override;
    void SaveAppSettings() override;
    std::string GetReportTemplateName() override { return "ostareport.mrt"; }
    std::string GetReportSchemaName() override { return "ostareport.xsd"; }
    hcDevice* GetDevice() override { return &device; }

    // Opens a file as a document through the document template; null when it
    // cannot be opened (the document has told the user why).
    wxDocument* OpenDocumentFile(const std::string& path);
    // A new menu for a registered context menu name ("Edit"); null for others.
    std::unique_ptr<wxMenu> CreateContextMenu(const std::string& name) const;

    // The instrument link for the whole run; closed when the application goes.
    ostaDevice device;
    CMainFrame* mainFrame = nullptr;
    // The default shot record; its plan is the application's current plan.
    ostaGlobals defaultRecord;
    // While set, every plan a test object loads is also copied into the
    // default record's plan ("Use Plan" with no document open).
    int openPlanFlag = 0;
    // The open-test dialog of an "Overlay" command, for the duration of its
    // new-document call.
    dlgHCOpenTest* overlayRequest = nullptr;
    // The exit status of a command line that ends the program at start: a
    // print (0 printed, 1 not), a switch that lacks its file or a file it
    // cannot open (1); -1 when the program runs on.
    int shellCommandResult = -1;

private:
    void OnAbout(wxCommandEvent& event);
    // Saves the recent file list and deletes the document manager.
    void CloseDocumentManager();
    // The shell command of the command line: true to go on running.
    bool ProcessShellCommand(const OstaCommandLine& commandLine);
    // Opens the file of a switch; when it cannot, one message names the file
    // and the reasons, and the start ends with exit status 1.
    wxDocument* OpenShellCommandFile(const std::string& path);

    // Serves the test objects: print settings, and "Use Plan" into the default record.
    OstaTestHost testHost_{*this, openPlanFlag, defaultRecord};
    wxDocManager* docManager_ = nullptr;
    std::vector<std::string> contextMenuNames_;
    platform::WxUiServices uiServices_;

    wxDECLARE_EVENT_TABLE();
};

// The running application as an OstaApp; null when it is none.
OstaApp* GetOstaApp();
