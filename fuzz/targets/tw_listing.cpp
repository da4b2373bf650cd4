// The timer's two listings as they come off the link: its shots ("DIR") and
// its stored plans ("TPD", in both list forms).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "tickwell/records/protocol/twTimerDirectories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string listing(reinterpret_cast<const char*>(data), size);
    static auto directory = std::make_unique<DeviceShotDirectory>();
    std::memset(directory.get(), 0, sizeof *directory);
    ParseShotDirectory(listing, *directory);
    if (directory->count > kMaxDirectoryShots) std::abort();
    for (int uploadMode : {0, 1}) ParsePlanDirectory(listing, uploadMode);
    return 0;
}
