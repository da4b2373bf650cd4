// An overlay of two shots through each of Ostaline's graph pages, as the
// overlay document makes it and its report's page pictures draw it: both
// shots loaded into the overlay's slots (the first also the document's
// test), each page built off screen into a chart, laid out and drawn into a
// picture. Input: the first shot, kShotSeparator, the second. Checks: the
// layout's plot, areas and axes are finite rectangles inside the picture;
// every point of every trace's pixel polyline is finite and inside its
// axis's area.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/osta_graph_page_checks.h"
#include "ostaline/app/document/OstaOverlay.h"
#include "ostaline/records/reports/ostaTest.h"

namespace {

constexpr std::string_view kShotSeparator = "#SECOND SHOT#";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find(kShotSeparator);
    if (split == std::string_view::npos) return 0;
    const std::string_view first = input.substr(0, split);
    const std::string_view second = input.substr(split + kShotSeparator.size());
    const std::vector<std::string> paths = {
        fuzz::WriteScratch("FIRST.DAT", reinterpret_cast<const std::uint8_t*>(first.data()), first.size()),
        fuzz::WriteScratch("SECOND.DAT", reinterpret_cast<const std::uint8_t*>(second.data()), second.size())};

    auto& slots = fuzz::Fresh<std::array<OverlaySlot, 2>>();
    ostaTest& test = fuzz::Fresh<ostaTest>();
    if (!MakeOverlay(slots, paths, test, test.results)) return 0;
    fuzz::CheckOstaGraphPages(test, "FIRST.DAT", slots);
    return 0;
}
