// The instrument's listings as they come off the link, line by line: its
// tests and plans ("DIR", "TPD") and the generic directory ("d").

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/link/hcDevice.h"
#include "ostaline/records/device/ostaDevice.h"

// Each '\r'-ended line of the input goes to the test listing, the plan listing and the directory
// parser until each one reports it is finished, and every line's number is read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    DeviceListing tests(false);
    DeviceListing plans(true);
    static hcDirEntry entries[hcDevice::kDirectoryCapacity];
    int count = 0;
    bool testsDone = false, plansDone = false, directoryDone = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string::npos) end = text.size();
        // The line keeps its '\r'. A last line without one runs to the end because substr clamps
        // the length: "ab\rcd" gives "ab\r", then "cd".
        const std::string line = text.substr(start, end - start + 1);
        if (!testsDone) testsDone = tests.AddLine(line);
        if (!plansDone) plansDone = plans.AddLine(line);
        if (!directoryDone) {
            const hcDirectoryStep step = AddDirectoryLine(line, entries, hcDevice::kDirectoryCapacity, count);
            // Any step other than More ends the directory, so later lines reach only the listings.
            directoryDone = step != hcDirectoryStep::More;
            if (count < 0 || count > hcDevice::kDirectoryCapacity + 1) std::abort();
        }
        ListingNumber(line.c_str());
        start = end + 1;
    }
    return 0;
}
