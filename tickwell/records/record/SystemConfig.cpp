/*
 * Sets up, reads and writes the system configuration record kept as SYSTEM.CNF in the run-time
 * folder, and derives the working shot and setup folders and the line cycle time from it.
 * ResetSystemConfig must run first: it sets g_programFolder, which every folder is then resolved
 * against. ReadSystemConfig then overlays the file's record through TakeSystemConfig, which bounds
 * the folder fields and recomputes g_shotFolder, g_setupFolder and g_cycleMs. WriteSystemConfig
 * stores g_systemConfig back unchanged, byte for byte.
 */
#include "tickwell/records/record/SystemConfig.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/util/hcPaths.h"
#include "platform/text/cp1252.h"
#include "framework/util/hcUserFolders.h"
#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/helpers/twStrings.h"

namespace {

// Copied whole into g_systemConfig.colours by ResetSystemConfig; nothing else reads it here.
constexpr std::uint16_t kDefaultColours[kConfigColourCount] = {7, 8, 14, 7, 1, 15, 15, 1, 7, 14, 4, 15, 10, 0, 15};

std::string SystemConfigPath() { return PathJoin(g_programFolder, kSystemConfigFileName); }

// The default folder by name in g_programFolder, as a full path; empty when
// it cannot be made absolute.
std::filesystem::path DefaultFolder(const char* name) {
    std::error_code error;
    // The error_code form reports failure instead of throwing, so a folder that cannot be made
    // absolute gives an empty path.
    std::filesystem::path full = std::filesystem::absolute(PathJoin(g_programFolder, name), error);
    return error ? std::filesystem::path{} : full;
}

bool SetDefaultFolder(char (&folder)[kConfigFolderSize], const char* name) {
    const std::filesystem::path full = DefaultFolder(name);
    // A path of kConfigFolderSize bytes or more would leave no room for the terminating NUL. The
    // field is then left as it was, which is empty right after the reset.
    if (full.empty() || full.native().size() >= kConfigFolderSize) return false;
    SetFieldText(folder, full.native());
    return true;
}

// A folder field as the program uses it: as written when it holds a
// separator; a bare name in g_programFolder; nothing, the default folder.
std::string ConfiguredFolder(const char (&stored)[kConfigFolderSize], const char* defaultName) {
    // strnlen keeps the read inside the field even when it holds no NUL.
    const std::string text(stored, strnlen(stored, kConfigFolderSize));
    // Either slash counts as a separator, so "C:\KR5100\SHOTS" and "/nowhere/setup" are both used
    // as written.
    if (text.find_first_of("/\\") != std::string::npos) return text;
    // An empty field takes the default name, so "" gives g_programFolder/shots and "DATA" gives
    // g_programFolder/DATA. The result is empty when DefaultFolder fails.
    return DefaultFolder(text.empty() ? defaultName : text.c_str()).string();
}

}  // namespace

std::string ConfiguredShotFolder() { return ConfiguredFolder(g_systemConfig.shotFolder, kDefaultShotFolderName); }

std::string ConfiguredSetupFolder() { return ConfiguredFolder(g_systemConfig.setupFolder, kDefaultSetupFolderName); }

std::string ConfigFolderRefusal(const char* what, const std::string& folder) {
    // One byte of the field is kept for the NUL, so a 259-byte folder fits and a 260-byte one is
    // refused.
    constexpr std::size_t limit = kConfigFolderSize - 1;
    if (folder.size() <= limit) return {};
    return "The " + std::string(what) + " folder's name is " + std::to_string(folder.size()) +
           " bytes long; the system setup keeps at most " + std::to_string(limit) +
           " bytes. Please choose a folder with a shorter path.\n\n" + platform::NameForDisplay(folder);
}

bool RefuseConfigFolder(const char* what, const std::string& folder) {
    const std::string refusal = ConfigFolderRefusal(what, folder);
    if (refusal.empty()) return false;
    AppMessageBox("%s", refusal.c_str());
    return true;
}

