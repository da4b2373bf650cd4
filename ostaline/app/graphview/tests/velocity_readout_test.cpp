// Velocities of the read-out against travel ramps of known speed: the
// Velocity cell at the cursor, a Manual Velocity drag and the analysis read
// the ramp's speed at every record length and rate; in an overlay each row
// works Manual Velocity out by its own shot's plan and shows it in the
// document's units, as that shot alone reads it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ostaline/app/graphview/tests/graph_view_fixture.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "testsupport/records/velocity_plan_shots.h"

namespace {

using graph_test::PageSlot;
using graph_view_test::GraphViewTest;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

// A velocity cell or box text's number: "v", "Velocity: v unit".
double Number(const std::string& text) {
    const std::size_t digits = text.find_first_of("-0123456789");
    return digits == std::string::npos ? -1.0 : std::stod(text.substr(digits));
}

// Transducer counts a second of one velocity unit of the unit system.
double CountsPerSecond(int unitSystem) {
    const UnitSystemInfo& units = GetUnitSystemInfo(unitSystem);
    return units.countsPerUnit * units.velocityScale;
}

class VelocityReadoutTest : public GraphViewTest {
protected:
    double CellNumber(int row) const { return Number(Cell(row, 5)); }
};

// Ramps of 1 and 3 counts a sample, rising and falling, over the middle of
// records of every length (20000 and 12000 samples, low-rate 8000 and 10000,
// an old-format 8000) at every rate: the cursor's Velocity cell, a Manual
// Velocity drag along the ramp either way and the analysis between 25 % and
// 75 % of the stroke all read counts a sample over the period.
TEST_F(VelocityReadoutTest, TheCursorTheDragAndTheAnalysisReadTheRampsSpeed) {
    struct Record {
        int samples;
        bool oldFormat;
    };
    const Record records[] = {{20000, false}, {12000, false}, {8000, false}, {10000, false}, {8000, true}};
    struct Rate {
        std::uint8_t flags;
        double period;  // ms a sample of a normal record; a low-rate one takes twice
    };
    const Rate rates[] = {{0x00, 0.05}, {0x40, 0.5}, {0x01, 1.0}};
    for (const Record& record : records) {
        for (const Rate& rate : rates) {
            for (const int slope : {1, 3, -1, -3}) {
                const double period = record.samples < 12000 ? 2 * rate.period : rate.period;
                const int n = record.samples;
                SCOPED_TRACE(std::to_string(n) + (record.oldFormat ? " old-format" : "") + " samples of " +
                             std::to_string(period) + " ms, " + std::to_string(slope) + " counts a sample");
                const int from = slope > 0 ? 1000 : 64000;
                PlanBuilder plan;
                plan.Units(kUnitsEnglish).RateFlags(rate.flags);
                plan.TravelPoint(1, 1, 1, 25.0, 0.0).TravelPoint(1, 2, 1, 75.0, 0.0);
                PageSlot(plan, 0, 16, 1);
                ShotFileBuilder shot;
                shot.Type(1).Plan(plan).Channel(
                    28, testsupport::TravelRamp(n, n / 10, n * 9 / 10, static_cast<std::uint16_t>(from),
                                                static_cast<std::uint16_t>(from + slope * (n * 8 / 10))));
                if (record.oldFormat) shot.Identifier(0xAB01);
                Reset();
                Open(shot);
                const double speed = std::abs(slope) / (period / 1000.0) / CountsPerSecond(kUnitsEnglish);

                Move(n * period / 2);
                EXPECT_NEAR(CellNumber(1), speed, 0.01) << "cursor " << Cell(1, 5);
                for (const bool forward : {true, false}) {
                    const double a = n * period * 0.3, b = n * period * 0.7;
                    Move(forward ? a : b);
                    Move(forward ? b : a, true, true);
                    EXPECT_NEAR(CellNumber(1), speed, 0.01) << "drag " << Cell(1, 5);
                    EXPECT_NEAR(Number(state.measureTips[2]), speed, 0.01) << state.measureTips[2];
                }
                ASSERT_EQ(test->results.travelCount, 1);
                EXPECT_NEAR(test->results.travels[0].velocity, speed, 0.005) << "analysis";
            }
        }
    }
}

// A shot of the overlay table: a CLOSE (or O-C-O) shot whose T1 rests, moves
// 1 count a sample from 100 ms to 300 ms and rests again, with its own unit
// system, velocity method and constants, and analysis points.
struct PlanShot {
    const char* name;
    std::uint16_t type;  // 1 CLOSE; 4 O-C-O, a multi-operation shot (no stroke)
    std::uint16_t units;
    std::uint16_t method;
    double constant, constant2;
    std::uint16_t pointKind;  // of both analysis points
    int samples;              // 20000 samples of 0.05 ms; 8000 a low-rate shot of 0.1 ms

