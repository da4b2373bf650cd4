// Ostaline's framed shot download over USB in each of its modes: a stored
// test fetched by its number, the shot that follows an operation (the first
// byte of its first frame already read) and a shot the instrument sends
// again. The input's first byte chooses the mode; the rest is what the
// instrument sends, once the computer has asked (a stored test) or at once.
// Checks: a download reported complete leaves a shot file that opens again,
// its channel rows one after another between the headers and the directory,
// each of them readable; a failed download leaves no file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/osta_download_checks.h"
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
    if (size < 1) return 0;
    const int mode = data[0] % 3;
    const std::string_view answer(reinterpret_cast<const char*>(data + 1), size - 1);
    bool answered = mode != 0;
    if (answered) usb.QueueInput(answer);
    usb.onWrite = [&](const std::vector<std::uint8_t>&) {
        if (!answered) usb.QueueInput(answer);
        answered = true;
    };

    const std::string path = fuzz::ScratchFolder() + "/FUZZ.DAT";
    std::remove(path.c_str());
    ostaGlobals& record = fuzz::Fresh<ostaGlobals>();
    fuzz::CheckDownloadedShot(record.DownloadShot(1, path, mode, *device), path);
    return 0;
}
