// Every cell of the cursor read-out over the generated velocity sweep: each
// shot alone and overlaid on a shot of another unit system, the cursor moved,
// held, and Manual Velocity drags of none, one sample up to the whole record either
// way. No cell holds a number a form cannot print; a velocity the plan's
// numbers carry past 14 integer digits reads 0.00, and every other value is
// what the ramp placed gives by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ostaline/app/graphview/tests/graph_view_fixture.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "testsupport/records/velocity_sweep_shots.h"

namespace {

using graph_view_test::GraphViewTest;
using testsupport::ReadoutValues;
using testsupport::ShotFileBuilder;
using testsupport::VelocitySweepShot;

class VelocitySweepReadoutTest : public GraphViewTest {
protected:
    // Every cell of the rows and the measuring box's texts hold printable numbers only.
    void ExpectPrintable(int rows, const std::string& where) {
        for (int row = 0; row <= rows; ++row)
            for (int column = 0; column < 7; ++column)
                EXPECT_TRUE(testsupport::AllNumbersPrintable(Cell(row, column)))
                    << where << " row " << row << " column " << column << ": " << Cell(row, column);
        for (const std::string& tip : state.measureTips)
            EXPECT_TRUE(testsupport::AllNumbersPrintable(tip)) << where << ": " << tip;
    }
    // The row's velocity cell lists each travel of its shot with expected(k),
    // shown in units `ratio` times the shot's own; travels it lacks are blank.
    void ExpectVelocities(int row, const VelocitySweepShot& shot, double ratio, const std::function<double(int)>& expected,
                          const std::string& where) {
        EXPECT_EQ(testsupport::VelocityCellFault(Cell(row, 5), shot, ratio, {}, expected), "") << where;
    }
};

// Each shot alone: the cursor at rest, on the ramps and after them, held
// while dragging, and Manual Velocity drags of none, one sample, ten, most of the
// ramp and the whole record (rest to rest), each either way.
TEST_F(VelocitySweepReadoutTest, EveryCellOfEveryShotAloneIsPrintableAndReadsTheRamp) {
    for (const VelocitySweepShot& shot : testsupport::VelocitySweepShots()) {
        const std::string where = shot.Description();
        Reset();
        Open(shot.File(ShotFileBuilder::Form::Ostaline), shot.FileName());
        const double period = shot.Period();
        const auto time = [&](int sample) { return (sample + 0.2) * period; };
        const int start = shot.RampStart(), end = start + shot.RampSamples();

        // The cursor moved: at rest before and after the ramps, and on them.
        for (const int i : {10, start + shot.RampSamples() / 2, end + 100, shot.samples - 10}) {
            Move(time(i));
            const bool onRamp = i > start && i < end;
            ExpectPrintable(1, where);
            ExpectVelocities(1, shot, 1.0, [&](int k) { return onRamp ? shot.RampSpeed(k) : 0.0; },
                             where + " at sample " + std::to_string(i));
            const std::vector<std::optional<double>> distances = ReadoutValues(Cell(1, 4));
            for (int k = 0; k < shot.travels && k < static_cast<int>(distances.size()); ++k) {
                ASSERT_TRUE(distances[k].has_value()) << where << ": " << Cell(1, 4);
                // On the ramp the shown sample may be the one before.
                const double slack = onRamp ? std::abs(shot.Slope(k)) * shot.StoredPerCount(k) *
                                                  VelocitySweepShot::ShownPerStored(shot.units)
                                            : 0.0;
                EXPECT_NEAR(*distances[k], shot.Distance(k, i), slack + 0.0051)
                    << where << " T" << k + 1 << " distance at sample " << i << ": " << Cell(1, 4);
            }
        }

        // Held: dragging without Manual Velocity reads the cursor's velocity.
        Move(time(10));
        Move(time(start + shot.RampSamples() / 2), true, false);
        ExpectPrintable(1, where);
        ExpectVelocities(1, shot, 1.0, [&](int k) { return shot.RampSpeed(k); }, where + " held");

        struct Drag {
            int from, to;
        };
        const int quarter = start + shot.RampSamples() / 4;
        const Drag drags[] = {{quarter, quarter},      {quarter, quarter + 1},  {quarter + 1, quarter},     {quarter, quarter + 10},
                              {start + 5, end - 5},    {end - 5, start + 5},       {0, shot.samples - 1},
                              {shot.samples - 1, 0}};
        for (const Drag& drag : drags) {
            const double dt = std::abs(time(drag.to) - time(drag.from));
            Move(time(drag.from));
            Move(time(drag.to), true, true);
            const std::string what = where + " drag " + std::to_string(drag.from) + " to " + std::to_string(drag.to);
            ExpectPrintable(1, what);
            ExpectVelocities(1, shot, 1.0,
                             [&](int k) {
                                 const int moved = std::abs(shot.Count(k, drag.to) - shot.Count(k, drag.from));
                                 return shot.DragVelocity(k, moved, dt);
                             },
                             what);
            EXPECT_EQ(state.measureTips[2], "Velocity: " + Cell(1, 5) + " " +
                                                GetUnitSystemInfo(shot.units).velocityUnitText)
                << what;
        }
    }
}

// Each shot overlaid on the shot of the next unit system, both ways round:
// every row's cell reads its own shot's value in the document's units, and a
// value its shot alone cannot print may be one the document's unit prints.
TEST_F(VelocitySweepReadoutTest, EveryCellOfEveryOverlayIsPrintableAndReadsEachRowsRamp) {
    const std::vector<VelocitySweepShot> shots = testsupport::VelocitySweepShots();
    const int count = static_cast<int>(shots.size());
    // Times and drags (ms) on the ramps of every rate, and rest to rest over
    // the shortest record (800 ms).
    struct Drag {
        double from, to;
    };
    const Drag drags[] = {{170.02, 170.02}, {150.52, 151.02}, {151.02, 150.52}, {170.02, 200.02}, {200.02, 170.02}, {0.02, 799.02},
                          {799.02, 0.02}};
    for (int a = 0; a < count; ++a) {
        const VelocitySweepShot* pair[2] = {&shots[a], &shots[(a + 3 + 3 * (a % 2)) % count]};
        const std::string where = "overlay of " + pair[0]->Description() + " and " + pair[1]->Description();
        OpenOverlayOf({{pair[0]->File(ShotFileBuilder::Form::Ostaline), pair[0]->FileName()},
                       {pair[1]->File(ShotFileBuilder::Form::Ostaline), pair[1]->FileName()}});
        const std::uint16_t shown = pair[0]->units;
        for (const double t : {50.02, 150.02}) {
            Move(t);
            ExpectPrintable(2, where);
            for (int s = 0; s < 2; ++s)
                ExpectVelocities(s + 1, *pair[s], VelocitySweepShot::VelocityRatio(pair[s]->units, shown),
                                 [&](int k) { return t > 100.5 ? pair[s]->RampSpeed(k) : 0.0; },
                                 where + " row " + std::to_string(s + 1) + " at " + std::to_string(t));
        }
        for (const Drag& drag : drags) {
            Move(drag.from);
            Move(drag.to, true, true);
            const std::string what = where + " drag " + std::to_string(drag.from) + " to " + std::to_string(drag.to);
            ExpectPrintable(2, what);
            for (int s = 0; s < 2; ++s) {
                const VelocitySweepShot& shot = *pair[s];
                const auto index = [&](double t) { return static_cast<int>(t / shot.Period()); };
                ExpectVelocities(s + 1, shot, VelocitySweepShot::VelocityRatio(shot.units, shown),
                                 [&](int k) {
                                     const int moved =
                                         std::abs(shot.Count(k, index(drag.to)) - shot.Count(k, index(drag.from)));
                                     return shot.DragVelocity(k, moved, std::abs(drag.to - drag.from));
                                 },
                                 what + " row " + std::to_string(s + 1));
            }
        }
    }
}

}  // namespace
