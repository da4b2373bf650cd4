/*
 * Builds what the results view's page build and cursor read-out take from a document's records.
 * RecordsGraphDocument points a GraphDocument at the records' plan, shot state and results, adding
 * one GraphOverlayShot per overlay slot, and the page build fills the kept PageReadoutSamples.
 * ViewReadoutSource then answers the read-out from those kept samples and the unit globals. On an
 * overlay, several of its methods put the slot's plan and state in hand for the length of the
 * call. ReadoutShots turns the kept samples into one ReadoutShot row per shot. The source holds
 * its state, kept samples, records and graph by reference, so they must outlive it.
 */
#include "tickwell/app/view/ViewReadout.h"

#include <algorithm>

#include "ostaline/graph/ostaRecordedSamples.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/graph/twGraphTraces.h"
#include "tickwell/graph/twGraphVelocity.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace tickwell {

// Any shot outside the kept vector, including every shot before a build when it is empty, gets a
// static empty set, so callers see no samples instead of reading past the vector.
const PageReadoutSamples& KeptSamples(const std::vector<PageReadoutSamples>& kept, int shot) {
    static const PageReadoutSamples kNone;
    return shot >= 0 && shot < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(shot)] : kNone;
}

void UseKeptTravel(GraphState& state, const PageReadoutSamples& samples, int trace) {
    // A travel the page build did not keep has no samples: its velocity is
    // none, never the global buffers' (another page's or shot's).
    static const std::uint8_t kNoSamples[2] = {};
    const std::vector<std::uint8_t>& travel = samples.travel[static_cast<std::size_t>(trace)];
    state.velocitySamples = travel.empty() ? kNoSamples : travel.data();
    // Samples are two bytes each, so 200 kept bytes give 100 samples.
    state.velocitySampleCount = static_cast<int>(travel.size() / 2);
    state.velocityFactor = samples.travelFactor[static_cast<std::size_t>(trace)];
}

GraphDocument RecordsGraphDocument(const TimerDocRecords& records, bool overlay, const std::string& title,
                                   std::vector<GraphOverlayShot>& overlayShots,
                                   std::vector<PageReadoutSamples>* readout) {
    GraphDocument graph;
    graph.title = title;
    graph.plan = &records.plan;
    graph.shot = &records.shotState;
    graph.results = &records.results;
    // Cleared first so that a reused vector lists only this document's slots.
    overlayShots.clear();
    if (overlay) {
        // No more than kOverlayShots slots are listed, even when shotCount is larger.
        for (int i = 0; i < records.shotCount && i < kOverlayShots; ++i) {
            const OverlaySlot& slot = (*records.slots)[i];
            overlayShots.push_back({&slot.state, &slot.results, slot.name, &slot.plan});
        }
    }
    graph.overlay = overlayShots;
    graph.readout = readout;
    const DisplaySettings& settings = g_displaySettings;
    graph.colours = {settings.TextForeGround, settings.dwTextForeGround, settings.TextBackGround,
                     settings.dwTextBackGround, {settings.TraceColor1, settings.TraceColor2},
                     {settings.dwTraceColor1, settings.dwTraceColor2}, settings.OverlayBG};
    return graph;
}

int ViewReadoutSource::TravelCount() const {
    // A single shot takes its travel count straight from the page state.
    if (!overlay_) return state_.travelCount;
    // The page as the shot with the most travels on it shows it, whichever was built last.
    int count = 0;
    for (const PageReadoutSamples& shot : kept_) count = std::max(count, shot.travelCount);
    return count;
}

bool ViewReadoutSource::ResistancePage() const { return state_.page == kResistanceGraphPage; }

double ViewReadoutSource::ShotLengthMs() const { return GraphEndTime(graph_); }

int ViewReadoutSource::TimeToIndex(int shot, double ms) const {
    if (!overlay_) return ::TimeToIndex(ms);
    const OverlaySlot& slot = (*records_.slots)[shot];
    // The slot's plan and state are in hand for the rest of the call, so the check and the global
    // TimeToIndex below use that shot's sampling. Past the check, the index is the shot's sample
    // count, never below 0.
    const ShotInHandScope inHand(slot.plan, slot.state);
    if (PastSixteenBitSampleNumbers(ms, SamplePeriodMs())) return std::max(slot.state.sampleCount, 0);
    return ::TimeToIndex(ms);
}

