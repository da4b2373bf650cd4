// The timer's two listings as they come off the link: its shots ("DIR") and
// its stored plans ("TPD", in both list forms). Checks: the shot rows stay
// within the directory and each text within its field; every plan line names
// its plan in figures first, and the upload list every slot of the timer.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/tw_fuzz_support.h"
#include "tickwell/records/protocol/twTimerDirectories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string listing(reinterpret_cast<const char*>(data), size);
    static auto directory = std::make_unique<DeviceShotDirectory>();
    std::memset(directory.get(), 0, sizeof *directory);
    ParseShotDirectory(listing, *directory);
    fuzz::CheckShotDirectory(*directory);
    for (int uploadMode : {0, 1}) fuzz::CheckPlanLines(ParsePlanDirectory(listing, uploadMode), uploadMode != 0);
    return 0;
}
