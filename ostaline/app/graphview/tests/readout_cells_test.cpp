// Every cell of every read-out row comes from that row's own shot and its
// own channels, in the units of the document's headings, and equals what the
// row's traces show: single shots with a manual stroke and two or three
// travels on every page, and overlays of shots that differ in units, travels
// and channels, in either order.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "ostaline/app/graphview/tests/graph_view_fixture.h"
#include "ostaline/app/graphview/tests/readout_fixture_shots.h"
#include "ostaline/records/record/ostaPlanUnits.h"

namespace {

using namespace graph_test;
using graph_view_test::Fixed2;
using graph_view_test::GraphViewTest;
using namespace readout_shots;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

// Rest, the middle of the ramps, after them, and past c09's recording.
constexpr int kSampleNumbers[] = {1000, 3100, 3500, 15000};
double TimeOf(int sample) { return (sample + 1) * 0.05 + 0.01; }

// The values of a stroke or velocity cell: "v" or "(v1, v2, ...)", each
// perhaps after the measuring prefix; a blank value is none.
std::vector<std::optional<double>> Values(std::string text) {
    if (!text.empty() && text.front() == '(') text = text.substr(1, text.size() - 2);
    std::vector<std::optional<double>> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(", ", start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.rfind("\xCE\x94 ", 0) == 0) item = item.substr(3);
        values.push_back(item.empty() ? std::nullopt : std::optional<double>(std::stod(item)));
        if (comma == std::string::npos) break;
        start = comma + 2;
    }
    return values;
}

class ReadoutCellsTest : public GraphViewTest {
protected:
    // The travel traces of the chart's travel axis: the first shot's, then the second's.
    const platform::chart::Trace& TravelTrace(int n) const { return chart.traces.at(n); }

    // The travel trace's height at sample i is the distance expected there.
    void ExpectTraceHeight(int traceNumber, int i, std::optional<double> expected) {
        if (!expected) return;
        const platform::chart::Trace& trace = TravelTrace(traceNumber);
        ASSERT_LT(i, static_cast<int>(trace.y.size()));
        EXPECT_NEAR(std::fabs(trace.y[i]), *expected, 1e-4 * (1.0 + *expected)) << trace.label << " at " << i;
    }
};

