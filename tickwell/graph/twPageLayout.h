#pragma once
// The layout step of a graph page: which channels of the shot in hand
// (g_shotState) the page shows, from a plan's page table or from the fixed
// layouts of the coil page, the resistance page and overlays, and the whole
// page build that follows it.
//
// The fixed layouts are written into a scratch copy of the plan, never into
// the document's plan: its page and colour tables are what a later Save
// writes into the shot file.

#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "platform/chart/chart_model.h"
#include "tickwell/graph/twGraphDocument.h"
#include "tickwell/graph/twGraphState.h"

// Page-table slots.
inline constexpr int kContactSlotCount = 12;
inline constexpr int kVoltageSlot = 12;  // two voltage slots
inline constexpr int kCurrentSlot = 14;  // two current slots
inline constexpr int kTravelSlot = 16;   // three travel slots

// Fills the display list of state.page from the plan's page table (pages 4
// and 5 read page 0's slots): contacts, V2 apart, the other voltages,
// currents and travels present in g_shotState, and pageTraceCount.
void LayoutGraphPage(GraphState& state, const TestPlanRecord& plan);

// Overlays: the page's channels of each kind summed over the overlay shots.
void CountOverlayPageChannels(GraphState& state, const TestPlanRecord& plan, const GraphDocument& document);

// Lays out state.page of the document (g_testPlan and g_shotState hold its
// plan and shot) and builds its traces into chart, shot by shot for an overlay.
void BuildPageDisplayList(GraphState& state, const GraphDocument& document, platform::chart::ChartModel& chart);
