#pragma once
// What the results view shows and how its keys page through it, without a
// window: the graph page (0-5) in graph mode, or in results mode the results
// page (0) or test-plan page (1) of the shown shot, an overlay holding two
// shots of two pages each. Keys are wx key codes.

#include <cstdint>
#include <optional>
#include <string>

#include "tickwell/records/record/AnalysisResults.h"

namespace tickwell {

inline constexpr int kLastGraphPage = 5;
inline constexpr int kPlanResultsPage = 1;

struct ViewPages {
    int graphMode = 1;    // 1 a graph page, 0 the results or plan page
    int graphPage = 0;    // 0-5
    int resultsPage = 0;  // 0 results, 1 test plan
    int overlayShot = 0;  // the overlay shot shown (0 or 1)
};

enum class DocKind { Shot, Plan, Overlay };

// What the view does after a key.
struct ViewKeyOutcome {
    bool rebuildChart = false;     // the graph page changed
    bool repaint = false;          // the results page changed
    int selectOverlayShot = -1;    // make this overlay shot current (0 or 1)
    bool contactOverride = false;  // F8
    bool unzoom = false;           // F9
    bool operator==(const ViewKeyOutcome&) const = default;
};

// Page Up and Page Down page in the mode shown (an overlay's results pages
// run shot 0 results, shot 0 plan, shot 1 results, shot 1 plan; a SLOW-C
// shot's Page Down does nothing in results mode); F8 and F9 act in either mode.
ViewKeyOutcome HandleViewKey(ViewPages& pages, int key, DocKind kind, std::uint32_t shotType);

// A SLOW-C or SCR shot: it has no graph to show, and opens on its results page.
bool IsResultsOnlyShot(std::uint32_t shotType);

// Graph/Results: toggles the mode, except towards graph for a results-only
// shot. True when the mode changed.
bool ToggleGraphResults(ViewPages& pages, std::uint32_t shotType);

// Every update: an overlay always shows a graph page, a plan its plan page.
void ForceModeForKind(ViewPages& pages, DocKind kind);

// The resistor-threshold message: "CT <code> - <threshold>" for every contact
// entry, then "V<n> - <threshold>" for every voltage threshold. The text grows
// with the entries (a shot with many contacts is never cut short).
std::string ResistorThresholdText(const AnalysisResults& results);

// A point of the view's client area in the 800 x 600 logical graph page,
// mapped onto the device extent; nothing when the extent has no width or
// height (no mapping can be made).
struct GraphPoint {
    int x = 0;
    int y = 0;
};
std::optional<GraphPoint> DeviceToGraphPage(int x, int y, int extentWidth, int extentHeight);

}  // namespace tickwell