    double Period() const { return samples < 12000 ? 0.1 : 0.05; }
    // The ramp's counts from sample to sample over its 200 ms.
    int RampSamples() const { return static_cast<int>(200.0 / Period()); }
    ShotFileBuilder File() const {
        PlanBuilder plan;
        plan.Units(units).VelocityMode(method, constant).F64(2028, constant2);
        plan.TravelPoint(1, 1, pointKind, 20.0, 0.5).TravelPoint(1, 2, pointKind, 60.0, 1.5);
        PageSlot(plan, 0, 16, 1);
        const int start = static_cast<int>(100.0 / Period());
        return ShotFileBuilder().Type(type).Plan(plan).Channel(
            28, testsupport::TravelRamp(samples, start, start + RampSamples(), 1000,
                                        static_cast<std::uint16_t>(1000 + RampSamples())));
    }
    std::string FileName() const { return std::string(name) + ".DAT"; }

    // Manual Velocity of a drag of dt ms along the ramp, in the shot's own
    // velocity unit, by its method: V2 moves 600 counts (3.00 in.) in 30 ms
    // over a stroke of 4000 counts (20.00 in.): 3.00 / 20.00 x 7 = 1.05.
    double DragVelocity(double dt) const {
        const UnitSystemInfo& own = GetUnitSystemInfo(units);
        const double moved = dt / Period();  // counts
        switch (method) {
        case 1: return constant / dt;
        case 2: return type == 4 ? 0.0 : moved / RampSamples() * constant;  // a multi-operation shot has no stroke
        case 3: return constant / constant2;
        default: return moved / own.countsPerUnit / own.velocityScale / (dt / 1000.0);
        }
    }
    // The Velocity cell at the cursor on the ramp, whatever the method.
    double CursorVelocity() const { return 1.0 / (Period() / 1000.0) / CountsPerSecond(units); }
};

const PlanShot kPlanShots[] = {
    {"V0", 1, kUnitsEnglish, 0, 0.0, 0.0, 1, 20000},  {"V1", 1, kUnitsEnglish, 1, 60.0, 0.0, 3, 20000},
    {"V2", 1, kUnitsEnglish, 2, 7.0, 0.0, 2, 20000},  {"V3", 1, kUnitsEnglish, 3, 6.0, 4.0, 1, 20000},
    {"M2", 1, kUnitsMetric, 2, 7.0, 0.0, 2, 20000},   {"M1", 1, kUnitsMetric, 1, 90.0, 0.0, 3, 20000},
    {"D0", 1, kUnitsDegrees, 0, 0.0, 0.0, 1, 20000},  {"D3", 1, kUnitsDegrees, 3, 10.0, 4.0, 2, 20000},
    {"OCO2", 4, kUnitsEnglish, 2, 7.0, 0.0, 1, 20000}, {"L0", 1, kUnitsMetric, 0, 0.0, 0.0, 1, 8000},
};

// Cursor times on the ramps and drags along them, either way (ms).
constexpr double kCursorTimes[] = {150.01, 222.51};
constexpr std::pair<double, double> kDrags[] = {{170.01, 200.01}, {200.01, 170.01}, {160.01, 185.01}};

// Each pair of the table in both orders, shots that differ in method,
// constants, analysis points, units, operations and rate: every row's
// Velocity cell at the cursor and by a drag, and the box's velocity of the
// last row, read what that shot alone reads converted into the document's
// units (the first shot's), and alone each reads its method's value.
TEST_F(VelocityReadoutTest, EachOverlayRowWorksManualVelocityByItsOwnPlan) {
    const int count = static_cast<int>(std::size(kPlanShots));
    for (int a = 0; a < count; ++a) {
        // Each shot with the next two and, in the other order, the two before it.
        for (const int step : {1, 2, count - 1, count - 2}) {
            const PlanShot* shots[2] = {&kPlanShots[a], &kPlanShots[(a + step) % count]};
            SCOPED_TRACE(std::string(shots[0]->name) + " + " + shots[1]->name);

            // Alone, each shot reads its method's value in its own units.
            std::vector<double> alone[2];
            for (int s = 0; s < 2; ++s) {
                const PlanShot& shot = *shots[s];
                Reset();
                Open(shot.File(), shot.FileName());
                for (const double t : kCursorTimes) {
                    Move(t);
                    EXPECT_NEAR(CellNumber(1), shot.CursorVelocity(), 0.01) << shot.name << " at " << t;
                    alone[s].push_back(CellNumber(1));
                }
                for (const auto& [from, to] : kDrags) {
                    Move(from);
                    Move(to, true, true);
                    const double expected = shot.DragVelocity(std::abs(to - from));
                    EXPECT_NEAR(CellNumber(1), expected, 0.01) << shot.name << " drag from " << from;
                    EXPECT_EQ(Number(state.measureTips[2]), CellNumber(1));
                    alone[s].push_back(CellNumber(1));
                }
            }

            Reset();
            std::vector<OverlaySlot> slots(2);
            for (int s = 0; s < 2; ++s)
                graph_test::FillOverlaySlot(slots[s], shots[s]->File(), dir / shots[s]->FileName(),
                                            shots[s]->FileName().c_str());
            OpenOverlay(slots);
            const UnitSystemInfo& document = GetUnitSystemInfo(shots[0]->units);
            EXPECT_EQ(Cell(0, 5), std::string("Velocity (") + document.velocityUnitText + ")");
            // Counts a second of a velocity unit of each shot over the document's.
            double toDocument[2];
            for (int s = 0; s < 2; ++s) toDocument[s] = CountsPerSecond(shots[s]->units) / CountsPerSecond(shots[0]->units);
            const auto expectRows = [&](std::size_t value, const std::string& where) {
                for (int s = 0; s < 2; ++s) {
                    const double tolerance = 0.005 * toDocument[s] + 0.006;
                    EXPECT_NEAR(CellNumber(s + 1), alone[s][value] * toDocument[s], tolerance)
                        << shots[s]->name << " " << where << ": " << Cell(s + 1, 5);
                }
            };
            std::size_t value = 0;
            for (const double t : kCursorTimes) {
                Move(t);
                expectRows(value++, "at " + std::to_string(t));
            }
            for (const auto& [from, to] : kDrags) {
                Move(from);
                Move(to, true, true);
                expectRows(value++, "drag from " + std::to_string(from));
                EXPECT_EQ(state.measureTips[2], "Velocity: " + Cell(2, 5) + " " + document.velocityUnitText);
            }
        }
    }
}

}  // namespace

