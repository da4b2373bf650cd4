/*
 * Keeps a GraphState's zoom window, in sample indexes. A reset picks the whole record by the
 * shot's format and rate and saves it in savedZoom. For an overlay, OverlayZoomWindow restores
 * that saved window and rescales it from the first shot's sample period to shot n's.
 * UseOverlayShotState does the same and also makes shot n the shot in hand, so the window must be
 * saved before any overlay shot is used.
 */
#include "tickwell/graph/twGraphState.h"

#include <cmath>

#include "tickwell/graph/twGraphDocument.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace {

// Last sample indexes of a whole record, by format and rate.
constexpr std::int32_t kOldFormatZoomEnd = 8000;
constexpr std::int32_t kLowRateZoomEnd = 9999;
constexpr std::int32_t kFullZoomEnd = 19999;

}  // namespace

void GraphReset(GraphState& state, const ShotHeaderState& shot) {
    // Everything is zeroed first, so the page returns to 0 and the display list and bookkeeping
    // are empty.
    state = GraphState{};
    ResetZoomWindow(state, shot);
}

void ResetZoomWindow(GraphState& state, const ShotHeaderState& shot) {
    state.zoomStart = 0;
    if (shot.oldFormat) {
        state.zoomEnd = kOldFormatZoomEnd;
        state.oldFormatTiming = 1;
    } else {
        state.zoomEnd = shot.lowRate ? kLowRateZoomEnd : kFullZoomEnd;
        state.oldFormatTiming = 0;
    }
    // The whole record is the maximum; for a full-rate shot the span is 19999 - 0 = 19999.
    state.zoomMax = state.zoomEnd;
    state.zoomSpan = state.zoomEnd - state.zoomStart;
    SaveZoomWindow(state);
}

void SaveZoomWindow(GraphState& state) {
    state.savedZoom = {state.zoomStart, state.zoomEnd, state.zoomMax, state.zoomSpan};
}

void GetZoomWindow(const GraphState& state, std::uint16_t& start, std::uint16_t& end) {
    // The indexes set here reach at most 19999, which fits in 16 bits.
    start = static_cast<std::uint16_t>(state.zoomStart);
    end = static_cast<std::uint16_t>(state.zoomEnd);
}

void OverlayZoomWindow(GraphState& state, const GraphDocument& document, int n) {
    state.zoomStart = state.savedZoom[0];
    state.zoomEnd = state.savedZoom[1];
    state.zoomMax = state.savedZoom[2];
    // Periods in whole microseconds, so that an index converts exactly.
    const auto period = [](const GraphOverlayShot& shot) {
        // A shot without a state gives period 0, which skips the conversion. A shot without its
        // own plan is timed by g_testPlan.
        return shot.shot ? std::llround(1000.0 * SamplePeriodMsOf(shot.plan ? *shot.plan : g_testPlan, *shot.shot)) : 0;
    };
    // Shot 0, or an n outside the overlay, keeps the saved window unchanged.
    const long long from = n > 0 && n < static_cast<int>(document.overlay.size()) ? period(document.overlay[0]) : 0;
    const long long to = from > 0 ? period(document.overlay[static_cast<std::size_t>(n)]) : 0;
    if (from > 0 && to > 0 && from != to) {
        // The product is formed in long long before dividing. With 50 µs for shot 0 and 100 µs for
        // shot n, index 19999 becomes 19999 × 50 / 100 = 9999, the division truncating.
        const auto convert = [&](std::int32_t index) { return static_cast<std::int32_t>(index * from / to); };
        state.zoomStart = convert(state.zoomStart);
        state.zoomEnd = convert(state.zoomEnd);
        state.zoomMax = convert(state.zoomMax);
    }
    // The span is recomputed from the converted ends.
    state.zoomSpan = state.zoomEnd - state.zoomStart;
}

void UseOverlayShotState(GraphState& state, const GraphDocument& document, int n) {
    // A shot without a state leaves g_shotState as it was, though its zoom window is still set.
    if (n >= 0 && n < static_cast<int>(document.overlay.size()) && document.overlay[static_cast<std::size_t>(n)].shot)
        g_shotState = *document.overlay[static_cast<std::size_t>(n)].shot;
    OverlayZoomWindow(state, document, n);
}
