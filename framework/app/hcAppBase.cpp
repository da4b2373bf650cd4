/*
 * Keeps a list of live application objects so that hcGetApp returns the newest one. Loads and
 * saves the application's fields from the per-user settings store, each with a default. Builds
 * export paths, default folders and the logo-change mark from those fields, and runs the external
 * report exporter. LoadSettings must run before the fields are used: it opens the store and fills
 * InstallDir first, because the exporter path, the shipped plan and several defaults derive from
 * it. It then calls the product's LoadAppSettings, and SaveSettings likewise ends with
 * SaveAppSettings.
 */
#include "framework/app/hcAppBase.h"

#include <sys/auxv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/util/hcFiles.h"
#include "framework/util/hcPaths.h"
#include "framework/util/hcTimer.h"
#include "framework/util/hcWait.h"
#include "platform/process/process.h"
#include "platform/process/start_environment.h"
#include "platform/settings/settings_store.h"
#include "platform/uiservices/ui_services.h"

namespace {

// The exporter's wait: in slices of this length, pumping events between them.
constexpr std::uint32_t kExporterWaitSliceMs = 75;
// The setting is in whole seconds, so the default of 5 * 60 * 1000 ms gives 300.
constexpr int kDefaultExporterTimeoutSeconds = kDefaultExporterTimeoutMs / 1000;

// What the exporter's exit code tells, to follow the code in the message.
std::string ExporterFailureReason(int exitCode) {
    // Any code other than 2 to 6, including negative ones, adds nothing, so the message then shows
    // only the number.
    switch (exitCode) {
        case 2: return ": the report template, its schema or the XML report cannot be read";
        case 3: return ": the report template is malformed";
        case 4: return ": the XML report does not meet its schema";
        case 5: return ": the report PDF cannot be written";
        case 6: return ": a graph page picture cannot be read, the report lacks it";
        default: return "";
    }
}

// Application objects alive, in the order of construction.
std::vector<hcAppBase*>& LiveApps() {
    // A function-local static exists before any application constructor uses it, whatever the
    // order of static initialisation.
    static std::vector<hcAppBase*> apps;
    return apps;
}

platform::SettingsStore& Store() { return platform::Settings(); }

// A text entry of "Settings"; a missing or empty one takes the default.
std::string TextSetting(const char* entry, const std::string& fallback) {
    std::string value = Store().GetString(kSettingsSection, entry, "");
    return value.empty() ? fallback : value;
}

int IntSetting(const char* entry, int fallback) {
    return Store().GetInt(kSettingsSection, entry, fallback);
}

// A join that keeps an empty base relative ("" + "Xml" gives "Xml").
std::string JoinRelative(const std::string& base, const std::string& part) {
    return base.empty() ? part : JoinPath(base, part);
}

}  // namespace

hcAppBase::hcAppBase(std::string appTitle, hcDeviceEntries deviceEntries)
    : appTitle_(std::move(appTitle)), deviceEntries_(deviceEntries) {
    // Pushed last, so hcGetApp returns this object until a newer one is constructed or this one is
    // destroyed.
    LiveApps().push_back(this);
}

hcAppBase::~hcAppBase() {
    std::vector<hcAppBase*>& apps = LiveApps();
    // Erase-remove drops this object wherever it sits, so destroying an older application leaves
    // the newer one current.
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

hcAppBase& hcGetApp() {
    if (LiveApps().empty()) {
        // Built only by the first call that finds the list empty; as a static it stays listed
        // until exit, so no later call builds another.
        static hcAppBase defaults("");  // registers itself, below any later application
    }
    return *LiveApps().back();
}

std::string GetProgramFolder() {
    std::error_code error;
    // /proc/self/exe links to the running program file, so reading it gives its full path whatever
    // the current folder is.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        // Without /proc: the path the program was started by, which the
        // system keeps for it, with its links resolved.
        const char* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
        program = started ? std::filesystem::canonical(started, error) : std::filesystem::path();
        // Last resort is the current folder; appending an empty part gives it a trailing
        // separator, so taking its folder keeps that folder rather than its parent.
        if (!started || error) program = std::filesystem::current_path(error) / "";
    }
    // Drops the file name, e.g. "/opt/app/bin/prog" gives "/opt/app/bin/".
    return GetFolderOfPathWithSlash(program.string());
}

