// Opening a .DAT shot as Tickwell does: header, directory and plan into the
// global records, then every channel.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    const std::string path = fuzz::WriteScratch("SHOT.DAT", data, size);
    if (LoadShotHeader(path)) {
        for (int row = 0; row < g_shotState.channelCount; ++row) ReadShotChannel(row, g_samples);
    }
    return 0;
}
