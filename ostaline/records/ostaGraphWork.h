#pragma once
// The graph-page state at the head of the shot record. The graph page builder
// fills it; the record layer reads only the page's travel traces (the manual
// stroke takes its reference from the first of them). Buffers the builder owns
// are vectors, so copying a record copies them and no two records share one.

#include <cstdint>
#include <vector>

struct GraphTravelTrace {
    std::int32_t code;          // channel code 28-33
    std::int32_t channelIndex;  // row in the shot's channel directory
};

struct GraphWork {
    std::int32_t pageTravelCount = 0;  // travel traces of the page being built
    GraphTravelTrace pageTravels[6] = {};
    std::uint8_t graphState[64] = {};  // zeroed by ostaGlobals::ClearGraphState
    // Sample buffers of the page's first current and voltage channel, allocated
    // on the first build and kept for the record's life.
    std::vector<std::uint8_t> currentSamples;
    std::vector<std::uint8_t> voltageSamples;
};
