#pragma once
// The channels of a shot Ostaline loaded, decoded, for the targets that
// compare shots.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/shot_round_trip.h"
#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace fuzz {

// Every channel of a loaded record, decoded from the shot file's bytes, or
// from its file when bytes is empty.
inline std::vector<DecodedChannel> DecodeChannels(ostaGlobals& record, std::span<const std::uint8_t> bytes) {
    std::optional<ShotBytesInUse> inMemory;
    if (!bytes.empty()) inMemory.emplace(record, bytes);
    std::vector<DecodedChannel> channels;
    for (int row = 0; row < record.shot.channelCount; ++row) {
        const std::int16_t code = record.shot.channels[row].code;
        if (!record.LoadChannel(row, record.samples.data())) Fail("a channel of a loaded shot does not read");
        const std::size_t length = static_cast<std::size_t>(record.shot.sampleCount) * (IsWideChannel(code) ? 2 : 1);
        channels.push_back({code, {record.samples.begin(), record.samples.begin() + length}});
    }
    return channels;
}

}  // namespace fuzz
