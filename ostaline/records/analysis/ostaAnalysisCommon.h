#pragma once
// Small pieces shared by the contact and the travel analysis.

#include <algorithm>
#include <cstdint>

#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/record/ostaGlobals.h"

// Channel codes the analysis reads.
inline constexpr int kCodeV1 = 25;
inline constexpr int kCodeV2 = 26;
inline constexpr int kCodeV3 = 27;
inline constexpr int kCodeFirstTravel = 28;  // T1; travel number n is code 27 + n
inline constexpr int kCodeI1 = 96;
inline constexpr int kCodeProbe = 98;
inline constexpr int kCodeScrRaw = 250;

inline bool IsContactCode(int code) { return code >= 1 && code <= 24; }
inline bool IsTravelCode(int code) { return code >= kCodeFirstTravel && code <= kCodeFirstTravel + 5; }

inline bool IsDualTest(std::uint32_t type) {
    return type == kTestOpenClose || type == kTestCloseOpen || type == kTestOpenCloseOpen;
}

// Rate bits of the plan's rateFlags.
inline constexpr std::uint8_t kRateFlagOneMs = 0x01;
inline constexpr std::uint8_t kRateFlagHalfMs = 0x40;

// A value passes a limit pair within one single-precision step either side.
inline constexpr double kLimitTolerance = 1.1920928955078125e-07;
inline bool PassesLimits(double value, double low, double high) {
    return value >= low - kLimitTolerance && value <= high + kLimitTolerance;
}

// Samples in hand after LoadChannel, never more than the buffer holds.
inline int ByteSamplesInHand(const ostaGlobals& record) {
    return std::clamp<int>(record.shot.sampleCount, 0, static_cast<int>(kChannelBufferSize));
}
inline int WordSamplesInHand(const ostaGlobals& record) {
    return std::clamp<int>(record.shot.sampleCount, 0, static_cast<int>(kChannelBufferSize / 2));
}
