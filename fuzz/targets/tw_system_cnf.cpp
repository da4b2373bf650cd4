// Tickwell's SYSTEM.CNF as start-up reads it (the 574-byte record), then the
// default plan from the setup folder it names and the default folders.
// Checks: both folders end within their fields and name a folder, the
// working copies are theirs, the line cycle is 50 or 60 Hz, the fields
// cleared after a read are clear, and a file written back holds the record.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "fuzz/fuzz_support.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

void CheckFolder(const char (&folder)[kConfigFolderSize], const char* working) {
    const void* end = std::memchr(folder, 0, kConfigFolderSize);
    if (!end) fuzz::Fail("a folder runs past its field");
    if (std::strcmp(folder, working) != 0) fuzz::Fail("a working folder is not the configured one");
    if (!std::strpbrk(folder, "/\\")) fuzz::Fail("a folder that names no path");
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

    CheckFolder(g_systemConfig.shotFolder, g_shotFolder);
    CheckFolder(g_systemConfig.setupFolder, g_setupFolder);
    if (g_cycleMs != 20.0 && g_cycleMs != 16.66666667) fuzz::Fail("a line cycle of neither 50 nor 60 Hz");
    if (g_systemConfig.reserved564 != 0 || g_systemConfig.reserved566 != 0) fuzz::Fail("a field read stays uncleared");
    if (fuzz::FileExists(file)) {
        std::ifstream in(file, std::ios::binary);
        const std::string written(std::istreambuf_iterator<char>(in), {});
        if (written.size() != sizeof g_systemConfig || std::memcmp(written.data(), &g_systemConfig, sizeof g_systemConfig) != 0)
            fuzz::Fail("SYSTEM.CNF written back does not hold the record");
    }
    // The default plan is looked up in the setup folder by a walk over it; a
    // folder of this machine outside the scratch folder would make the run
    // depend on what the machine holds.
    const std::string setup = g_setupFolder;
    std::error_code error;
    if (setup.rfind(fuzz::ScratchFolder(), 0) == 0 || !std::filesystem::exists(setup, error)) ResetTestPlan();
    CreateDefaultFolders();
    return 0;
}
