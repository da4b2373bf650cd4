/*
 * Loads each chosen shot through an ostaTest and copies what the overlay pages need into its slot;
 * MakeOverlay reuses one heap test for every shot and copies the first shot's record into the
 * document's test.
 */
#include "ostaline/app/document/OstaOverlay.h"

#include <algorithm>
#include <memory>

#include "framework/util/hcPaths.h"

int FillOverlaySlot(OverlaySlot& slot, ostaTest& shot, const std::string& path) {
    // Each text is cut to one byte short of its field.
    SetFieldText(slot.path, path, sizeof slot.path - 1);
    SetFieldText(slot.name, GetFileNameOfPath(path), sizeof slot.name - 1);
    shot.planMode = 0;
    // Native or .dat, the channel-code adjustment, units and analysis.
    if (!shot.Load(path)) return 0;
    slot.devicePlanFlag = static_cast<std::int32_t>(shot.devicePlanMode);
    slot.plan = shot.plan;
    slot.state = shot.shot;
    slot.results = shot.results;
    DecodeOverlayChannels(slot, shot);
    return 1;
}

int MakeOverlay(std::span<OverlaySlot> slots, const std::vector<std::string>& paths, ostaTest& documentTest,
                ShotResults& documentResults) {
    const std::size_t count = std::min(slots.size(), paths.size());
    auto shot = std::make_unique<ostaTest>();  // a whole record: too large for the stack
    for (std::size_t i = 0; i < count; ++i) {
        // A failed load stops at once; slots filled before it keep their new contents.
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
