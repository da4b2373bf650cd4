// The results view's paging keys, mode toggle and threshold message, without
// a display.

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <string>
#include <vector>

#include "tickwell/app/view/ViewPages.h"
#include "tickwell/records/record/twGlobals.h"

// Found by the test printer through the argument's namespace.
namespace tickwell {
// Prints the same four fields that Same compares, so a failing row's message shows the whole state
// it reached.
void PrintTo(const ViewPages& p, std::ostream* os) {
    *os << "{graph " << p.graphMode << " page " << p.graphPage << " results " << p.resultsPage << " shot "
        << p.overlayShot << "}";
}
}  // namespace tickwell

namespace {

using namespace tickwell;

// One row of the key table: the pages before the key, the key, the document kind and shot type,
// and the pages and outcome expected after it; what names the row in failure messages.
struct KeyCase {
    const char* what;
    ViewPages before;
    int key;
    DocKind kind;
    std::uint32_t shotType;
    ViewPages after;
    ViewKeyOutcome outcome;
};

// Compares field by field the four fields that PrintTo shows.
bool Same(const ViewPages& a, const ViewPages& b) {
    return a.graphMode == b.graphMode && a.graphPage == b.graphPage && a.resultsPage == b.resultsPage &&
           a.overlayShot == b.overlayShot;
}

// The graph page is held between 0 and 5 and the results page between 0 and 1; a key at either end
// leaves the pages as they were and asks for nothing. In an overlay, paging crosses shots: from
// {0,0,1,0}, page down goes to shot 1's results, {0,0,0,1}, and asks to select shot 1.
TEST(HandleViewKey, KeyTable) {
    // Default-built, with every flag false: a row expecting it asserts the key asked for no work.
    const ViewKeyOutcome none;
    const ViewKeyOutcome rebuild{.rebuildChart = true};
    const ViewKeyOutcome repaint{.repaint = true};
    const KeyCase cases[] = {
        {"graph: down", {1, 0, 0, 0}, WXK_PAGEDOWN, DocKind::Shot, kShotOpen, {1, 1, 0, 0}, rebuild},
        {"graph: down to page 5 even when empty", {1, 4, 0, 0}, WXK_PAGEDOWN, DocKind::Shot, kShotOpen, {1, 5, 0, 0}, rebuild},
        {"graph: down stops at 5", {1, 5, 0, 0}, WXK_PAGEDOWN, DocKind::Shot, kShotOpen, {1, 5, 0, 0}, none},
        {"graph: up", {1, 3, 0, 0}, WXK_PAGEUP, DocKind::Shot, kShotOpen, {1, 2, 0, 0}, rebuild},
        {"graph: up stops at 0", {1, 0, 0, 0}, WXK_PAGEUP, DocKind::Shot, kShotOpen, {1, 0, 0, 0}, none},
        {"results: down to the plan page", {0, 2, 0, 0}, WXK_PAGEDOWN, DocKind::Shot, kShotOpen, {0, 2, 1, 0}, repaint},
        {"results: down stops at the plan page", {0, 2, 1, 0}, WXK_PAGEDOWN, DocKind::Shot, kShotOpen, {0, 2, 1, 0}, none},
        {"results: up", {0, 0, 1, 0}, WXK_PAGEUP, DocKind::Shot, kShotOpen, {0, 0, 0, 0}, repaint},
        {"results: SLOW-C does not page down", {0, 0, 0, 0}, WXK_PAGEDOWN, DocKind::Shot, kShotSlowClose, {0, 0, 0, 0}, none},
        {"overlay: shot 0 results to its plan", {0, 0, 0, 0}, WXK_PAGEDOWN, DocKind::Overlay, kShotOpen, {0, 0, 1, 0}, repaint},
        {"overlay: shot 0 plan to shot 1 results", {0, 0, 1, 0}, WXK_PAGEDOWN, DocKind::Overlay, kShotOpen, {0, 0, 0, 1},
         {.repaint = true, .selectOverlayShot = 1}},
        {"overlay: shot 1 results to its plan", {0, 0, 0, 1}, WXK_PAGEDOWN, DocKind::Overlay, kShotOpen, {0, 0, 1, 1}, repaint},
        {"overlay: stops at shot 1 plan", {0, 0, 1, 1}, WXK_PAGEDOWN, DocKind::Overlay, kShotOpen, {0, 0, 1, 1}, none},
        {"overlay: shot 1 results back to shot 0 plan", {0, 0, 0, 1}, WXK_PAGEUP, DocKind::Overlay, kShotOpen, {0, 0, 1, 0},
         {.repaint = true, .selectOverlayShot = 0}},
        {"F8 in graph mode", {1, 2, 0, 0}, WXK_F8, DocKind::Shot, kShotOpen, {1, 2, 0, 0}, {.contactOverride = true}},
        {"F9 in results mode", {0, 2, 1, 0}, WXK_F9, DocKind::Shot, kShotOpen, {0, 2, 1, 0}, {.unzoom = true}},
        {"other keys do nothing", {1, 2, 0, 0}, WXK_HOME, DocKind::Shot, kShotOpen, {1, 2, 0, 0}, none},
    };
    // Each row starts from its own copy of before, because HandleViewKey changes the pages in
    // place and rows must not leak into each other.
    for (const KeyCase& c : cases) {
        ViewPages pages = c.before;
        const ViewKeyOutcome outcome = HandleViewKey(pages, c.key, c.kind, c.shotType);
        EXPECT_TRUE(Same(pages, c.after)) << c.what << ": " << ::testing::PrintToString(pages);
        EXPECT_EQ(outcome, c.outcome) << c.what;
    }
}

// SLOW-C and SCR shots only have results, so the toggle refuses and leaves mode 0. For an O-C
// shot, from default pages, the first toggle lands on 0 and the second on 1.
TEST(GraphResultsToggle, ResultsOnlyShotsNeverGoToTheGraph) {
    for (std::uint32_t type : {kShotSlowClose, kShotScr}) {
        ViewPages pages{.graphMode = 0};
        EXPECT_FALSE(ToggleGraphResults(pages, type));
        // The unary plus promotes graphMode, so the expectation compares and prints a number
        // whatever its width.
        EXPECT_EQ(+pages.graphMode, 0);
    }
    ViewPages pages;
    EXPECT_TRUE(ToggleGraphResults(pages, kShotCloseOpen));
    EXPECT_EQ(+pages.graphMode, 0);
    EXPECT_TRUE(ToggleGraphResults(pages, kShotCloseOpen));
    EXPECT_EQ(+pages.graphMode, 1);
}

// Overlays are forced into graph mode 1 and plans into 0; a shot keeps whatever mode it had, here
// still 0.
TEST(GraphResultsToggle, EveryUpdateForcesTheModeOfOverlaysAndPlans) {
    ViewPages pages{.graphMode = 0};
    ForceModeForKind(pages, DocKind::Overlay);
    EXPECT_EQ(+pages.graphMode, 1);
    ForceModeForKind(pages, DocKind::Plan);
    EXPECT_EQ(+pages.graphMode, 0);
    ForceModeForKind(pages, DocKind::Shot);
    EXPECT_EQ(+pages.graphMode, 0);
}

// Fills every contact slot: slot i gets code i + 1 and threshold 1000 + i, so slot 39 reads "CT 40
// - 1039".
TEST(ResistorThresholds, EveryEntryIsListedHoweverManyThereAre) {
    AnalysisResults results{};
    results.contactCount = kMaxContactResults;
    for (int i = 0; i < kMaxContactResults; ++i) {
        results.contacts[i].code = static_cast<std::uint32_t>(i + 1);
        results.contacts[i].threshold = 1000 + i;
    }
    // Per the expected text, code 25 is listed as V1 and code 27 as V3.
    results.analogCount = 2;
    results.analogCodes[0] = 25;
    results.analogLevels[0] = 60;
    results.analogCodes[1] = 27;
    results.analogLevels[1] = 61;
    const std::string text = ResistorThresholdText(results);
    // rfind from position 0 matches only at the start, so this checks the text's opening lines.
    EXPECT_EQ(text.rfind("Contacts\n\nCT 1 - 1000\n", 0), 0u);
    EXPECT_NE(text.find("CT 40 - 1039\n"), std::string::npos) << "a long list is not cut";
    EXPECT_NE(text.find("\nVoltage\n\nV1 - 60\nV3 - 61\n"), std::string::npos);
    // More than 255 characters shows the text is not cut to that length.
    EXPECT_GT(text.size(), 255u);
}

// A zero width or height yields no point rather than a division by zero; a full extent of 400 by
// 300 maps 200, 150 to 400, 300.
TEST(GraphPageMapping, AnEmptyExtentMapsNothingInsteadOfDividingByZero) {
    EXPECT_FALSE(DeviceToGraphPage(10, 10, 0, 0).has_value());
    EXPECT_FALSE(DeviceToGraphPage(10, 10, 400, 0).has_value());
    const auto point = DeviceToGraphPage(200, 150, 400, 300);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(+point->x, 400);
    EXPECT_EQ(+point->y, 300);
}

}  // namespace