void SetWorkingFolders() {
    SetFieldText(g_shotFolder, ConfiguredShotFolder(), kMaxPathSize - 1);
    SetFieldText(g_setupFolder, ConfiguredSetupFolder(), kMaxPathSize - 1);
}

std::string RunTimeFilesFolder(const std::string& programFolder) {
    // Without a user data folder the program's own folder serves.
    const std::string base = UserFolder(hcUserFolderKind::Data);
    if (base.empty()) return programFolder;
    const std::string data = JoinPath(base, kTickwellDataFolderName) + "/";
    std::error_code error;
    // A failure to create the folder is ignored; the path is returned either way. It ends in "/",
    // so file names can be appended to it directly.
    std::filesystem::create_directories(data, error);
    return data;
}

void ResetSystemConfig(const std::string& runTimeFolder) {
    g_systemConfig = SystemConfig{};
    ClearShotWorkArea();
    // g_programFolder stays empty when runTimeFolder does not fit. It must be set before
    // SetDefaultFolder, because DefaultFolder joins onto it.
    g_programFolder[0] = '\0';
    if (runTimeFolder.size() < kMaxPathSize) SetFieldText(g_programFolder, runTimeFolder, kMaxPathSize - 1);
    // The folders stand in the run-time folder until SYSTEM.CNF names others.
    SetDefaultFolder(g_systemConfig.shotFolder, kDefaultShotFolderName);
    SetDefaultFolder(g_systemConfig.setupFolder, kDefaultSetupFolderName);
    SetWorkingFolders();

    std::memcpy(g_systemConfig.colours, kDefaultColours, sizeof kDefaultColours);
    g_systemConfig.reserved4 = 0xC200;
    g_systemConfig.reserved8 = 1;
    g_systemConfig.plotVelocity = 1;
    g_systemConfig.printTestPlan = 1;
    SetCycleTime();
}

int ReadSystemConfig() {
    SystemConfig read{};
    {
        FilePtr file = OpenFile(SystemConfigPath(), "rb");
        // The record is read into a local, so a missing file or a short one, such as 100 bytes,
        // leaves g_systemConfig with its defaults. The block closes the file before the record is
        // taken.
        if (!file || std::fread(&read, sizeof read, 1, file.get()) != 1) {
            ErrorBox("Cannot open System Setup File");
            return 0;
        }
    }
    return TakeSystemConfig(read);
}

int TakeSystemConfig(SystemConfig read) {
    // The folders are text fields of the file: keep each within its field.
    read.shotFolder[kConfigFolderSize - 1] = '\0';
    read.setupFolder[kConfigFolderSize - 1] = '\0';
    // These two words are cleared in memory only; SYSTEM.CNF keeps whatever it holds.
    read.reserved564 = 0;
    read.reserved566 = 0;
    g_systemConfig = read;
    SetWorkingFolders();
    SetCycleTime();
    return 1;
}

void CreateDefaultFolders() {
    const std::pair<const char*, const char*> folders[] = {{g_shotFolder, kDefaultShotFolderName},
                                                           {g_setupFolder, kDefaultSetupFolderName}};
    for (const auto& [working, name] : folders) {
        const std::filesystem::path full = DefaultFolder(name);
        std::error_code error;
        // The comparison is by path text. A folder is made only when it is exactly the default
        // one, so a folder that SYSTEM.CNF names elsewhere is never created.
        if (!full.empty() && full == working) std::filesystem::create_directories(full, error);
    }
}

int WriteSystemConfig() {
    if (!ReplaceFileContents(SystemConfigPath(), &g_systemConfig, sizeof g_systemConfig)) {
        ErrorBox("Cannot open System Setup File");
        return 0;
    }
    return 1;
}

// Any non-zero value counts as 50 Hz.
void SetCycleTime() { g_cycleMs = g_systemConfig.cycles ? 20.0 : 16.66666667; }
