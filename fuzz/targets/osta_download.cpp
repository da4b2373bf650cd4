// Ostaline's framed download of a stored test over USB, the instrument's
// answers to the test's number taken from the input: a download reported
// complete leaves a shot file that opens again; a failed one leaves no file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/link/simulated_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::RushingClock clock;
    static platform::ScopedClock rushing(clock);
    // The simulator answers the connection; the input answers the download.
    // Link and device are made anew for each input, so that no state of an
    // earlier input's download carries over.
    auto link = std::make_unique<testsupport::SimulatedLink>(testsupport::LinkTransport::Usb);
    auto device = std::make_unique<ostaDevice>();
    link->Attach(*device);
    platform::FakeHidDevice& usb = *link->UsbDevice();
    if (!device->EnsureConnected(0)) fuzz::Fail("the simulated instrument does not connect");
    usb.inputReports.clear();
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    bool answered = false;
    usb.onWrite = [&](const std::vector<std::uint8_t>&) {
        if (!answered) usb.QueueInput(answer);
        answered = true;
    };

    const std::string path = fuzz::ScratchFolder() + "/FUZZ.DAT";
    std::remove(path.c_str());
    ostaGlobals& record = fuzz::Fresh<ostaGlobals>();
    const int done = record.DownloadShot(1, path, 0, *device);
    if (done && !fuzz::Fresh<ostaGlobals>().LoadShotHeader(path)) fuzz::Fail("a download reported complete does not open");
    if (!done && fuzz::FileExists(path)) fuzz::Fail("a failed download left a file");
    return 0;
}