// Single shots with a manual stroke on every page, paged through in order:
// the stroke and velocity cells list the page's travels in the order they
// are drawn (T2, T3 or T6 alone reads that travel, T2, T5 and T4 in that
// order, a page without travel 0.00),
// each by its own channel and factor, resting and ending at the manual
// stroke; a Manual Velocity drag either way reads each shown travel's move;
// the page's travel traces stand where the read-out says.
TEST_F(ReadoutCellsTest, EachTravelOfAShotReadsItsOwnChannelAndFactorOnEveryPage) {
    struct PageCells {
        std::vector<int> travels;  // channels of the stroke cell's values, in order; none: "0.00"
        const char* current;
        const char* voltage;
    };
    struct {
        const CellShot* shot;
        PageCells pages[kGraphPageCount];
    } const cases[] = {
        {&kC09, {{{0, 1}, "", ""}, {{}, "", ""}, {{1}, "", ""}, {{1}, "", ""}, {{0}, "", ""}, {{0, 1}, "", ""}}},
        {&kC07,
         {{{0, 1, 2}, "8.20", "200"},
          {{}, "0.00", "200"},
          {{2}, "0.00", "0"},
          {{1}, "0.00", "0"},
          {{0}, "8.20", "200"},
          {{0, 1, 2}, "0.00", "0"}}},
        // Pages that draw T6 alone, and T2, T5 and T4.
        {&kC11,
         {{{0, 1, 2}, "8.20", "200"},
          {{}, "0.00", "200"},
          {{5}, "0.00", "0"},
          {{1, 4, 3}, "0.00", "0"},
          {{0}, "8.20", "200"},
          {{0, 1, 2}, "0.00", "0"}}},
    };
    for (const auto& c : cases) {
        const CellShot& shot = *c.shot;
        Reset();
        Open(shot.File(), shot.FileName());
        for (int page = 0; page < kGraphPageCount; ++page) {
            ShowPage(page);
            const PageCells& expected = c.pages[page];
            const int shown = static_cast<int>(expected.travels.size());
            for (int i : kSampleNumbers) {
                SCOPED_TRACE(std::string(shot.name) + " page " + std::to_string(page + 1) + " sample " +
                             std::to_string(i));
                Move(TimeOf(i));
                const bool recorded = i < shot.samples;
                EXPECT_EQ(Cell(1, 2), recorded ? expected.current : "");
                EXPECT_EQ(Cell(1, 3), recorded ? expected.voltage : "");
                if (!recorded) {
                    EXPECT_EQ(Cell(1, 4), "");
                    EXPECT_EQ(Cell(1, 5), "");
                    continue;
                }
                // What F8 hands the override dialog for a wipe: each travel by its channel.
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(state.firstShotTravel[k], shot.Distance(k, i, shot.Units()).value_or(0.0), 1e-9)
                        << "T" << k + 1;
                if (shown == 0) {
                    EXPECT_EQ(Cell(1, 4), "0.00");
                    EXPECT_EQ(Cell(1, 5), "0.00");
                    continue;
                }
                const auto distances = Values(Cell(1, 4));
                const auto velocities = Values(Cell(1, 5));
                ASSERT_EQ(static_cast<int>(distances.size()), shown);
                ASSERT_EQ(distances.size(), velocities.size());
                for (int k = 0; k < shown; ++k) {
                    const int channel = expected.travels[k];
                    const auto distance = shot.Distance(channel, i, shot.Units());
                    ASSERT_TRUE(distances[k]);
                    EXPECT_EQ(Fixed2(*distances[k]), Fixed2(*distance)) << "T" << channel + 1;
                    // At rest or moved, a travel reads the whole manual stroke or none.
                    if (i != 3100) {
                        EXPECT_TRUE(*distance < 1e-9 ||
                                    Fixed2(*distance) == Fixed2(shot.manualStroke * shot.Units().displayFactor));
                    }
                }
                // All ramps move alike: each travel's velocity is its own factor's share.
                for (int k = 0; k < shown; ++k) ASSERT_TRUE(velocities[k]);
                for (int k = 1; k < shown; ++k) {
                    const double ratio = static_cast<double>(shot.travelCounts[expected.travels[0]]) /
                                         shot.travelCounts[expected.travels[k]];
                    EXPECT_NEAR(*velocities[k], *velocities[0] * ratio, 0.011 * (1.0 + ratio)) << "value " << k + 1;
                }
                if (i == 3100) {
                    EXPECT_GT(*velocities[0], 0.0);
                }
                for (std::size_t n = 0; n < chart.traces.size(); ++n) {
                    const std::string& label = chart.traces[n].label;
                    if (label.size() == 2 && label[0] == 'T' && n < static_cast<std::size_t>(view->graphWork.pageTravelCount))
                        ExpectTraceHeight(static_cast<int>(n), i, shot.Distance(label[1] - '1', i, shot.Units()));
                }
            }
            // A Manual Velocity drag from rest into the ramp and back.
            for (const auto& [from, to] : {std::pair{1000, 3100}, std::pair{3100, 1000}}) {
                SCOPED_TRACE(std::string(shot.name) + " page " + std::to_string(page + 1) + " drag from " +
                             std::to_string(from));
                Move(TimeOf(from));
                Move(TimeOf(to), true, true);
                if (shown == 0) {
                    EXPECT_EQ(Cell(1, 4), "\xCE\x94 0.00");
                    EXPECT_EQ(Cell(1, 5), "0.00");
                    continue;
                }
                const auto moves = Values(Cell(1, 4));
                ASSERT_EQ(static_cast<int>(moves.size()), shown);
                for (int k = 0; k < shown; ++k) {
                    const int channel = expected.travels[k];
                    const double move = std::fabs(*shot.Distance(channel, to, shot.Units()) -
                                                  *shot.Distance(channel, from, shot.Units()));
                    ASSERT_TRUE(moves[k]);
                    EXPECT_EQ(Fixed2(*moves[k]), Fixed2(move)) << "T" << channel + 1;
                }
            }
        }
    }
}

