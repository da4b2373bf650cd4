#include "ostaline/graph/OverlaySlot.h"

namespace {

// The decoded samples of the channel into dest; dest stays zero when the
// shot has no such channel or it cannot be read.
bool DecodeChannel(ostaGlobals& record, int code, std::array<std::uint8_t, kChannelBufferSize>& dest) {
    dest.fill(0);
    int index = 0;
    if (!record.FindChannel(code, &index)) return false;
    if (!record.LoadChannel(index, dest.data())) {
        dest.fill(0);
        return false;
    }
    return true;
}

}  // namespace

void DecodeOverlayChannels(OverlaySlot& slot, ostaGlobals& record) {
    constexpr int kV1Code = 25, kI1Code = 96, kFirstTravelCode = 28, kResistanceCode = 251;
    slot.hasV1 = DecodeChannel(record, kV1Code, slot.v1Samples);
    slot.hasI1 = DecodeChannel(record, kI1Code, slot.i1Samples);
    slot.currentCount = slot.hasI1 ? record.shot.sampleCount : 0;
    std::array<std::uint8_t, kChannelBufferSize>* travels[3] = {&slot.travelSamples, &slot.travel2Samples,
                                                                &slot.travel3Samples};
    for (int k = 0; k < 3; ++k) slot.hasTravel[k] = DecodeChannel(record, kFirstTravelCode + k, *travels[k]);
    slot.travelCount = slot.hasTravel[0] ? record.shot.sampleCount - 5 : 0;
    DecodeChannel(record, kResistanceCode, slot.resistanceSamples);
}
