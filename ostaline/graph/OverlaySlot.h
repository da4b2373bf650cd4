#pragma once
// One shot of an overlay document: what the document keeps of each overlaid
// shot when the overlay is made, and what the graph pages and the graph
// view's read-out take from it. The document owns two.

#include <array>
#include <cstdint>

#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "ostaline/records/record/ostaGlobals.h"

struct OverlaySlot {
    TestPlanRecord plan{};
    ShotHeaderState state{};   // with the shot loader's channel-code adjustment applied
    char path[256] = {};       // the shot file's path, cut to the field (whole: state.FilePath())
    char name[260] = {};       // the file name
    ShotResults results{};     // the analysis of this shot
    // Decoded samples of V1 (code 25), I1 (96), the travels T1 to T3 (28 to
    // 30) and the dynamic resistance (251); zero where the shot has no such
    // channel.
    std::array<std::uint8_t, kChannelBufferSize> v1Samples{};
    std::array<std::uint8_t, kChannelBufferSize> i1Samples{};
    std::array<std::uint8_t, kChannelBufferSize> travelSamples{};
    std::array<std::uint8_t, kChannelBufferSize> travel2Samples{};
    std::array<std::uint8_t, kChannelBufferSize> travel3Samples{};
    std::array<std::uint8_t, kChannelBufferSize> resistanceSamples{};
    // Which of those channels the shot has (and could be read).
    bool hasV1 = false;
    bool hasI1 = false;
    std::array<bool, 3> hasTravel{};
    std::int32_t travelCount = 0;     // samples decoded for channel 28, less 5; set only when it exists
    std::int32_t currentCount = 0;    // samples decoded for channel 96 (the common current scale reads them)
    std::int32_t devicePlanFlag = 0;  // an instrument-native shot with the instrument's compact plan

    // The slot's travel k (0..2) samples.
    const std::array<std::uint8_t, kChannelBufferSize>& TravelSamples(int k) const {
        return k == 1 ? travel2Samples : k == 2 ? travel3Samples : travelSamples;
    }
};

// Decodes the channels a slot keeps from the shot loaded in record (its
// plan, state and analysis are the caller's to copy).
void DecodeOverlayChannels(OverlaySlot& slot, ostaGlobals& record);
