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
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/osta_channels.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/link/simulated_link.h"

namespace {

// The rows of the shot file written follow the headers, each after the last,
// the last ending where the directory starts. Nothing lies between them but
// whole headers: a header frame that comes between two channels writes one
// there, which the loaders pass over.
void CheckChannelRows(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
    ShotFileLayout layout;
    if (!bytes || ReadShotLayout(*bytes, layout) != ShotLayoutResult::Ok) fuzz::Fail("the shot file does not read");
    if (layout.channelCount == 0) fuzz::Fail("a downloaded shot has no channel");
    const std::uint64_t first = layout.channels[0].offset;
    // Each header frame writes a header (a live or re-sent shot has one
    // before them); the loaders read the first.
    if (first % kShotHeaderSize != 0 || first < kShotHeaderSize)
        fuzz::Fail("the first channel row does not follow the headers");
    const auto onlyHeadersBetween = [](std::uint64_t end, std::uint64_t start) {
        return start >= end && (start - end) % kShotHeaderSize == 0;
    };
    std::uint64_t next = first;
    for (int row = 0; row < layout.channelCount; ++row) {
        const ChannelEntry& entry = layout.channels[row];
        if (!onlyHeadersBetween(next, entry.offset)) fuzz::Fail("a channel row does not follow the one before");
        next = std::uint64_t{entry.offset} + entry.length;
    }
    if (!onlyHeadersBetween(next, layout.directoryOffset))
        fuzz::Fail("the last channel row does not end at the directory");
}

}  // namespace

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
    const int done = record.DownloadShot(1, path, mode, *device);
    if (!done) {
        if (fuzz::FileExists(path)) fuzz::Fail("a failed download left a file");
        return 0;
    }
    ostaGlobals& reopened = fuzz::Fresh<ostaGlobals>();
    if (!reopened.LoadShotHeader(path)) fuzz::Fail("a download reported complete does not open");
    fuzz::DecodeChannels(reopened, {});
    CheckChannelRows(path);
    return 0;
}
