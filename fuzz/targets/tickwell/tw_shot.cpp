// Opening a .DAT shot as Tickwell does, from the file's bytes: header,
// directory and plan into the global records, then every channel. A shot that
// opens is written again by the download's writers and must load back the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/shot_round_trip.h"
#include "ostaline/records/files/ostaChannelCodec.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/protocol/twShotDownload.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace {

// Every channel of the shot in hand, decoded from the file's bytes.
std::vector<fuzz::DecodedChannel> Channels(std::span<const std::uint8_t> bytes) {
    std::vector<fuzz::DecodedChannel> channels;
    for (int row = 0; row < g_shotState.channelCount; ++row) {
        const std::int16_t code = g_shotState.channels[row].code;
        if (!ReadShotChannel(bytes, row, g_samples)) fuzz::Fail("a channel of a loaded shot does not read");
        const std::size_t length = static_cast<std::size_t>(g_shotState.sampleCount) * (IsWideChannel(code) ? 2 : 1);
        channels.push_back({code, {g_samples, g_samples + length}});
    }
    return channels;
}

void CheckRoundTrip(const std::vector<fuzz::DecodedChannel>& channels) {
    const ShotHeaderState loaded = g_shotState;
    const TestPlanRecord plan = g_testPlan;

    // Written as a download writes it: header, each channel as the
    // directory's last row, then the directory and the plan.
    fuzz::MemoryShotFile out;
    if (!WriteShotHeader(out.get(), loaded.date, loaded.time)) fuzz::Fail("a shot header is not written");
    g_shotState.channelCount = 0;
    for (const fuzz::DecodedChannel& channel : channels) {
        const long at = std::ftell(out.get());
        g_shotState.channels[g_shotState.channelCount++] = ChannelEntry{channel.code, 0, 0, 0, static_cast<std::uint32_t>(at)};
        std::copy(channel.bytes.begin(), channel.bytes.end(), g_samples);
        g_shotState.sampleCount = static_cast<std::int32_t>(channel.bytes.size());
        // A channel whose coded form passes the stored length cannot be kept.
        if (!FinishChannel(out.get(), 0)) return;
    }
    if (!WriteShotTrailer(out.get())) fuzz::Fail("a shot trailer is not written");
    const std::span<const std::uint8_t> written = out.Written(kTickwellPlanSize);

    ClearShotWorkArea();
    if (!LoadShotHeader(written, "RESAVED.DAT")) fuzz::Fail("a shot written again does not open");
    if (!fuzz::SameHeaderText(g_shotState.date, loaded.date) || !fuzz::SameHeaderText(g_shotState.time, loaded.time) ||
        g_shotState.shotType != loaded.shotType || g_shotState.resistorFlag != loaded.resistorFlag ||
        g_shotState.lowRate != loaded.lowRate)
        fuzz::Fail("a shot written again has another header");
    if (std::memcmp(&g_testPlan, &plan, kTickwellPlanSize) != 0) fuzz::Fail("a shot written again has another plan");
    if (Channels(written) != channels) fuzz::Fail("a shot written again has other channels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    const std::span<const std::uint8_t> bytes(data, size);
    if (LoadShotHeader(bytes, "SHOT.DAT")) CheckRoundTrip(Channels(bytes));
    return 0;
}
