// Tickwell's framed shot download over USB, stored or live, with the timer's
// answers taken from the input: a download reported complete leaves a shot
// file that opens again, with every channel row between the header (two of
// them in a live shot's file) and the directory; a failed one leaves no file.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "framework/link/hcHidCom.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/tw_fuzz_support.h"
#include "platform/hid/fake_hid.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/protocol/twShotDownload.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    static fuzz::RushingClock clock;
    static platform::ScopedClock rushing(clock);
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    g_abort = 0;
    std::strcpy(g_shotFolder, fuzz::ScratchFolder().c_str());
    const std::string path = fuzz::ScratchFolder() + "/FUZZ.DAT";
    std::remove(path.c_str());

    // The first byte says whether the shot follows an operation (live); the
    // rest is what the timer sends, all of it once the computer has spoken.
    if (size < 1) return 0;
    const int live = data[0] & 1;
    const std::string_view answer(reinterpret_cast<const char*>(data + 1), size - 1);
    platform::FakeHidBackend bus;
    platform::FakeHidDevice& device = bus.AddDevice(CHidCom::kDefaultVendorId, CHidCom::kFirstProductId);
    bool answered = false;
    device.onWrite = [&](const std::vector<std::uint8_t>&) {
        if (!answered) device.QueueInput(answer);
        answered = true;
    };
    if (live) {
        device.QueueInput(answer);
        answered = true;
    }
    g_systemConfig.usbEnabled = 1;
    g_hidPort.SetBackend(&bus);
    if (!g_hidPort.Open()) fuzz::Fail("the fake timer does not open");

    const int done = DownloadShot(1, "FUZZ.DAT", live);
    g_hidPort.Close();
    g_hidPort.SetBackend(nullptr);
    fuzz::CheckDownloadedTickwellShot(done, path, live);
    return 0;
}
