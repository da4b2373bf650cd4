#pragma once
// Small pieces shared by Tickwell's contact, channel and travel analysis.

#include <algorithm>
#include <cstdint>

#include "tickwell/records/record/twGlobals.h"

namespace tickwell {

// Channel codes the analysis reads.
inline constexpr int kCodeV1 = 25;
inline constexpr int kCodeV3 = 27;
inline constexpr int kCodeFirstTravel = 28;  // travel number n is code 27 + n
inline constexpr int kCodeI1 = 96;
inline constexpr int kCodeCoil = 98;
inline constexpr int kCodeScrRaw = 250;

inline bool IsContactCode(int code) { return code >= 1 && code <= 24; }
inline bool IsTravelCode(int code) { return code >= kCodeFirstTravel && code <= kCodeFirstTravel + 5; }

// O-C, C-O and O-C-O.
inline bool IsMultiOperation(std::uint32_t shotType) {
    return shotType == kShotOpenClose || shotType == kShotCloseOpen || shotType == kShotOpenCloseOpen;
}

// Bits of the plan's rate flags (byte 2518) beside the sampling rate.
inline constexpr std::uint8_t kRangeGiven = 0x80;      // an insertion-resistor range was chosen
inline constexpr std::uint8_t kRangeBelow1000 = 0x02;  // "< 1000 OHMS"
inline constexpr std::uint8_t kRangeAbove2000 = 0x04;  // "> 2000 OHMS"

// A value passes its limits within one single-precision step either side.
inline constexpr double kLimitTolerance = 1.1920928955078125e-07;
inline std::uint32_t PassesLimits(double value, double low, double high) {
    return value >= low - kLimitTolerance && value <= high + kLimitTolerance;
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
