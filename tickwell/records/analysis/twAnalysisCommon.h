#pragma once
// Small pieces shared by Tickwell's contact, channel and travel analysis.

#include <algorithm>
#include <cstdint>

#include "ostaline/records/analysis/ostaChannelCodes.h"
#include "ostaline/records/analysis/ostaLimits.h"
#include "tickwell/records/record/twGlobals.h"

namespace tickwell {

inline constexpr int kCodeCoil = kCodeProbe;  // the coil current

// O-C, C-O and O-C-O.
inline bool IsMultiOperation(std::uint32_t shotType) {
    return shotType == kShotOpenClose || shotType == kShotCloseOpen || shotType == kShotOpenCloseOpen;
}

// Directory entries in use, never more than the directory holds.
inline int DirectoryCount() { return std::clamp<int>(g_shotState.channelCount, 0, kMaxShotChannels); }

// Samples of the channel in g_samples, never more than the buffer holds.
inline int BytesInHand() {
    return std::clamp<int>(g_shotState.sampleCount, 0, static_cast<int>(kSampleBufferSize));
}
inline int WordsInHand() {
    return std::clamp<int>(g_shotState.sampleCount, 0, static_cast<int>(kSampleBufferSize / 2));
}

// 16-bit sample i of a channel stored low byte first.
inline int Sample16(const std::uint8_t* samples, int i) { return samples[2 * i] | samples[2 * i + 1] << 8; }

}  // namespace tickwell
