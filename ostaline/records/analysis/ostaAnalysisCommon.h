#pragma once
// Small pieces shared by the contact and the travel analysis.

#include <algorithm>
#include <cstdint>

#include "ostaline/records/analysis/ostaChannelCodes.h"
#include "ostaline/records/analysis/ostaLimits.h"
#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/record/ostaGlobals.h"

inline bool IsDualTest(std::uint32_t type) {
    return type == kTestOpenClose || type == kTestCloseOpen || type == kTestOpenCloseOpen;
}

// Rate bits of the plan's rateFlags.
inline constexpr std::uint8_t kRateFlagOneMs = 0x01;
inline constexpr std::uint8_t kRateFlagHalfMs = 0x40;

// Samples in hand after LoadChannel, never more than the buffer holds.
inline int ByteSamplesInHand(const ostaGlobals& record) {
    return std::clamp<int>(record.shot.sampleCount, 0, static_cast<int>(kChannelBufferSize));
}
inline int WordSamplesInHand(const ostaGlobals& record) {
    return std::clamp<int>(record.shot.sampleCount, 0, static_cast<int>(kChannelBufferSize / 2));
}
