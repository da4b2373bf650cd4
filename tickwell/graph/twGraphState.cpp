#include "tickwell/graph/twGraphState.h"

#include "tickwell/records/record/twGlobals.h"

namespace {

constexpr std::int32_t kOldFormatZoomEnd = 8000;
constexpr std::int32_t kLowRateZoomEnd = 9999;
constexpr std::int32_t kFullZoomEnd = 19999;

}  // namespace

void GraphReset(GraphState& state, const ShotHeaderState& shot) {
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
    state.zoomMax = state.zoomEnd;
    state.zoomSpan = state.zoomEnd - state.zoomStart;
    SaveZoomWindow(state);
}

void SaveZoomWindow(GraphState& state) {
    state.savedZoom = {state.zoomStart, state.zoomEnd, state.zoomMax, state.zoomSpan};
}

void GetZoomWindow(const GraphState& state, std::uint16_t& start, std::uint16_t& end) {
    start = static_cast<std::uint16_t>(state.zoomStart);
    end = static_cast<std::uint16_t>(state.zoomEnd);
}

void UseOverlayShotState(GraphState& state, const ShotHeaderState& firstShot, const ShotHeaderState& shotN, int n) {
    g_shotState = shotN;
    state.zoomStart = state.savedZoom[0];
    state.zoomEnd = state.savedZoom[1];
    state.zoomMax = state.savedZoom[2];
    state.zoomSpan = state.savedZoom[3];
    if (n == 1 && (firstShot.lowRate != 0) != (shotN.lowRate != 0)) {
        if (firstShot.lowRate) {
            state.zoomStart *= 2;
            state.zoomEnd *= 2;
        } else {
            state.zoomStart /= 2;
            state.zoomEnd /= 2;
        }
        state.zoomMax = state.zoomEnd;
    }
    state.zoomSpan = state.zoomEnd - state.zoomStart;
}
