// Opening a shot as Ostaline does, from the file's bytes: a .dat file or an
// instrument-native file through the test object, which reads the header, the
// directory and the plan, then every channel in the analysis; and the Open
// Test browser's row of it. A .dat shot that opens is written again by the
// program's shot writers and must load back the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/osta_channels.h"
#include "fuzz/shot_round_trip.h"
#include "ostaline/records/reports/ostaTest.h"

namespace {

// A second record of its own storage, for the shot loaded back.
struct ReloadedShot : ostaGlobals {};

void CheckRoundTrip(std::span<const std::uint8_t> bytes) {
    ostaGlobals& first = fuzz::Fresh<ostaGlobals>();
    if (!first.LoadShotHeader(bytes, "SHOT.DAT")) return;
    const std::vector<fuzz::DecodedChannel> channels = fuzz::DecodeChannels(first, bytes);
    const ShotHeaderState loaded = first.shot;

    // Written as a download writes it: header, each channel as the
    // directory's last row, then the directory and the plan.
    fuzz::MemoryShotFile out;
    if (!first.WriteShotHeader(out.get(), loaded.date, loaded.time)) fuzz::Fail("a shot header is not written");
    first.shot.channelCount = 0;
    for (const fuzz::DecodedChannel& channel : channels) {
        const long at = std::ftell(out.get());
        first.shot.channels[first.shot.channelCount++] = ChannelEntry{channel.code, 0, 0, 0, static_cast<std::uint32_t>(at)};
        std::copy(channel.bytes.begin(), channel.bytes.end(), first.samples.begin());
        first.shot.sampleCount = static_cast<std::int32_t>(channel.bytes.size());
        // A channel whose coded form passes the stored length cannot be kept.
        if (!first.WriteChannel(out.get(), 0)) return;
    }
    if (!first.WriteShotTrailer(out.get())) fuzz::Fail("a shot trailer is not written");
    const std::span<const std::uint8_t> written = out.Written(sizeof(TestPlanRecord));

    ReloadedShot& again = fuzz::Fresh<ReloadedShot>();
    if (!again.LoadShotHeader(written, "RESAVED.DAT")) fuzz::Fail("a shot written again does not open");
    const ShotHeaderState& reread = again.shot;
    if (!fuzz::SameHeaderText(reread.date, loaded.date) || !fuzz::SameHeaderText(reread.time, loaded.time) ||
        reread.shotType != loaded.shotType || reread.resistorFlag != loaded.resistorFlag ||
        reread.lowRate != loaded.lowRate)
        fuzz::Fail("a shot written again has another header");
    if (std::memcmp(&again.plan, &first.plan, sizeof first.plan) != 0) fuzz::Fail("a shot written again has another plan");
    if (fuzz::DecodeChannels(again, written) != channels) fuzz::Fail("a shot written again has other channels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::span<const std::uint8_t> bytes(data, size);
    ostaTest& test = fuzz::Fresh<ostaTest>();
    if (test.Load(bytes, "SHOT.DAT")) {
        const ShotBytesInUse inMemory(test, bytes);
        for (int row = 0; row < test.shot.channelCount; ++row) test.LoadChannel(row, test.samples.data());
    }
    std::string row;
    fuzz::Fresh<ostaTest>().GetShotSummary(bytes, "SHOT.DAT", row);
    CheckRoundTrip(bytes);
    return 0;
}
