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

    // ---- The graph page builder's state (ostaline/graph/ostaGraphPages.h).
    // Rebuilt by every page build; the graph view reads the selection, the
    // axis numbers and the sample buffers after it.
    std::int32_t page = 0;  // graph page 0..5 being built
    // The page's channels: rows of the shot's channel directory.
    std::int32_t pageContactCount = 0;
    std::int32_t pageContacts[40] = {};
    std::int32_t pageVoltageCount = 0;
    std::int32_t pageVoltages[10] = {};
    std::int32_t pageCurrentCount = 0;
    std::int32_t pageCurrents[10] = {};
    std::int32_t v2MarkerChannel = -1;  // row of V2 drawn as a marker trace; -1 none
    // Set when the buffers hold the page's first travel (samples), first
    // current and first voltage, channel 251, the second and third travel.
    std::int32_t travelLoaded = 0;
    std::int32_t currentLoaded = 0;
    std::int32_t voltageLoaded = 0;
    std::int32_t resistanceLoaded = 0;  // set once per record, by the first page-5 build
    std::int32_t travel2Loaded = 0;
    std::int32_t travel3Loaded = 0;
    std::vector<std::uint8_t> resistanceSamples;
    std::vector<std::uint8_t> travel2Samples;
    std::vector<std::uint8_t> travel3Samples;
    // T4 to T6, each loaded when the page draws it (flag set), for the read-out.
    std::int32_t travel4to6Loaded[3] = {};
    std::vector<std::uint8_t> travel4to6Samples[3];
    std::int32_t periodUnits = 1;  // sample period in 0.05 ms: the time axis runs to 1000 x this
    // Overlays: trace counts over both shots (contacts, travels, voltages,
    // V2 markers, currents), those already added by earlier shots (contacts,
    // travels, voltages, currents), and the shot being built.
    std::int32_t overlayTotals[5] = {};
    std::int32_t overlayDone[4] = {};
    std::int32_t overlayShot = 0;
    std::int32_t coilPageMode = 0;        // page 4 being built
    std::int32_t resistancePageMode = 0;  // page 5 being built
    // Set by the view before it asks for a read-out velocity: the row's own
    // travel samples (an overlay slot's, or a page's T4-T6) replace the
    // record's buffers; null otherwise.
    std::int32_t overlaySampleCount = 0;
    const std::uint8_t* overlayTravelSamples = nullptr;
    // Axis numbers (-1 when the page has no such axis) and first trace numbers.
    std::int32_t axisCount = 0;
    std::int32_t currentAxis = -1, currentFirst = 0;
    std::int32_t voltageAxis = -1, voltageFirst = 0;
    std::int32_t v2Axis = -1, v2First = 0;
    std::int32_t travelAxis = -1, travelFirst = 0;
    std::int32_t contactAxis = -1, contactFirst = 0;
    std::int32_t annotationCount = 0;  // graph annotations placed (three per bar)
    std::int32_t lineLabelCount = 0;   // horizontal line annotations placed
};
