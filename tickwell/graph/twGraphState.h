#pragma once
// The graph renderer's state of one results view: the page shown, the zoom
// window in sample indexes, the display list of the page's channels and the
// bookkeeping of the last chart build (axes, first traces, annotations).
// Each view owns one and hands it to the page build and the cursor commands,
// so two views keep separate pages and zoom windows.

#include <array>
#include <cstdint>

#include "ostaline/records/record/ShotHeaderState.h"

struct GraphDocument;

inline constexpr int kGraphPageCount = 6;  // 0-3 the plan's pages, 4 coil, 5 resistance
inline constexpr int kCoilGraphPage = 4;
inline constexpr int kResistanceGraphPage = 5;
inline constexpr int kCoilChannelCode = 98;         // the coil current on the coil page
inline constexpr int kResistanceChannelCode = 251;  // the resistance page's trace
inline constexpr int kMaxGraphContacts = 40;
inline constexpr int kMaxGraphTravels = 6;
inline constexpr int kMaxGraphAnalogs = 10;
inline constexpr int kMaxContactRows = 24;
inline constexpr int kMaxGraphSubsets = 40;  // traces that take a colour

// Channel code and directory index of one travel trace.
struct TravelTraceEntry {
    std::uint32_t code = 0;
    std::uint32_t index = 0;
};

// A contact band as the chart build laid it out.
struct ContactRow {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t contact = 0;  // channel code less 1
};

struct GraphRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct GraphState {
    // The display list of the page.
    std::int32_t contactCount = 0;
    std::array<std::int32_t, kMaxGraphContacts> contactChannels{};  // directory indexes, slot order
    std::int32_t travelCount = 0;
    std::array<TravelTraceEntry, kMaxGraphTravels> travelTraces{};
    std::int32_t voltageCount = 0;  // V2 is not counted
    std::array<std::int32_t, kMaxGraphAnalogs> voltageChannels{};
    std::int32_t currentCount = 0;
    std::array<std::int32_t, kMaxGraphAnalogs> currentChannels{};
    GraphRect plotRect;  // read by the mouse handling; nothing sets it

    std::int32_t page = 0;
    // The measurement buffers hold the current page's samples of these.
    std::int32_t travel1Loaded = 0, currentLoaded = 0, voltageLoaded = 0, resistanceLoaded = 0;
    std::int32_t zoomStart = 0;
    std::int32_t travel2Loaded = 0, travel3Loaded = 0;
    std::int32_t zoomEnd = 0;
    std::int32_t zoomSpan = 0;
    std::int32_t pageTraceCount = 0;  // contacts + voltages + currents + travels; 0: the page shows nothing
    std::array<std::int32_t, 4> savedZoom{};  // zoomStart, zoomEnd, zoomMax, zoomSpan
    std::int32_t contactRowCount = 0;
    std::array<ContactRow, kMaxContactRows> contactRows{};
    std::int32_t zoomMax = 0;               // last sample index of the whole record
    std::int32_t oldFormatTiming = 0;       // the shot is an old-format record

    // Overlays: the page's traces of each kind summed over the shots.
    std::int32_t overlayContacts = 0, overlayTravels = 0, overlayVoltages = 0, overlayV2 = 0, overlayCurrents = 0;
    std::int32_t overlayShot = 0;  // the overlay shot being built
    std::int32_t coilPageMode = 0;
    std::int32_t resistancePageMode = 0;
    // The travel samples VelocityAt reads, set by the read-outs, and their
    // manual-stroke factor; without them the page build's buffers, unscaled.
    std::int32_t velocitySampleCount = 0;
    const std::uint8_t* velocitySamples = nullptr;
    double velocityFactor = 1.0;

    // Chart bookkeeping of the last build; an axis the page lacks is -1.
    std::int32_t axisCount = 0;
    std::int32_t currentAxis = 0, currentFirstSubset = 0;
    std::int32_t voltageAxis = 0, voltageFirstSubset = 0;
    std::int32_t v2Axis = 0, v2FirstSubset = 0;
    std::int32_t travelAxis = 0, travelFirstSubset = 0;
    std::int32_t contactAxis = 0, contactFirstSubset = 0;  // also coil marks, resistance, velocity curve
    std::int32_t annotationCount = 0;
    std::int32_t v2Channel = -1;  // directory index of V2 when the page lists it, else -1
};

// Zeroes the state, page 0, then ResetZoomWindow for the shot.
void GraphReset(GraphState& state, const ShotHeaderState& shot);
// The whole record: samples 0-8000 of an old-format shot (which also sets
// oldFormatTiming), 0-9999 of a low-rate shot, else 0-19999; then saved.
void ResetZoomWindow(GraphState& state, const ShotHeaderState& shot);
void SaveZoomWindow(GraphState& state);
// zoomStart and zoomEnd cut to 16 bits.
void GetZoomWindow(const GraphState& state, std::uint16_t& start, std::uint16_t& end);
// The saved zoom window, in the first overlay shot's samples, as overlay shot
// n's samples: the same time span, each shot's index counted by its own plan's
// rate and its own low-rate flag.
void OverlayZoomWindow(GraphState& state, const GraphDocument& document, int n);
// Makes overlay shot n's state the shot in hand (g_shotState) and its zoom
// window the state's (OverlayZoomWindow).
void UseOverlayShotState(GraphState& state, const GraphDocument& document, int n);
