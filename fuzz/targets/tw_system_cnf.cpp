// Tickwell's SYSTEM.CNF as start-up reads it (the 574-byte record), then the
// default plan from the setup folder it names and the default folders.
// Checks: both folders end within their fields, the working copies are the
// folders they name (a bare name in the run-time folder), the line cycle is
// 50 or 60 Hz, the fields cleared after a read are clear, and the file is
// never written back.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/fuzz_support.h"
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
    if (size < kSystemConfigSize) return 0;  // a short file is refused before the record is read
    ResetSystemConfig(fuzz::ScratchFolder());
    const std::string file = fuzz::ScratchFolder() + "/" + kSystemConfigFileName;
    std::remove(file.c_str());
    SystemConfig read;
    std::memcpy(&read, data, sizeof read);
    if (!TakeSystemConfig(read)) fuzz::Fail("a whole record was refused");

    CheckFolder(g_systemConfig.shotFolder, g_shotFolder, ConfiguredShotFolder());
    CheckFolder(g_systemConfig.setupFolder, g_setupFolder, ConfiguredSetupFolder());
    if (g_cycleMs != 20.0 && g_cycleMs != 16.66666667) fuzz::Fail("a line cycle of neither 50 nor 60 Hz");
    if (g_systemConfig.reserved564 != 0 || g_systemConfig.reserved566 != 0) fuzz::Fail("a field read stays uncleared");
    if (fuzz::FileExists(file)) fuzz::Fail("SYSTEM.CNF was written back");
    // The default plan is looked up in the setup folder by a walk over it; a
    // folder of this machine outside the scratch folder would make the run
    // depend on what the machine holds.
    const std::string setup = g_setupFolder;
    std::error_code error;
    if (setup.rfind(fuzz::ScratchFolder(), 0) == 0 || !std::filesystem::exists(setup, error)) ResetTestPlan();
    CreateDefaultFolders();
    return 0;
}
