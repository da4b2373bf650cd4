#pragma once
// What a page build reads of the results view's document: its plan, shot
// state and analysis, or the shots of an overlay, and the display settings
// that colour the chart. The view fills it from its document; the build never
// writes into the document's records.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/records/record/AnalysisResults.h"

// One shot of an overlay document.
struct GraphOverlayShot {
    const ShotHeaderState* shot = nullptr;
    const tickwell::AnalysisResults* results = nullptr;
    std::string name;  // the shot's file name
    const TestPlanRecord* plan = nullptr;  // the plan stored with the shot: its rate times its samples
};

// One shot's samples of a built page that the cursor read-out shows, kept by
// the view so that a cursor move reads no file: the page's first current and
// voltage (a byte each), its travel traces 1-3 and the resistance (16-bit
// words, low byte first). Each holds as many samples as its channel has; an
// empty one is a channel the page lacks.
struct PageReadoutSamples {
    std::vector<std::uint8_t> current;
    std::vector<std::uint8_t> voltage;
    std::array<std::vector<std::uint8_t>, 3> travel;
    std::vector<std::uint8_t> resistance;
    // The manual-stroke factor of each travel trace, by the shot's own plan
    // and that trace's own stroke: its read-outs are scaled by it.
    std::array<double, 3> travelFactor{1.0, 1.0, 1.0};
    // The shot's travel analysis entry (AnalysisResults::travel) of each
    // travel trace: a page may draw T2 or T3 without T1.
    std::array<int, 3> travelEntry{0, 1, 2};
    int sampleCount = 0;  // the shot's samples as the build left them (the count of the channel read last)
    int travelCount = 0;  // the shot's travel traces on the page
};

// The display settings' colours, each a palette index with its RGB value
// (an index of -1 selects the value).
struct GraphColours {
    std::int32_t foregroundIndex = 0;
    std::uint32_t foreground = 0x000000;
    std::int32_t backgroundIndex = 7;
    std::uint32_t background = 0xFFFFFF;
    std::int32_t shotIndex[2] = {15, 4};             // every trace of overlay shot 1, 2
    std::uint32_t shotRgb[2] = {0xFFFFFF, 0x0000FF};
    std::int32_t overlaySecondIndex = 0;             // OverlayBG
};

struct GraphDocument {
    std::string title;                                   // the document's title (the shot's file name)
    const TestPlanRecord* plan = nullptr;                // the document's plan copy
    const ShotHeaderState* shot = nullptr;               // the document's shot state
    const tickwell::AnalysisResults* results = nullptr;  // the document's analysis
    std::span<const GraphOverlayShot> overlay;           // the overlaid shots; empty for a single shot
    GraphColours colours;
    // Where the build leaves each shot's read-out samples (shot n at [n]);
    // none for a page built apart from the screen.
    std::vector<PageReadoutSamples>* readout = nullptr;

    bool IsOverlay() const { return !overlay.empty(); }
    int ShotCount() const { return IsOverlay() ? static_cast<int>(overlay.size()) : 1; }
    // The analysis of shot n (the document's for a single shot).
    const tickwell::AnalysisResults* ResultsOf(int n) const {
        if (!IsOverlay()) return results;
        return n >= 0 && n < static_cast<int>(overlay.size()) ? overlay[n].results : nullptr;
    }
};
