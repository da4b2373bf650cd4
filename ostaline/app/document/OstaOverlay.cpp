#include "ostaline/app/document/OstaOverlay.h"

#include <algorithm>
#include <memory>

#include "framework/util/hcPaths.h"

namespace {

constexpr int kV1Code = 25;
constexpr int kI1Code = 96;
constexpr int kFirstTravelCode = 28;
constexpr int kResistanceCode = 251;

// The decoded samples of the channel into dest; dest stays zero when the
// shot has no such channel or it cannot be read.
bool DecodeChannel(ostaTest& shot, int code, std::array<std::uint8_t, kChannelBufferSize>& dest) {
    dest.fill(0);
    int index = 0;
    if (!shot.FindChannel(code, &index)) return false;
    if (!shot.LoadChannel(index, dest.data())) {
        dest.fill(0);
        return false;
    }
    return true;
}

}  // namespace

int FillOverlaySlot(OverlaySlot& slot, ostaTest& shot, const std::string& path) {
    SetFieldText(slot.path, path, sizeof slot.path - 1);
    SetFieldText(slot.name, GetFileNameOfPath(path), sizeof slot.name - 1);
    shot.planMode = 0;
    // Native or .dat, the channel-code adjustment, units and analysis.
    if (!shot.Load(path)) return 0;
    slot.devicePlanFlag = static_cast<std::int32_t>(shot.devicePlanMode);
    slot.plan = shot.plan;
    slot.state = shot.shot;
    slot.results = shot.results;
    DecodeChannel(shot, kV1Code, slot.v1Samples);
    if (DecodeChannel(shot, kI1Code, slot.i1Samples)) slot.currentCount = shot.shot.sampleCount;
    if (DecodeChannel(shot, kFirstTravelCode, slot.travelSamples)) slot.travelCount = shot.shot.sampleCount - 5;
    DecodeChannel(shot, kResistanceCode, slot.resistanceSamples);
    return 1;
}

int MakeOverlay(std::span<OverlaySlot> slots, const std::vector<std::string>& paths, ostaTest& documentTest,
                ShotResults& documentResults) {
    const std::size_t count = std::min(slots.size(), paths.size());
    auto shot = std::make_unique<ostaTest>();  // a whole record: too large for the stack
    for (std::size_t i = 0; i < count; ++i) {
        if (!FillOverlaySlot(slots[i], *shot, paths[i])) return 0;
        if (i == 0) {
            static_cast<ostaGlobals&>(documentTest) = static_cast<const ostaGlobals&>(*shot);
            documentTest.hcTest::Load(paths[i]);
            documentTest.results = shot->results;
            documentResults = shot->results;
        }
    }
    return 1;
}