// Ordered overlay pairs: each row reads only its own shot, converted to the
// document's units: its travels with their own factors (a travel it lacks
// blank), its voltage and current as that shot alone reads them (a channel it
// lacks blank), its velocities as its own read-out's, its traces as high as
// its distances.
TEST_F(ReadoutCellsTest, EachOverlayRowReadsItsOwnShotInTheDocumentsUnits) {
    const std::pair<const CellShot*, const CellShot*> pairs[] = {
        {&kC01, &kC03}, {&kC03, &kC01}, {&kC04, &kC09}, {&kC09, &kC04}, {&kC05, &kC09}};
    for (const auto& [first, second] : pairs) {
        const CellShot* shots[2] = {first, second};
        SCOPED_TRACE(std::string(first->name) + " + " + second->name);

        // Each shot's own single-shot read-out on its first page.
        std::vector<std::string> alone[2][std::size(kSampleNumbers)];
        for (int s = 0; s < 2; ++s) {
            Reset();
            Open(shots[s]->File(), shots[s]->FileName());
            for (std::size_t t = 0; t < std::size(kSampleNumbers); ++t) {
                Move(TimeOf(kSampleNumbers[t]));
                for (int column = 0; column < kReadoutColumns; ++column)
                    alone[s][t].push_back(column == 1 ? "" : Cell(1, column));
            }
        }

        Reset();
        std::vector<OverlaySlot> slots(2);
        for (int s = 0; s < 2; ++s)
            FillOverlaySlot(slots[s], shots[s]->File(), dir / shots[s]->FileName(), shots[s]->FileName().c_str());
        OpenOverlay(slots);
        const UnitSystemInfo& document = first->Units();
        EXPECT_EQ(Cell(0, 4), std::string("Stroke (") + document.distanceUnitText + ")");
        const int travelsShown = static_cast<int>(std::max(first->travelCounts.size(), second->travelCounts.size()));

        for (std::size_t t = 0; t < std::size(kSampleNumbers); ++t) {
            const int i = kSampleNumbers[t];
            Move(TimeOf(i));
            int traceNumber = 0;
            for (int s = 0; s < 2; ++s) {
                const CellShot& shot = *shots[s];
                SCOPED_TRACE(std::string(shot.name) + " at sample " + std::to_string(i));
                const std::vector<std::string>& own = alone[s][t];
                EXPECT_EQ(Cell(s + 1, 0), own[0]);
                EXPECT_EQ(Cell(s + 1, 2), own[2]);
                EXPECT_EQ(Cell(s + 1, 3), own[3]);
                EXPECT_EQ(Cell(s + 1, 6), own[6]);
                const bool recorded = i < shot.samples;
                if (!recorded) {
                    EXPECT_EQ(Cell(s + 1, 4), "");
                    EXPECT_EQ(Cell(s + 1, 5), "");
                    traceNumber += static_cast<int>(shot.travelCounts.size());
                    continue;
                }
                const auto distances = Values(Cell(s + 1, 4));
                const auto velocities = Values(Cell(s + 1, 5));
                const auto ownVelocities = Values(own[5]);
                ASSERT_EQ(static_cast<int>(distances.size()), travelsShown);
                ASSERT_EQ(static_cast<int>(velocities.size()), travelsShown);
                const UnitSystemInfo& units = shot.Units();
                const double velocityToDocument =
                    units.velocityScale * units.countsPerUnit / document.countsPerUnit / document.velocityScale;
                for (int k = 0; k < travelsShown; ++k) {
                    const auto expected = shot.Distance(k, i, document);
                    if (!expected) {
                        EXPECT_FALSE(distances[k]) << "T" << k + 1 << " the shot lacks";
                        EXPECT_FALSE(velocities[k]) << "T" << k + 1 << " the shot lacks";
                        continue;
                    }
                    ASSERT_TRUE(distances[k] && velocities[k]) << "T" << k + 1;
                    EXPECT_EQ(Fixed2(*distances[k]), Fixed2(*expected)) << "T" << k + 1;
                    ASSERT_TRUE(ownVelocities.at(k));
                    EXPECT_NEAR(*velocities[k], *ownVelocities[k] * velocityToDocument, 0.006 * velocityToDocument + 0.006)
                        << "T" << k + 1;
                    ExpectTraceHeight(traceNumber + k, i, expected);
                }
                traceNumber += static_cast<int>(shot.travelCounts.size());
            }
        }
    }
}

// Manual Velocity measures each row from its own anchor: a drag over a
// stretch where neither shot moves reads no move in any row, and a drag that
// starts past a row's recording reads nothing in that row.
TEST_F(ReadoutCellsTest, AManualVelocityDragMeasuresEachRowFromItsOwnAnchor) {
    std::vector<OverlaySlot> slots(2);
    for (int s = 0; s < 2; ++s) {
        const CellShot& shot = s == 0 ? kC05 : kC09;
        FillOverlaySlot(slots[s], shot.File(), dir / shot.FileName(), shot.FileName().c_str());
    }
    OpenOverlay(slots);
    Move(TimeOf(500));
    Move(TimeOf(1500), true, true);
    for (int row = 1; row <= 2; ++row) {
        for (int column : {4, 5}) {
            const auto values = Values(Cell(row, column));
            ASSERT_EQ(values.size(), 2u);
            EXPECT_EQ(Fixed2(values[0].value_or(-1.0)), "0.00") << row << ", " << column;
            if (row == 2) {
                EXPECT_EQ(Fixed2(values[1].value_or(-1.0)), "0.00") << column;
            }
        }
    }
    EXPECT_EQ(Cell(1, 4), "(\xCE\x94 0.00, )");

    Move(TimeOf(16000));
    Move(TimeOf(3100), true, true);
    EXPECT_EQ(Cell(2, 4), "");  // anchored past c09's end
    EXPECT_FALSE(Values(Cell(1, 4))[0].value_or(0.0) == 0.0);  // c05 has moved since
}

}  // namespace