void hcAppBase::LoadSettings(const std::string& registryKey) {
    registryKey_ = registryKey;
    platform::UseUserSettings(registryKey_, appTitle_);

    // InstallDir comes first: the exporter path, the shipped plan, the export folder and the logo
    // all default to paths inside it.
    InstallDir = TextSetting("InstallDir", GetProgramFolder());
    ExporterPath = JoinPath(InstallDir, kReportExporterName);
    // The default folders lie in the user's data folder, never in the program's
    // folder: a rebuilt or removed program folder must not take shots along.
    const std::string userFiles = DefaultFilesFolder();
    TestFolder = TextSetting("TestFolder", JoinPath(userFiles, kDefaultTestFolderName));
    TestPlanFolder = TextSetting("TestPlanFolder", JoinPath(userFiles, kDefaultTestPlanFolderName));
    std::string defaultPlan = JoinPath(TestPlanFolder, kDefaultTestPlanFile);
    // A folder the system cannot look into (a name too long, no access)
    // holds no plan; the settings file may hold any folder.
    std::error_code error;
    // The shipped copy is tried only when the plan folder lacks the file; if neither exists, the
    // plan folder's path is kept as the default.
    if (!std::filesystem::exists(defaultPlan, error)) {
        const std::string shipped = JoinPath(JoinPath(InstallDir, kDefaultTestPlanFolderName), kDefaultTestPlanFile);
        if (std::filesystem::exists(shipped, error)) defaultPlan = shipped;
    }
    // A stored TestPlanDefault overrides both candidates.
    TestPlanDefault = TextSetting("TestPlanDefault", defaultPlan);
    USBEnabled = IntSetting("USBEnabled", 1);
    PrintPortrait = IntSetting("PrintPortrait", 1);
    AutoExportExcel = IntSetting("AutoExportExcel", 0);
    AutoExportXml = IntSetting("AutoExportXml", 0);
    AutoExportPdf = IntSetting("AutoExportPdf", 0);
    AutoExportFolder = TextSetting("AutoExportFolder", JoinPath(InstallDir, "Export"));
    AppLogo = TextSetting("AppLogo", JoinPath(InstallDir, "report_logo.bmp"));
    ComPort = IntSetting("ComPort", 0);
    PrintInColor = IntSetting("PrintInColor", 0);
    CyclesPerSecond = IntSetting("CyclesPerSecond", 60);
    // Without stored device entries the two fields keep their construction defaults, 1 and 0.
    if (deviceEntries_ == hcDeviceEntries::Stored) {
        DeviceAutoDetect = IntSetting("DeviceAutoDetect", 1);
        DeviceSlowSerial = IntSetting("DeviceSlowSerial", 0);
    }
    int timeoutSeconds = IntSetting("ExporterTimeoutSeconds", kDefaultExporterTimeoutSeconds);
    // Zero or a negative value means the default, e.g. -5 gives 300 seconds.
    if (timeoutSeconds <= 0) timeoutSeconds = kDefaultExporterTimeoutSeconds;
    // Capped at one day so the product fits in 32 bits: 86400 * 1000 = 86,400,000 ms.
    ExporterTimeoutMs = static_cast<std::uint32_t>(std::min(timeoutSeconds, 24 * 3600)) * 1000u;
    const int vendorId = GetHexSetting("USBVendorId", kDefaultUsbVendorId);
    // Only 1 to 0xFFFF fits a 16-bit identifier; 0, negative results and larger values such as
    // "1FFFF" (131071) take the default.
    USBVendorId = vendorId > 0 && vendorId <= 0xFFFF ? static_cast<std::uint16_t>(vendorId) : kDefaultUsbVendorId;

    // Called last so the product's settings can rely on the framework fields already loaded.
    LoadAppSettings();
}

