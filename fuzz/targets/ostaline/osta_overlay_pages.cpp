// An overlay of two shots through each of Ostaline's graph pages, as the
// overlay document makes it and its report's page pictures draw it: both
// shots loaded into the overlay's slots (the first also the document's
// test), each page built off screen into a chart, laid out and drawn into a
// picture, and built on screen with its cursor read-out taken across the time
// axis. Input: the first shot, kShotSeparator, the second. Checks: the
// layout's plot, areas and axes are finite rectangles inside the picture or
// screen; every point of every trace's pixel polyline is finite and inside
// its axis's area; no read-out cell shows "nan" or "inf".

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/osta_graph_page_checks.h"
#include "fuzz/overlay_input.h"
#include "ostaline/app/document/OstaOverlay.h"
#include "ostaline/records/reports/ostaTest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::optional<std::vector<std::string>> paths = fuzz::WriteOverlayShots(data, size);
    if (!paths) return 0;
    auto& slots = fuzz::Fresh<std::array<OverlaySlot, 2>>();
    ostaTest& test = fuzz::Fresh<ostaTest>();
    if (!MakeOverlay(slots, *paths, test, test.results)) return 0;
    fuzz::CheckOstaGraphPages(test, "FIRST.DAT", slots);
    return 0;
}