double ViewReadoutSource::DistancePerCount(int shot, int trace) const {
    // For example, a kept factor of 1, a display factor of 1 and 100 counts per unit give 0.01
    // shown units per count.
    return KeptSamples(kept_, shot).travelFactor[static_cast<std::size_t>(trace)] * g_displayFactor / g_countsPerUnit;
}
double ViewReadoutSource::DisplayFactor() const { return g_displayFactor; }
double ViewReadoutSource::VelocityScale() const { return g_velocityScale; }
std::string ViewReadoutSource::DistanceUnit() const { return g_distanceUnit ? g_distanceUnit : ""; }
std::string ViewReadoutSource::VelocityUnit() const { return g_velocityUnit ? g_velocityUnit : ""; }

double ViewReadoutSource::AveragedVelocity(int shot, int trace, int index) const {
    // A copy, so pointing its velocity at the kept samples leaves the view's own state_ unchanged.
    GraphState state = state_;
    UseKeptTravel(state, KeptSamples(kept_, shot), trace);
    if (!overlay_) return ::AveragedVelocity(state, index, TravelNumber(trace));
    const OverlaySlot& slot = (*records_.slots)[shot];
    // The scope is opened before the call, so the averaging reads this slot's plan and state
    // rather than the shown shot's.
    const ShotInHandScope inHand(slot.plan, slot.state);
    return ::AveragedVelocity(state, index, TravelNumber(trace));
}

double ViewReadoutSource::ConvertVelocity(int shot, double dt, double dd, double v, int trace) const {
    const PageReadoutSamples& samples = KeptSamples(kept_, shot);
    const int entry = samples.travelEntry[static_cast<std::size_t>(trace)];
    const double manualFactor = samples.travelFactor[static_cast<std::size_t>(trace)];
    if (!overlay_)
        return ::ConvertVelocity(dt, dd, v, entry, records_.plan, records_.results, manualFactor * g_displayFactor);
    const OverlaySlot& slot = (*records_.slots)[shot];
    // The shot's analysis is in its own units, the page in the shown shot's
    // (the unit globals): both meet in transducer counts. Each ratio is the
    // counts of a shown unit over those of the shot's own: 1 in the same units.
    const UnitSystemInfo& own = GetUnitSystemInfo(slot.plan.unitSystem);
    // The shown units are assembled from the unit globals, which hold the shown shot's system.
    const UnitSystemInfo shown{g_distanceUnit, g_velocityUnit, g_countsPerUnit, g_velocityScale, g_displayFactor};
    const double distanceRatio = ShownDistanceRatio(shown, own);
    const double velocityRatio = VelocityRatio(shown, own);
    const double converted =
        ::ConvertVelocity(dt, dd * distanceRatio, v * velocityRatio, entry, slot.plan, slot.results,
                          manualFactor * own.displayFactor);
    // The converted velocity is divided by the same ratio to bring it back into the shown units;
    // in the same units both ratios are 1 and the value passes through unchanged.
    return converted / velocityRatio;
}

std::vector<ReadoutShot> ReadoutShots(const std::vector<PageReadoutSamples>& kept, const TimerDocRecords& records,
                                      bool overlay, const std::string& title) {
    std::vector<ReadoutShot> shots;
    // A single shot gives exactly one row, named by title.
    const int count = overlay ? std::min(records.shotCount, kOverlayShots) : 1;
    for (int k = 0; k < count; ++k) {
        const PageReadoutSamples& samples = KeptSamples(kept, k);
        // startsClosed comes from the slot's state on an overlay, or otherwise from the document's
        // shot state.
        const bool startsClosed = (overlay ? (*records.slots)[k].state : records.shotState).initiallyClosed != 0;
        shots.push_back({overlay ? std::string((*records.slots)[k].name) : title, samples.current, samples.voltage,
                         {samples.travel[0], samples.travel[1], samples.travel[2]}, samples.resistance,
                         samples.sampleCount, startsClosed});
    }
    return shots;
}

}  // namespace tickwell
