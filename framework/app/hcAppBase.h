#pragma once
// The application's settings and services that the framework and the
// products need without the GUI library: folders, instrument port, export and
// print options, their loading and saving, the export paths and the run of
// the external report exporter. The GUI application class hcWinApp is one of
// these; code without GUI reaches the running one through hcGetApp().
//
// Settings live in the section "Settings" of the per-user settings store
// (platform/settings), under the company key and the application title.

#include <cstdint>
#include <string>

#include "framework/util/hcUserFolders.h"

class hcDevice;

// Whether the settings carry the instrument-detection entries
// "DeviceAutoDetect" and "DeviceSlowSerial" (Ostaline's form) or not (Tickwell's).
enum class hcDeviceEntries { Stored, NotStored };

inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kSettingsCompanyKey[] = "Halcyra-inc";
// The exporter's program file in the install folder.
inline constexpr char kReportExporterName[] = "hcReportExport";
// The default plan's file name in the plan folder and in the install folder's TestPlans.
inline constexpr char kDefaultTestPlanFile[] = "default.set";
// The default test and plan folders, in the user's data folder for the
// application (the plan folder's name is also where the install folder keeps
// the shipped default plan).
inline constexpr char kDefaultTestFolderName[] = "Tests";
inline constexpr char kDefaultTestPlanFolderName[] = "TestPlans";
inline constexpr std::uint32_t kDefaultExporterTimeoutMs = 5 * 60 * 1000;
inline constexpr std::uint16_t kDefaultUsbVendorId = 0xF0C5;

class hcAppBase {
public:
    // appTitle names the settings file and captions the application's messages.
    explicit hcAppBase(std::string appTitle,
                       hcDeviceEntries deviceEntries = hcDeviceEntries::Stored);
    virtual ~hcAppBase();
    hcAppBase(const hcAppBase&) = delete;
    hcAppBase& operator=(const hcAppBase&) = delete;

    int SelectDefaultFolder = 1;  // the next history combo that loads selects its default
    int PrintPortrait = 1;
    int ComPort = 0;              // serial port number minus 1
    int DeviceAutoDetect = 1;     // look for the instrument on every port
    int DeviceSlowSerial = 0;     // 19200 baud instead of 115200
    int ReportViewEnabled = 0;    // set by the product at start
    int PrintInColor = 0;
    int CyclesPerSecond = 60;     // mains frequency, 60 or 50
    int OverlayRequest = 0;       // the next new document becomes an overlay
    std::string InstallDir;       // ends with '/' when taken from the program's location
    std::string ExporterPath;     // InstallDir + kReportExporterName
    std::string TestFolder;
    std::string TestPlanFolder;
    std::string Version;          // set by the product at start
    std::string AppLogo;
    std::string ProgramName;      // set by the product at start
    std::string TestPlanDefault;
    int USBEnabled = 1;           // the instrument over USB instead of the serial port
    int AutoExportExcel = 0;
    int AutoExportXml = 0;
    int AutoExportPdf = 0;
    std::string AutoExportFolder; // only loaded and written back
    // Where the user ticks the export formats, named when a forced export has
    // none to write; set by the product at start.
    std::string ExportSettingsPlace = "the application settings (Report and Export)";
    // A report exporter still running after this long is ended and the export
    // fails ("ExporterTimeoutSeconds", read only, never written).
    std::uint32_t ExporterTimeoutMs = kDefaultExporterTimeoutMs;
    // The maker's USB vendor identifier the link looks for ("USBVendorId", in
    // hexadecimal; read only, never written).
    std::uint16_t USBVendorId = kDefaultUsbVendorId;

    // Opens the per-user settings of registryKey and this application's title
    // (unless a test installed a store) and loads the fields above from the
    // section "Settings", each with its default; then LoadAppSettings. The
    // default test and plan folders lie in DefaultFilesFolder() (nothing is
    // created here); the default plan is the plan folder's default.set, or the
    // one the install folder ships when the plan folder has none.
    void LoadSettings(const std::string& registryKey = kSettingsCompanyKey);
    // Writes the fields back (all but InstallDir), then SaveAppSettings.
    void SaveSettings();

    // A "Settings" text entry read as hexadecimal ("FFFFFF"); the default when
    // the entry is missing, empty or does not start with a hexadecimal number.
    int GetHexSetting(const char* entry, int fallback);
    // Writes the value as upper-case hexadecimal without prefix or padding.
    void WriteHexSetting(const char* entry, int value);

    // out = <folder of testPath>/<subfolder>/<name of testPath with extension>,
    // where the extension (".xml") replaces the name's own; a name too long
    // for the system is shortened (FitFileName). No folder is made: a
    // report's folder is made when the report is written.
    static void MakeExportPath(std::string& out, const std::string& testPath,
                               const std::string& extension, const std::string& subfolder);

    // Runs the report exporter with the template, the schema, the XML report
    // and the PDF to write, keeping the user interface live while it works.
    // 1 when it ended with exit code 0; otherwise 0 after telling the user.
    int RunReportExporter(const std::string& xmlPath, const std::string& pdfPath);

    // The folder for a file the program writes while it runs (the PDF
    // viewer's state, ...): the user's folder of that kind for this
    // application (hcUserFolders.h), created; empty when there is none.
    std::string RunTimeFolder(hcUserFolderKind kind) const;
    // Where the default test and plan folders lie: the user's data folder for
    // this application; InstallDir only when no user folder can be named.
    std::string DefaultFilesFolder() const;
    // Makes the test and plan folders when they are the default ones and are
    // missing, so that a first download has somewhere to go. Folders the user
    // chose are left alone: a drive that is not mounted is not replaced by an
    // empty folder.
    void CreateDefaultFolders() const;

    // The report logo changed, so every report made before is out of date:
    // touches the report template and renews the logo-change mark in the
    // run-time folder, whose time counts as the template's when the template
    // cannot be touched (a read-only install). 1 when either was done; else
    // 0 after telling the user that old reports keep the old logo.
    int MarkReportLogoChanged();
    // The file whose last-write time is the last change of the report logo.
    std::string ReportLogoChangePath() const;

    // The product's own settings, loaded after and saved after the framework's.
    virtual void LoadAppSettings() {}
    virtual void SaveAppSettings() {}
    // File names, in the install folder, of the report template and schema.
    virtual std::string GetReportTemplateName() { return {}; }
    virtual std::string GetReportSchemaName() { return {}; }
    // The application's instrument link; none by default.
    virtual hcDevice* GetDevice() { return nullptr; }
    // The main window's title, UTF-8; empty, and setting it does nothing,
    // while the application has no main window.
    virtual std::string GetMainWindowTitle() { return {}; }
    virtual void SetMainWindowTitle(const std::string& title) { (void)title; }

    const std::string& AppTitle() const { return appTitle_; }
    // The key last given to LoadSettings.
    const std::string& RegistryKey() const { return registryKey_; }

private:
    // A message box captioned with the application title, OK button.
    void ShowAppMessage(const std::string& text);

    std::string appTitle_;
    std::string registryKey_;
    hcDeviceEntries deviceEntries_;
    hcAppBase* previousApp_;
};

// The running application's object: the one constructed last and still
// alive. Before any is constructed, an object with the construction defaults
// (no settings loaded).
hcAppBase& hcGetApp();

// The folder of the running program file, with a trailing '/'.
std::string GetProgramFolder();