std::string hcAppBase::RunTimeFolder(hcUserFolderKind kind) const { return UserStateFolder(kind, appTitle_); }

std::string hcAppBase::DefaultFilesFolder() const {
    const std::string base = UserFolder(hcUserFolderKind::Data);
    // Falls back to InstallDir, so LoadSettings must set InstallDir before calling this.
    return base.empty() ? InstallDir : JoinPath(base, appTitle_);
}

void hcAppBase::CreateDefaultFolders() const {
    const std::string userFiles = DefaultFilesFolder();
    for (const auto& [folder, name] : {std::pair{&TestFolder, kDefaultTestFolderName},
                                       std::pair{&TestPlanFolder, kDefaultTestPlanFolderName}}) {
        // The comparison is of text, so the default folder written another way counts as a user's
        // choice and is not created.
        if (*folder == JoinPath(userFiles, name)) CreateFolderTree(*folder);
    }
}

std::string hcAppBase::ReportLogoChangePath() const {
    return JoinPath(RunTimeFolder(hcUserFolderKind::Config), "report_logo_changed");
}

int hcAppBase::MarkReportLogoChanged() {
    const int touched = TouchFile(JoinPath(InstallDir, GetReportTemplateName()));
    std::FILE* mark = std::fopen(ReportLogoChangePath().c_str(), "wb");  // emptied: its time becomes now
    // The mark counts only if the file both opened and closed without error.
    const bool marked = mark && std::fclose(mark) == 0;
    // Either time is enough to tell that older reports are stale.
    if (touched || marked) return 1;
    platform::Ui().MessageBox(AppTitle(),
                              "The reports made before could not be marked out of date: they keep the old "
                              "logo until they are made again.",
                              platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    return 0;
}

void hcAppBase::SaveSettings() {
    platform::SettingsStore& store = Store();
    auto text = [&](const char* entry, const std::string& value) {
        store.WriteString(kSettingsSection, entry, value);
    };
    auto number = [&](const char* entry, int value) {
        store.WriteInt(kSettingsSection, entry, value);
    };
    // InstallDir, ExporterTimeoutMs and USBVendorId are not written, so they keep whatever the
    // store or the defaults give them.
    text("TestFolder", TestFolder);
    text("TestPlanFolder", TestPlanFolder);
    text("TestPlanDefault", TestPlanDefault);
    text("AutoExportFolder", AutoExportFolder);
    text("AppLogo", AppLogo);
    number("AutoExportExcel", AutoExportExcel);
    number("AutoExportXml", AutoExportXml);
    number("AutoExportPdf", AutoExportPdf);
    number("USBEnabled", USBEnabled);
    number("PrintPortrait", PrintPortrait);
    number("ComPort", ComPort);
    number("PrintInColor", PrintInColor);
    number("CyclesPerSecond", CyclesPerSecond);
    // Mirrors LoadSettings, so a product without these entries never gains them in its store.
    if (deviceEntries_ == hcDeviceEntries::Stored) {
        number("DeviceAutoDetect", DeviceAutoDetect);
        number("DeviceSlowSerial", DeviceSlowSerial);
    }
    SaveAppSettings();
}

int hcAppBase::GetHexSetting(const char* entry, int fallback) {
    std::string text = Store().GetString(kSettingsSection, entry, "");
    if (text.empty()) return fallback;
    // As "%x" reads: blanks, an optional sign and "0x", then hexadecimal digits.
    char* end = nullptr;
    // Parsing stops at the first non-hexadecimal character, e.g. "1Ag" reads 26, while "zz" leaves
    // end at the start.
    unsigned long value = std::strtoul(text.c_str(), &end, 16);
    if (end == text.c_str()) return fallback;
    // Keeps the low 32 bits, so "FFFFFFFF" becomes -1 on a two's-complement int, which callers
    // such as LoadSettings then reject.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

void hcAppBase::WriteHexSetting(const char* entry, int value) {
    char text[16];
    // Cast to unsigned because %X expects it; e.g. 255 writes "FF", and 16 bytes hold the eight
    // digits of a 32-bit value.
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    Store().WriteString(kSettingsSection, entry, text);
}

void hcAppBase::MakeExportPath(std::string& out, const std::string& testPath,
                               const std::string& extension, const std::string& subfolder) {
    // Either separator counts, and the path splits at the last one found.
    std::size_t at = testPath.find_last_of("/\\");
    std::string folder;
    std::string name = testPath;
    if (at != std::string::npos) {
        // A separator at position 0 stays as the folder; without it, substr(0, 0) would give an
        // empty folder and a relative result.
        folder = at == 0 ? testPath.substr(0, 1) : testPath.substr(0, at);  // "/x.dat": the root
        name = testPath.substr(at + 1);
    }
    std::size_t dot = name.rfind('.');
    // Only the last extension goes: "run.1.dat" becomes "run.1", and a name without a dot stays
    // whole.
    if (dot != std::string::npos) name.erase(dot);
    name = FitFileName(name, extension);

    // E.g. "/data/t1.dat" with ".xml" and "Xml" gives "/data/Xml/t1.xml", and "t1.dat" with an
    // empty subfolder gives "t1.xml".
    out = JoinRelative(JoinRelative(folder, subfolder), name);
}

int hcAppBase::RunReportExporter(const std::string& xmlPath, const std::string& pdfPath) {
    std::string templatePath = JoinPath(InstallDir, GetReportTemplateName());
    std::string schemaPath = JoinPath(InstallDir, GetReportSchemaName());

    // Large memory pages spare the exporter much of the cost of first touching
    // the memory its pictures fill (start_environment.h).
    platform::ChildProcess exporter;
    // The first argument is the exporter's own name as argv[0]; then come template, schema, XML
    // and PDF, in that order.
    if (!exporter.Start(ExporterPath, {kReportExporterName, templatePath, schemaPath, xmlPath, pdfPath},
                        {platform::TunablesWithLargeMemoryPages()})) {
        ShowAppMessage("Unable to generate report: the report exporter " + ExporterPath +
                       " cannot be started: " + std::strerror(exporter.error()));
        return 0;
    }

    // The deadline counts from the exporter's start.
    CTimer limit(ExporterTimeoutMs);
    platform::ChildProcess::State state;
    // Short waits let PumpMessages run between them, so the interface stays live; an exit is seen
    // within one slice.
    while ((state = exporter.Wait(kExporterWaitSliceMs)) == platform::ChildProcess::State::Running) {
        if (limit.IsExpired()) {
            exporter.Terminate();
            char text[160];
            std::snprintf(text, sizeof text,
                          "Unable to generate report: the report exporter did not finish within "
                          "%u seconds",
                          static_cast<unsigned>(ExporterTimeoutMs / 1000));
            ShowAppMessage(text);
            return 0;
        }
        PumpMessages();
    }
    // A state other than Running or Exited gives 0 without a message.
    if (state != platform::ChildProcess::State::Exited) return 0;  // exit code unreadable
    if (exporter.ExitCode() == 0) return 1;

    char text[64];
    std::snprintf(text, sizeof text, "Error generating report, error=%d", exporter.ExitCode());
    // E.g. exit code 4 shows "Error generating report, error=4: the XML report does not meet its
    // schema".
    ShowAppMessage(text + ExporterFailureReason(exporter.ExitCode()));
    return 0;
}

void hcAppBase::ShowAppMessage(const std::string& text) {
    platform::Ui().MessageBox(appTitle_, text, platform::MsgButtons::Ok, platform::MsgIcon::None);
}