namespace {

using testsupport::VelocityPlanShot;

// Cursor times on the ramps, and drags along them either way (ms).
constexpr double kRampTimes[] = {150.01, 222.51, 290.01};
constexpr std::pair<double, double> kRampDrags[] = {{170.01, 200.01}, {200.01, 170.01}, {120.01, 280.01}};

// The values of a Velocity cell, "v" or "(v1, v2)"; a blank one is none.
std::vector<std::optional<double>> Values(std::string text) {
    if (!text.empty() && text.front() == '(') text = text.substr(1, text.size() - 2);
    std::vector<std::optional<double>> values;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(", ", start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        values.push_back(item.empty() ? std::nullopt : std::optional<double>(std::stod(item)));
        if (comma == std::string::npos) return values;
        start = comma + 2;
    }
}

// The generated table in every ordered pair: alone, each shot's Velocity
// cell at the cursor reads each travel's ramp speed and a drag its method's
// value worked out from that travel's ramp; overlaid, every row's cell reads
// the same values converted into the document's (first shot's) units, a
// travel its shot lacks blank, and the box's velocity line is the last row's.
TEST_F(VelocityReadoutTest, EveryOverlayRowReadsItsOwnPlansVelocityInTheDocumentsUnits) {
    const std::vector<VelocityPlanShot>& shots = testsupport::VelocityPlanShots();
    // The row's values at each time and drag, travel by travel.
    const auto readRow = [&](int row, const VelocityPlanShot& shot, std::uint16_t shown, const std::string& where) {
        std::vector<double> values;
        const double ratio = VelocityPlanShot::VelocityRatio(shot.units, shown);
        const double tolerance = 0.0051 + 1e-9 * ratio;
        const auto expect = [&](const std::function<double(int)>& value, const std::string& what) {
            const std::vector<std::optional<double>> cell = Values(Cell(row, 5));
            for (int k = 0; k < static_cast<int>(cell.size()) || k < shot.Travels(); ++k) {
                const bool has = k < static_cast<int>(cell.size()) && cell[k].has_value();
                if (k >= shot.Travels()) {
                    EXPECT_FALSE(has) << shot.name << " " << where << " " << what << ": " << Cell(row, 5);
                    continue;
                }
                ASSERT_TRUE(has) << shot.name << " " << where << " " << what << ": " << Cell(row, 5);
                EXPECT_NEAR(*cell[k], VelocityPlanShot::Shown(value(k) * ratio),
                            tolerance + VelocityPlanShot::Rounding(*cell[k]))
                    << shot.name << " T" << k + 1 << " " << where << " " << what << ": " << Cell(row, 5);
                values.push_back(*cell[k]);
            }
        };
        for (const double t : kRampTimes) {
            Move(t);
            expect([&](int k) { return shot.Speed(k); }, "at " + std::to_string(t));
        }
        for (const auto& [from, to] : kRampDrags) {
            Move(from);
            Move(to, true, true);
            expect([&](int k) { return shot.DragVelocity(std::abs(to - from), k); },
                   "drag " + std::to_string(from) + " to " + std::to_string(to));
        }
        return values;
    };

    std::vector<std::vector<double>> alone;
    for (const VelocityPlanShot& shot : shots) {
        Reset();
        Open(shot.File(ShotFileBuilder::Form::Ostaline), shot.FileName());
        alone.push_back(readRow(1, shot, shot.units, "alone"));
    }
    const int count = static_cast<int>(shots.size());
    for (int a = 0; a < count; ++a) {
        for (int b = 0; b < count; ++b) {
            if (a == b) continue;
            const VelocityPlanShot* pair[2] = {&shots[a], &shots[b]};
            const std::string where = std::string("in ") + pair[0]->name + " + " + pair[1]->name;
            OpenOverlayOf({{pair[0]->File(ShotFileBuilder::Form::Ostaline), pair[0]->FileName()},
                           {pair[1]->File(ShotFileBuilder::Form::Ostaline), pair[1]->FileName()}});
            const std::uint16_t shown = pair[0]->units;
            const UnitSystemInfo& document = GetUnitSystemInfo(shown);
            ASSERT_EQ(Cell(0, 5), std::string("Velocity (") + document.velocityUnitText + ")");
            for (int s = 0; s < 2; ++s) {
                const std::vector<double> rows = readRow(s + 1, *pair[s], shown, where);
                const double ratio = VelocityPlanShot::VelocityRatio(pair[s]->units, shown);
                const std::vector<double>& own = alone[s == 0 ? a : b];
                EXPECT_EQ(rows.size(), own.size()) << pair[s]->name << " " << where;
                for (std::size_t v = 0; v < rows.size() && rows.size() == own.size(); ++v)
                    EXPECT_NEAR(rows[v], VelocityPlanShot::Shown(own[v] * ratio),
                                0.0051 * ratio + 0.0051 + VelocityPlanShot::Rounding(rows[v]))
                        << pair[s]->name << " " << where << ", value " << v << " against the shot alone";
            }
            EXPECT_EQ(state.measureTips[2], "Velocity: " + Cell(2, 5) + " " + document.velocityUnitText) << where;
        }
    }
}

}  // namespace
