#pragma once
// The shot the graph view tests open.

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ostaline/app/graphview/ostaGraphViewLogic.h"
#include "ostaline/graph/tests/graph_fixture.h"
#include "ostaline/records/reports/ostaTest.h"

namespace graph_view_test {

using graph_test::Flat;
using graph_test::kSamples;
using graph_test::kZeroTravel;
using graph_test::PageSlot;

inline constexpr std::uint32_t kTravelColour = 0x00FF00;  // green, as a colour value of the plan

// A CLOSE shot (starts open): contact 1, V1 at 200, I1 at 178 (8.2 A), T1
// still until 150 ms, then a ramp of 1000 counts to 250 ms, drawn in green.
inline testsupport::ShotFileBuilder ReadoutShot(testsupport::PlanBuilder plan = {}) {
    PageSlot(plan, 0, 0, 1);
    PageSlot(plan, 0, 12, 1);
    PageSlot(plan, 0, 14, 1);
    PageSlot(plan, 0, 16, 1);
    graph_test::ChannelLook(plan, 28, kTravelColour);
    return testsupport::ShotFileBuilder()
        .Type(1)
        .Plan(plan)
        .Channel(1, testsupport::ContactTrace(kSamples, {3000}))
        .Channel(25, Flat(kSamples, 200))
        .Channel(96, Flat(kSamples, 178))
        .Channel(28, testsupport::TravelRamp(kSamples, 3000, 5000, kZeroTravel, kZeroTravel + 1000));
}

// The view of a shot or an overlay opened as the document does, and the
// read-out's cells at a cursor time.
class GraphViewTest : public ::testing::Test {
protected:
    void SetUp() override { BuildChannelPalette(); }

    void Open(const testsupport::ShotFileBuilder& shot, const std::string& name = "SHOT1.DAT") {
        ASSERT_EQ(test->Load(shot.Write(dir / name)), 1);
        source.title = name;
        source.record = test.get();
        source.results = &test->results;
        source.overlay = {};
        ShowPage(0);
    }
    // The overlay of the slots' shots, the document's test being the first.
    void OpenOverlay(const std::vector<OverlaySlot>& slots) {
        ASSERT_EQ(test->Load(slots[0].path), 1);
        source.title = "Overlay";
        source.record = test.get();
        source.results = &test->results;
        source.overlay = slots;
        ShowPage(0);
    }
    // A fresh document and view of the overlay of the shots, each written
    // under its file name; the view reads the fixture's slots.
    void OpenOverlayOf(const std::vector<std::pair<testsupport::ShotFileBuilder, std::string>>& shots) {
        Reset();
        overlaySlots.assign(shots.size(), OverlaySlot{});
        for (std::size_t s = 0; s < shots.size(); ++s)
            graph_test::FillOverlaySlot(overlaySlots[s], shots[s].first, dir / shots[s].second,
                                        shots[s].second.c_str());
        OpenOverlay(overlaySlots);
    }
    // A fresh document and view, for the next shot of a table.
    void Reset() {
        test = std::make_unique<ostaTest>();
        view = std::make_unique<ostaGlobals>();
        state = {};
    }
    // The view rebuilt on another page, as paging does.
    void ShowPage(int page) {
        SyncRecordFromDocument(*view, *test);
        SetupGraphPage(*view, source, settings, page, false, chart);
    }
    std::string Cell(int row, int column) const { return chart.tables[0].Cell(row, column).text; }
    void Move(double t, bool dragging = false, bool measure = false) {
        UpdateCursorReadout(*view, source, t, dragging, false, measure, state, chart.tables[0]);
    }
    // The first travel's full stroke as the read-out shows it.
    double FullStroke() const { return 1000.0 / view->countsPerUnit * view->strokeScale * view->displayFactor; }

    testsupport::TempDir dir;
    std::unique_ptr<ostaTest> test = std::make_unique<ostaTest>();
    std::unique_ptr<ostaGlobals> view = std::make_unique<ostaGlobals>();
    GraphViewSource source;
    OstaAppSettings settings;
    platform::chart::ChartModel chart;
    CursorReadoutState state;
    std::vector<OverlaySlot> overlaySlots;
};

inline std::string Fixed2(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace graph_view_test
