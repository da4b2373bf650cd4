// Opening a shot as Ostaline does: a .dat file or an instrument-native file
// through the test object, which reads the header, the directory and the plan,
// then every channel in the analysis; and the Open Test browser's row of it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/reports/ostaTest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::string path = fuzz::WriteScratch("SHOT.DAT", data, size);
    ostaTest& test = fuzz::Fresh<ostaTest>();
    if (test.Load(path)) {
        for (int row = 0; row < test.shot.channelCount; ++row) test.LoadChannel(row, test.samples.data());
    }
    std::string row;
    fuzz::Fresh<ostaTest>().GetShotSummary(path, row);
    return 0;
}
