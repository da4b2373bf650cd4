#include "ostaline/app/shell/OstaApp.h"

#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/menu.h>

#include <algorithm>

#include "framework/dialogs/dlgDeviceDetect.h"
#include "platform/chart/chart_print.h"
#include "platform/process/program_arguments.h"
#include "platform/process/start_environment.h"
#include "platform/text/file_name_text.h"
#include "platform/uiservices/held_messages.h"
#include "ostaline/app/shell/CAboutDlg.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/graphview/OstaView.h"
#include "ostaline/graph/ostaChannelPalette.h"
#include "ostaline/records/record/ostaDefaultPlanPath.h"

namespace {

// The document manager with Ostaline's recent file list of 12 entries.
class OstaDocManager : public wxDocManager {
public:
    OstaDocManager() { platform::chart::HandlePrintSetup(*this); }
    wxFileHistory* OnCreateFileHistory() override {
        return new wxFileHistory(kRecentFileCount, ID_FILE_MRU_FILE1);
    }
    // Every file opens through the one template, whatever its name: the
    // document tells a plan (.set, a 256-byte file) from a shot.
    wxDocTemplate* FindTemplateForPath(const wxString&) override {
        wxList& templates = GetTemplates();
        return templates.IsEmpty() ? nullptr : static_cast<wxDocTemplate*>(templates.GetFirst()->GetData());
    }
};

constexpr char kEditMenuName[] = "Edit";
constexpr char kOstaFileFilterName[] = "Ostaline Files (*.dat)";

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(OstaApp, hcWinApp)
    EVT_MENU(ID_APP_ABOUT, OstaApp::OnAbout)
wxEND_EVENT_TABLE()
// clang-format on

OstaApp::OstaApp() : hcWinApp(kOstaProgramName) {
    // The record takes its default plan from the TestPlanDefault setting,
    // which stays empty until the settings are loaded.
    SetDefaultPlanPathSource([] { return hcGetApp().TestPlanDefault; });
    testHost_.graphPageWriterOf = [](hcView* view) -> ostaGraphPageWriter* { return dynamic_cast<OstaView*>(view); };
    SetTestHost(&testHost_);
}

OstaApp::~OstaApp() {
    SetTestHost(nullptr);
    SetDefaultPlanPathSource({});
    CloseDocumentManager();
}

OstaApp* GetOstaApp() { return dynamic_cast<OstaApp*>(wxTheApp); }

bool OstaApp::OnInit() {
    platform::RestoreOpenGlSetting();
    platform::SetUi(&uiServices_);
    // The arguments main kept, as bytes: a file name need not be UTF-8.
    std::vector<std::string> args = platform::ProgramArguments();
    if (args.empty()) {
        for (int i = 0; i < argc; ++i) args.push_back(platform::PathFromWx(argv[i]));
    }
    // A print from the command line has done its work in the start-up: the
    // program ends with its result, without a message loop.
    return InitInstance(args) || shellCommandResult >= 0;
}

int OstaApp::OnRun() { return shellCommandResult >= 0 ? shellCommandResult : hcWinApp::OnRun(); }

int OstaApp::OnExit() {
    ExitInstance();
    platform::SetUi(nullptr);
    return hcWinApp::OnExit();
}

bool OstaApp::InitInstance(const std::vector<std::string>& args) {
    // The common controls, OLE, the control container and the taskbar need
    // no start-up here.
    ProgramName = kOstaProgramName;
    ReportViewEnabled = 1;
    Version = kOstaVersion;
    LoadSettings();
    CreateDefaultFolders();
    InstallDeviceDetectDialog(device);

    docManager_ = new OstaDocManager;
    for (auto file = ReadRecentFiles(kRecentFileCount); !file.empty(); file.pop_back()) {
        docManager_->AddFileToHistory(platform::PathToWx(file.back()));  // oldest first
    }
    PreLoadState();

    // The one document template: .dat files as OstaDoc in a CChildFrame with an OstaView.
    new wxDocTemplate(docManager_, kOstaFileFilterName, "*.dat", wxString(), "dat", "OstaG2", "Ostaline",
                      CLASSINFO(OstaDoc), CLASSINFO(OstaView));

    auto* frame = new CMainFrame(*this);
    if (!frame->LoadFrame(docManager_)) {
        delete frame;
        CloseDocumentManager();
        return false;
    }
    mainFrame = frame;
    SetTopWindow(frame);
    frame->DragAcceptFiles(true);
    frame->SetTitle(wxString::FromUTF8(frame->GetTitleText()));

    // The desktop entry registers the .dat type with the desktop (install/ostaline.desktop).
    if (!ProcessShellCommand(ParseOstaCommandLine(args))) {
        // The documents go first (a printed one, or the windows of one that
        // failed to open), then the frame that held their windows, while the
        // document manager that its events reach still exists.
        docManager_->CloseDocuments(true);
        DeletePendingObjects();
        mainFrame = nullptr;
        delete frame;
        CloseDocumentManager();
        return false;
    }
    frame->Show();
    BuildChannelPalette();
    return true;
}

int OstaApp::ExitInstance() {
    CloseDocumentManager();
    mainFrame = nullptr;
    return 0;
}

void OstaApp::PreLoadState() { contextMenuNames_ = {kEditMenuName}; }

std::unique_ptr<wxMenu> OstaApp::CreateContextMenu(const std::string& name) const {
    // "Edit" is the one context menu there is.
    if (std::find(contextMenuNames_.begin(), contextMenuNames_.end(), name) == contextMenuNames_.end()) {
        return nullptr;
    }
    auto menu = std::make_unique<wxMenu>();
    menu->Append(wxID_CUT, "Cu&t");
    menu->Append(wxID_COPY, "&Copy");
    menu->Append(wxID_PASTE, "&Paste");
    return menu;
}

void OstaApp::LoadAppSettings() { OstaAppSettings::Load(*this); }

void OstaApp::SaveAppSettings() { OstaAppSettings::Save(*this); }

wxDocument* OstaApp::OpenDocumentFile(const std::string& path) {
    if (!docManager_ || docManager_->GetTemplates().empty()) return nullptr;
    return docManager_->CreateDocument(platform::PathToWx(path), wxDOC_SILENT);
}

bool OstaApp::ProcessShellCommand(const OstaCommandLine& commandLine) {
    using Command = OstaCommandLine::ShellCommand;
    switch (commandLine.shellCommand) {
        case Command::Nothing: return true;
        case Command::Open: return OpenShellCommandFile(commandLine.fileName) != nullptr;
        case Command::Usage:
            // A switch without its arguments: say what is missing and end,
            // rather than start as if nothing had been asked.
            shellCommandResult = 1;
            platform::Ui().MessageBox(AppTitle(), commandLine.usageError, platform::MsgButtons::Ok,
                                      platform::MsgIcon::Error);
            return false;
        case Command::Print:
        case Command::PrintTo: {
            // Print the document without a dialog, then end the program.
            if (!OpenShellCommandFile(commandLine.fileName)) return false;
            auto* document = dynamic_cast<OstaDoc*>(docManager_->GetCurrentDocument());
            const auto outcome = document ? document->PrintAll(false, commandLine.printerName)
                                          : platform::chart::PrintOutcome::Failed;
            shellCommandResult = outcome == platform::chart::PrintOutcome::Printed ? 0 : 1;
            if (shellCommandResult != 0) {
                const bool noPrinter = outcome == platform::chart::PrintOutcome::NoPrinter;
                platform::Ui().MessageBox(AppTitle(), PrintFailureText(commandLine, noPrinter),
                                          platform::MsgButtons::Ok, platform::MsgIcon::Warning);
            }
            return false;
        }
    }
    return false;
}

wxDocument* OstaApp::OpenShellCommandFile(const std::string& path) {
    std::vector<std::string> reasons;
    {
        // What the opening says goes into the one message below; when the
        // file opens, its warnings are shown as they came.
        platform::HeldMessages held;
        if (wxDocument* opened = OpenDocumentFile(path)) return opened;
        reasons = held.Take();
    }
    // "Unable to load test" only repeats what the message says first.
    std::erase(reasons, std::string(kTestNotLoadedMessage));
    shellCommandResult = 1;
    platform::Ui().MessageBox(AppTitle(), OpenFailureText(path, reasons), platform::MsgButtons::Ok,
                              platform::MsgIcon::Error);
    return nullptr;
}

void OstaApp::CloseDocumentManager() {
    if (!docManager_) return;
    std::vector<std::string> files;
    if (wxFileHistory* history = docManager_->GetFileHistory()) {
        for (size_t i = 0; i < history->GetCount(); ++i) files.push_back(platform::PathFromWx(history->GetHistoryFile(i)));
    }
    WriteRecentFiles(files, kRecentFileCount);
    delete docManager_;
    docManager_ = nullptr;
}

void OstaApp::OnAbout(wxCommandEvent&) {
    CAboutDlg about(mainFrame);
    about.ShowModal();
}
