/*
 * Maps the results view's keys onto its page state and tells the window what to redo, without
 * touching a window. HandleViewKey sends Page Up and Page Down to helpers that step the graph page
 * in graph mode, or otherwise the results and plan pages, crossing between the two overlay shots
 * where shot 0's plan page meets shot 1's results page. F8 and F9 only set flags.
 * ToggleGraphResults and ForceModeForKind write graphMode directly, and the latter overrides any
 * toggle for overlays and plans. The remaining functions format the resistor-threshold message and
 * scale client points onto the logical graph page.
 */
#include "tickwell/app/view/ViewPages.h"

#include <wx/defs.h>

#include <algorithm>
#include <cstdio>

#include "tickwell/records/record/twGlobals.h"

namespace tickwell {

namespace {

// The logical graph page that the key and mouse handlers map onto the view.
constexpr int kGraphPageWidth = 800;
constexpr int kGraphPageHeight = 600;

ViewKeyOutcome PageUp(ViewPages& pages, DocKind kind) {
    ViewKeyOutcome outcome;
    if (pages.graphMode) {
        if (pages.graphPage > 0) {
            --pages.graphPage;
            outcome.rebuildChart = true;
        }
        return outcome;
    }
    // On an overlay, Page Up from shot 1's results page steps back to shot 0's plan page and asks
    // for shot 0 to be made current; anywhere else it stops at page 0.
    if (kind == DocKind::Overlay && pages.overlayShot == 1 && pages.resultsPage == 0) {
        pages.overlayShot = 0;
        pages.resultsPage = kPlanResultsPage;  // the plan page of shot 0
        outcome.selectOverlayShot = 0;
        outcome.repaint = true;
    } else if (pages.resultsPage > 0) {
        --pages.resultsPage;
        outcome.repaint = true;
    }
    return outcome;
}

ViewKeyOutcome PageDown(ViewPages& pages, DocKind kind, std::uint32_t shotType) {
    ViewKeyOutcome outcome;
    if (pages.graphMode) {
        if (pages.graphPage < kLastGraphPage) {
            ++pages.graphPage;
            outcome.rebuildChart = true;
        }
        return outcome;
    }
    // A SLOW-C shot is stopped here only in results mode, because graph mode has already returned
    // above.
    if (shotType == kShotSlowClose) return outcome;
    // This mirrors PageUp: shot 0's plan page moves on to shot 1's results page rather than
    // stopping at the last page.
    if (kind == DocKind::Overlay && pages.overlayShot == 0 && pages.resultsPage == kPlanResultsPage) {
        pages.resultsPage = 0;
        pages.overlayShot = 1;
        outcome.selectOverlayShot = 1;
        outcome.repaint = true;
    } else if (pages.resultsPage < kPlanResultsPage) {
        ++pages.resultsPage;
        outcome.repaint = true;
    }
    return outcome;
}

}  // namespace

ViewKeyOutcome HandleViewKey(ViewPages& pages, int key, DocKind kind, std::uint32_t shotType) {
    ViewKeyOutcome outcome;
    switch (key) {
        case WXK_PAGEUP: return PageUp(pages, kind);
        case WXK_PAGEDOWN: return PageDown(pages, kind, shotType);
        case WXK_F8: outcome.contactOverride = true; break;
        case WXK_F9: outcome.unzoom = true; break;
        default: break;
    }
    return outcome;
}

bool IsResultsOnlyShot(std::uint32_t shotType) { return shotType == kShotSlowClose || shotType == kShotScr; }

bool ToggleGraphResults(ViewPages& pages, std::uint32_t shotType) {
    if (IsResultsOnlyShot(shotType) && !pages.graphMode) return false;
    // graphMode is 0 or 1, so this flips it. The guard above refuses only the move into graph
    // mode, so a results-only shot found in graph mode can still leave it.
    pages.graphMode = 1 - pages.graphMode;
    return true;
}

void ForceModeForKind(ViewPages& pages, DocKind kind) {
    if (kind == DocKind::Overlay) pages.graphMode = 1;
    if (kind == DocKind::Plan) pages.graphMode = 0;
}

std::string ResistorThresholdText(const AnalysisResults& results) {
    std::string text = "Contacts\n\n";
    char line[64];
    // Counts are clamped to the fixed array sizes, so a larger count in the results never indexes
    // past the arrays.
    const std::uint32_t contacts = std::min<std::uint32_t>(results.contactCount, kMaxContactResults);
    for (std::uint32_t i = 0; i < contacts; ++i) {
        std::snprintf(line, sizeof line, "CT %u - %u\n", results.contacts[i].code, results.contacts[i].threshold);
        text += line;
    }
    text += "\nVoltage\n\n";
    const std::uint32_t voltages = std::min<std::uint32_t>(results.analogCount, kMaxAnalogResults);
    for (std::uint32_t i = 0; i < voltages; ++i) {
        // The printed number is the analog code less 24: code 25 prints "V1".
        std::snprintf(line, sizeof line, "V%d - %u\n", static_cast<int>(results.analogCodes[i]) - 24,
                      results.analogLevels[i]);
        text += line;
    }
    return text;
}

std::optional<GraphPoint> DeviceToGraphPage(int x, int y, int extentWidth, int extentHeight) {
    // A zero extent gives nothing instead of a division by zero. The long long product keeps x *
    // 800 from overflowing int: x 400 in an extent of 1600 maps to 200.
    if (extentWidth == 0 || extentHeight == 0) return std::nullopt;
    return GraphPoint{static_cast<int>(static_cast<long long>(x) * kGraphPageWidth / extentWidth),
                      static_cast<int>(static_cast<long long>(y) * kGraphPageHeight / extentHeight)};
}

}  // namespace tickwell
