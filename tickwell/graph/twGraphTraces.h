#pragma once
// The traces of a laid-out graph page in the chart model: the stacked axes
// and their shares, one trace per channel of the display list (contacts as
// sampled steps or timing bars, the first voltage, V2, currents, travels with
// the velocity curve, the coil marks and the resistance trace), the reference
// labels, and the measurement buffers the read-outs take their values from.
// Works on g_shotState, g_testPlan and the sample buffers of the shot in hand.

#include <cstdint>

#include "ostaline/records/record/TestPlanRecord.h"
#include "platform/chart/chart_model.h"
#include "tickwell/graph/twGraphDocument.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/records/record/twGlobals.h"

// The page's first current and first voltage channel, for the read-outs.
extern std::uint8_t g_currentSamples[kSampleBufferSize];
extern std::uint8_t g_voltageSamples[kSampleBufferSize];

// One page build: the state it fills, the plan whose page and colour tables
// the layout wrote (a scratch copy), the document and the chart.
struct ChartBuild {
    GraphState& state;
    const TestPlanRecord& layoutPlan;
    const GraphDocument& document;
    platform::chart::ChartModel& chart;
};

// The page's axes and traces for the shot in hand; called once per shot of
// an overlay (the first sets the axes up, later ones fill the traces kept
// for them).
void BuildChartTraces(ChartBuild& build);

// The end of the time axis in ms: the shot's whole length by its rate.
double GraphEndTime();
// The same for a document: the longest of an overlay's shots, each by its own plan's rate.
double GraphEndTime(const GraphDocument& document);

// At the 0.05 ms rate only every 50th sample (and the last) of a travel or
// current trace is drawn, every 25th of the velocity curve: 2.5 and 1.25 ms.
inline constexpr int kThinStep = 50;
inline constexpr int kVelocityThinStep = 25;
// The step between drawn samples for a fine-rate step: only a shot sampled
// at 0.05 ms is thinned. Slower plan rates and low-rate shots draw every
// sample, since a step of 50 there would skip 5 to 100 ms of the shot (the
// chart thins points per pixel column itself).
int ThinStepOfShot(int fineStep, const TestPlanRecord& plan, const ShotHeaderState& shot);
