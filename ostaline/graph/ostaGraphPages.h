#pragma once
// The graph page builder: turns the shot in a record (or an overlay of two
// shots) into the content of one graph page of a chart model: which channels
// the page shows, how its axes are stacked, how each trace is scaled,
// coloured and labelled, and where the contact bars, the coil-current bars
// and the velocity curve go.
//
// It always works on the graph view's own copy of the record, which it may
// overwrite (the page rows of the plan on pages 4 and 5 and in overlays, the
// channel colours, the shot header and the plan's rateFlags in overlays,
// strokeScale, which is left as travel T1's factor); the view copies the document's record again before every
// build. What the view reads afterwards (selection, axis numbers, sample
// buffers) is in graphWork.
//
// Pages 0-3 show rows 0-3 of the plan's pageChannels; page 4 is the coil page
// (V1, I1, T1 and the probe bars), page 5 the resistance page (T1-T3 and the
// dynamic resistance).

#include <cstdint>
#include <span>

#include "ostaline/graph/OverlaySlot.h"
#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/chart/chart_model.h"

inline constexpr int kGraphPageCount = 6;
inline constexpr int kCoilPage = 4;
inline constexpr int kResistancePage = 5;

// The application's settings the pages follow.
struct GraphPageSettings {
    std::uint32_t colorBackground = 0x000000;  // channel colours avoid it
    std::uint32_t colorOverlay1 = 0x0000FF;    // every trace of the first overlaid shot
    std::uint32_t colorOverlay2 = 0xFFFFFF;    // ... of the second
    int DisplayVelocityCurve = 1;
    int GraphLineType = 0;  // 1 medium, 2 thick, else thin lines
};

// The document whose shot or overlay is shown.
struct GraphPageDocument {
    const ShotResults* results = nullptr;  // the analysis of the document's shot
    std::span<const OverlaySlot> overlay;  // the overlaid shots (two); empty for a single shot
};

// The time axis of a page runs to 1000 x this many ms: the plan's rate, in an
// overlay the longest of its shots', whose samples are each placed by their
// own shot's sample period.
int GraphPeriodUnits(const TestPlanRecord& plan, std::span<const OverlaySlot> overlay);

// Builds page record.graphWork.page (0..5; any other page leaves the chart
// empty) into chart. The builder replaces the chart's axes, areas, traces
// and annotations and the x axis's range; title, tables, fonts and colours
// of the chart are the view's.
void BuildGraphPages(ostaGlobals& record, const GraphPageDocument& document, const GraphPageSettings& settings,
                     platform::chart::ChartModel& chart);

// The manual-stroke factor of one travel channel of a shot: the manual stroke
// of the shot's own plan over that channel's own measured stroke (first to
// last of its sampleCount samples, in the plan's units); 1 without a manual
// stroke. Each travel trace and its velocities are scaled by their own.
double TravelChannelStrokeScale(const TestPlanRecord& shotPlan, std::span<const std::uint8_t> samples,
                                int sampleCount);

// The travel buffers velocities are taken from.
enum VelocityBuffer : int { kVelocityTravel1 = 1, kVelocityTravel2 = 2, kVelocityTravel3 = 3 };

// Velocity of a travel trace at a sample, in the record's velocity unit: the
// mean of the backward and forward differences over 2 samples (32 when the
// trace has more than 12000). kind 1 reads samples, 2 and 3 the second and
// third travel buffers; when the view has set overlayTravelSamples, that
// buffer and overlaySampleCount are read instead. 0 outside the trace.
double VelocityAt(const ostaGlobals& record, int index, int kind);
// The five-point mean of VelocityAt around index; a neighbour outside the
// trace takes the value of the nearer one (the centre's when none).
double AverageVelocity(const ostaGlobals& record, int index, int kind);
// Peak amplitude scale of an 8-bit analog channel (128 = zero): the largest
// deviation plus a tenth of it, 30 when that deviation is below 10 or there
// are no samples.
int AutoScaleAmplitude(const std::uint8_t* samples, int count);
