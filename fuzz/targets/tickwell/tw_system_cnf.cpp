// Tickwell's SYSTEM.CNF as start-up reads it from the run-time folder (the
// 574-byte record), then the default plan from the setup folder it names and
// the default folders. Checks: a file shorter than the record leaves the
// defaults; both folders end within their fields, the working copies are the
// folders they name (a bare name in the run-time folder), the line cycle is
// 50 or 60 Hz, the fields cleared after a read are clear, the read leaves the
// file as it was; the settings written as System Setup writes them read back
// the same.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/record/ostaBytes.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

void CheckFolder(const char (&folder)[kConfigFolderSize], const char* working, const std::string& configured) {
    const void* end = std::memchr(folder, 0, kConfigFolderSize);
    if (!end) fuzz::Fail("a folder runs past its field");
    if (configured.compare(0, kMaxPathSize - 1, working) != 0) fuzz::Fail("a working folder is not the configured one");
    if (std::strpbrk(folder, "/\\") && configured != folder) fuzz::Fail("a folder with a path was changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    ResetSystemConfig(fuzz::ScratchFolder());
    const SystemConfig defaults = g_systemConfig;
    const std::string file = fuzz::WriteScratch(kSystemConfigFileName, data, size);
    if (!ReadSystemConfig()) {
        if (size >= kSystemConfigSize) fuzz::Fail("a whole record was refused");
        if (std::memcmp(&g_systemConfig, &defaults, sizeof defaults) != 0) fuzz::Fail("a short file changed the settings");
        return 0;
    }
    if (size < kSystemConfigSize) fuzz::Fail("a short file was read");

    CheckFolder(g_systemConfig.shotFolder, g_shotFolder, ConfiguredShotFolder());
    CheckFolder(g_systemConfig.setupFolder, g_setupFolder, ConfiguredSetupFolder());
    if (g_cycleMs != 20.0 && g_cycleMs != 16.66666667) fuzz::Fail("a line cycle of neither 50 nor 60 Hz");
    if (g_systemConfig.reserved564 != 0 || g_systemConfig.reserved566 != 0) fuzz::Fail("a field read stays uncleared");
    const std::optional<std::vector<std::uint8_t>> after = ReadFileBytes(file);
    if (!after || after->size() != size || !std::equal(after->begin(), after->end(), data))
        fuzz::Fail("SYSTEM.CNF was written by its read");

    // Written and read again: the same record and working folders.
    const SystemConfig read = g_systemConfig;
    const std::string shots = g_shotFolder;
    const std::string setup = g_setupFolder;
    if (!WriteSystemConfig()) fuzz::Fail("SYSTEM.CNF cannot be written");
    ResetSystemConfig(fuzz::ScratchFolder());
    if (!ReadSystemConfig() || std::memcmp(&g_systemConfig, &read, sizeof read) != 0 || shots != g_shotFolder ||
        setup != g_setupFolder)
        fuzz::Fail("SYSTEM.CNF written reads otherwise");

    // The default plan is looked up in the setup folder by a walk over it; a
    // folder of this machine outside the scratch folder would make the run
    // depend on what the machine holds.
    std::error_code error;
    if (setup.rfind(fuzz::ScratchFolder(), 0) == 0 || !std::filesystem::exists(setup, error)) ResetTestPlan();
    CreateDefaultFolders();
    return 0;
}
