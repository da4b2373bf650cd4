// The graph cursor's commands on a synthetic plot area, without a display:
// zooming between two marks to whole hundreds of milliseconds, equal marks
// unzooming, the Shift step refused at the edge, the travel texts by the
// number of travel traces, and travel measurements under the plan's velocity
// method with any constants.

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/records/velocity_sweep_shots.h"
#include "tickwell/app/view/GraphCursor.h"
#include "tickwell/graph/twGraphVelocity.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"
#include "tickwell/records/tests/tw_fixture.h"

namespace {

using namespace tickwell;

struct RecordingPen : GraphPen {
    void SetDrawMode(int) override {}
    void SetLineStyle(int) override {}
    void DrawLine(int, int, int, int) override {}
    void DrawRect(int, int, int, int) override {}
    void TextOut(int, int, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// Distance of trace k at index i: i / 100 + k; velocity 2.5; units "in." and "ft/s".
struct FakeSamples : GraphSamples {
    void LoadTravel() override { ++travelLoads; }
    void LoadReadout() override {}
    int TravelCount() const override { return travels; }
    bool Overlay() const override { return false; }
    bool ResistancePage() const override { return false; }
    int SecondShotIndex(double) const override { return 0; }
    double Distance(int trace, int index) const override { return index / 100.0 + trace; }
    double Velocity(int, int) const override { return 2.5; }
    double ConvertVelocity(double, double, double velocity, int) const override {
        return converted ? *converted : velocity;
    }
    double DisplayPerBase(int) const override { return 1.0; }
    double VelocityScale() const override { return 1.0; }
    std::string DistanceUnit() const override { return "in."; }
    std::string VelocityUnit() const override { return "ft/s"; }
    double Current(int) const override { return 0.0; }
    int Voltage(int) const override { return 0; }
    int Resistance(int) const override { return 0; }
    int travels = 1;
    int travelLoads = 0;
    std::optional<double> converted;  // what the plan's velocity method makes of the measure
};

// A full-rate shot (0.05 ms a sample, 20000 samples) on a plot 10000 units
// wide: x is tenths of a millisecond.
class GraphCursorTest : public TickwellGlobalsTest {
protected:
    GraphCursorTest() {
        state.plotRect.right = 10000;
        state.plotRect.bottom = 500;
        state.zoomSpan = 20000;
        state.zoomEnd = state.zoomMax = 19999;
        GraphCursorInit(cursor);
    }

    void Send(int command) { GraphCommand(cursor, command, context); }
    // What the mouse handler does for a press at x, a move to x and a release.
    void Press(int x, int start) {
        cursor.fromMouse = 1;
        cursor.anchorX = cursor.x = x;
        Send(start);
        Send(kGraphMark);
    }
    void MoveTo(int x) {
        cursor.x = x;
        Send(kGraphNone);
    }
    void Release() {
        Send(kGraphMark);
        cursor.active = 0;
    }
    void Drag(int from, int to, int start = kGraphStartZoom) {
        Press(from, start);
        MoveTo(to);
        Release();
    }

    GraphState state;
    RecordingPen pen;
    FakeSamples samples;
    GraphCommandContext context{state, pen, samples};
    GraphCursor cursor;
};

TEST_F(GraphCursorTest, AZoomBetweenTwoMarksSnapsOutwardToWholeHundredsOfMilliseconds) {
    Drag(1234, 1879);  // 123.4 ms and 187.9 ms
    EXPECT_DOUBLE_EQ(IndexToTime(state.zoomStart), 100.0);
    EXPECT_DOUBLE_EQ(IndexToTime(state.zoomEnd), 200.0);
    EXPECT_EQ(state.zoomSpan, state.zoomEnd - state.zoomStart);
    EXPECT_EQ(state.savedZoom[0], state.zoomStart);
    EXPECT_EQ(+cursor.valid, 0) << "the view repaints the page";
    EXPECT_EQ(+samples.travelLoads, 1);
    ASSERT_GE(pen.texts.size(), 2u);
    EXPECT_EQ(pen.texts[0], "T1=123.40ms/7.41cy     ") << "a fixed 16.66 ms cycle";
    EXPECT_EQ(pen.texts.back(), "T2=187.90ms Delta-T=64.50ms      ");
}

TEST_F(GraphCursorTest, AMarkOnAWholeHundredStillEndsTheWindowAHundredLater) {
    Drag(1234, 2000);
    EXPECT_DOUBLE_EQ(IndexToTime(state.zoomEnd), 300.0);
}

TEST_F(GraphCursorTest, EqualMarksRestoreTheFullWindow) {
    Drag(1234, 1879);
    Drag(500, 500);
    EXPECT_EQ(+state.zoomStart, 0);
    EXPECT_EQ(state.zoomEnd, state.zoomMax);
}

TEST_F(GraphCursorTest, TheShiftStepIsRefusedWholeAtTheEdge) {
    cursor.fromMouse = 1;
    cursor.x = 9995;
    Send(kGraphStartZoom);
    context.shift = true;
    Send(kGraphRight);
    EXPECT_EQ(+cursor.x, 9995) << "10 would pass the right edge";
    context.shift = false;
    Send(kGraphRight);
    EXPECT_EQ(+cursor.x, 9996);
    context.shift = true;
    Send(kGraphLeft);
    EXPECT_EQ(+cursor.x, 9986);
}

TEST_F(GraphCursorTest, TheTravelTextsFollowTheNumberOfTravelTraces) {
    const struct {
        int travels;
        const char* velocityLine;
    } cases[] = {
        {1, "Velocity=0.00ft/s Delta-T=0.00ms Delta-D=0.00in.       "},
        {2, "Velocity=(V1=0.00, V2=0.00)ft/s Delta-T=0.00ms Delta-D=(D1=0.00, D2=0.00)in.       "},
        {3, "Velocity=(V1=0.00, V2=0.00, V3=0.00)ft/s Delta-T=0.00ms Delta-D=(D1=0.00, D2=0.00, D3=0.00)in.       "},
        {0, "Velocity=(V1=0.00, V2=0.00, V3=0.00)ft/s Delta-T=0.00ms Delta-D=(D1=0.00, D2=0.00, D3=0.00)in.       "},
    };
    for (const auto& c : cases) {
        samples.travels = c.travels;
        pen.texts.clear();
        GraphCursorInit(cursor);
        Drag(3000, 3000, kGraphStartTravel);  // over 0 ms: velocities 0
        ASSERT_FALSE(pen.texts.empty());
        EXPECT_EQ(pen.texts.back(), c.velocityLine) << c.travels << " traces";
        EXPECT_EQ(cursor.mode, kCursorReadout);
    }
}

// A velocity that the plan's method makes past what a form prints (more than
// 14 integer digits, or none) reads as not measured; one within them whole.
TEST_F(GraphCursorTest, AMeasuredVelocityNoFormPrintsReadsNotMeasured) {
    const struct {
        double converted;
        const char* shown;
    } cases[] = {{99999999999999.0, "99999999999999.00"}, {1e14, "0.00"}, {1.8e15, "0.00"}, {9e26, "0.00"},
                 {std::numeric_limits<double>::quiet_NaN(), "0.00"}, {std::numeric_limits<double>::infinity(), "0.00"}};
    for (const auto& c : cases) {
        samples.converted = c.converted;
        pen.texts.clear();
        GraphCursorInit(cursor);
        Drag(1000, 2000, kGraphStartTravel);
        ASSERT_FALSE(pen.texts.empty());
        EXPECT_EQ(pen.texts.back().rfind(std::string("Velocity=") + c.shown + "ft/s ", 0), 0u)
            << c.converted << ": " << pen.texts.back();
    }
}

TEST_F(GraphCursorTest, ATravelMeasurementShowsTheDistancesAndVelocityFromTheFirstMark) {
    samples.travels = 2;
    Press(1000, kGraphStartTravel);
    MoveTo(2000);
    EXPECT_EQ(pen.texts.back(), "T=200.00ms D=(D1=40.00, D2=41.00)in. V=(V1=2.50, V2=2.50)ft/s           ");
    Release();
    // 20 in. in 100 ms.
    EXPECT_EQ(pen.texts.back(),
              "Velocity=(V1=200.00, V2=200.00)ft/s Delta-T=100.00ms Delta-D=(D1=20.00, D2=20.00)in.       ");
}

TEST_F(GraphCursorTest, WithAnEmptyPlotAreaNothingIsReadOutAndEqualMarksUnzoom) {
    state = GraphState{};
    state.zoomMax = 19999;
    state.zoomStart = 50;
    Drag(0, 0);
    EXPECT_TRUE(pen.texts.empty());
    EXPECT_EQ(+state.zoomStart, 0);
    EXPECT_EQ(+state.zoomEnd, 19999);
}

}  // namespace

namespace {

using testsupport::VelocitySweepShot;

// Travel trace k moves (k + 1) x 0.01 in. a sample (0.05 ms) over the whole
// plot; the plan's velocity method is applied to each travel measurement as
// the view does, against a stroke of 5 in. (or none) in the analysis.
struct PlanRampSamples : FakeSamples {
    double Distance(int trace, int index) const override { return index * Step(trace); }
    double ConvertVelocity(double ms, double distance, double velocity, int trace) const override {
        return ::ConvertVelocity(ms, distance, velocity, trace, plan, results, 1.0);
    }
    double VelocityScale() const override { return 12.0; }
    static double Step(int trace) { return (trace + 1) * 0.01; }
    TestPlanRecord plan{};
    tickwell::AnalysisResults results{};
};

// The numbers of a travel measurement text: "Velocity=v..." or
// "Velocity=(V1=v1, V2=v2...)..." and "Delta-T=t".
std::vector<double> MeasuredVelocities(const std::string& text) {
    std::vector<double> values;
    const std::size_t end = text.find(" Delta-T=");
    std::size_t at = text.find('=');
    if (at + 1 < text.size() && text[at + 1] == '(') at = text.find('=', at + 1);  // a list of V1=...
    for (; at < end; at = text.find('=', at + 1)) values.push_back(std::strtod(text.c_str() + at + 1, nullptr));
    return values;
}

// Every velocity method with every constant and constant 2 a plan may hold,
// analyses with and without a stroke, one to three travels, and travel
// measurements over no time, one sample, ten, a thousand and the whole plot
// either way: the text prints no number a form cannot, and each velocity
// reads the ramp's value by the method worked out by hand, 0.00 where that
// has more than 14 integer digits or is none.
TEST_F(GraphCursorTest, EveryTravelMeasurementOfAnyPlansVelocityMethodPrintsItsValueOrNotMeasured) {
    PlanRampSamples ramp;
    GraphCommandContext measure{state, pen, ramp};
    const auto send = [&](int command) { GraphCommand(cursor, command, measure); };
    const std::vector<double> numbers = testsupport::SweptPlanNumbers();
    struct Span {
        int from, to;  // x, a tenth of a millisecond (two samples) a unit
    };
    const Span spans[] = {{1000, 1000}, {1000, 1001}, {1001, 1000}, {1000, 1010},
                          {2000, 3000}, {3000, 2000}, {0, 9999},    {9999, 0}};
    for (std::uint16_t method = 0; method < 4; ++method) {
        for (const double constant : numbers) {
            for (const double constant2 : method == 3 ? numbers : std::vector<double>{0.0}) {
                for (const double stroke : {5.0, 0.0}) {
                    for (int travels = 1; travels <= 3; ++travels) {
                        ramp.plan.velocityMode = method;
                        ramp.plan.velocityConstant = constant;
                        ramp.plan.velocityConstant2 = constant2;
                        for (auto& travel : ramp.results.travel) travel.stroke = stroke;
                        ramp.travels = travels;
                        VelocitySweepShot plan{"plan", kUnitsEnglish, method, constant, constant2, false, 0.0,
                                               20000, 0, travels, true, 1};
                        for (const Span& span : spans) {
                            pen.texts.clear();
                            GraphCursorInit(cursor);
                            cursor.fromMouse = 1;
                            cursor.anchorX = cursor.x = span.from;
                            send(kGraphStartTravel);
                            send(kGraphMark);
                            cursor.x = span.to;
                            send(kGraphNone);
                            send(kGraphMark);
                            ASSERT_FALSE(pen.texts.empty());
                            const std::string& text = pen.texts.back();
                            const std::string where = plan.Description() + ", stroke " + std::to_string(stroke) +
                                                      ", x " + std::to_string(span.from) + " to " +
                                                      std::to_string(span.to) + ": " + text;
                            EXPECT_TRUE(testsupport::AllNumbersPrintable(text)) << where;
                            const double ms = std::abs(span.to - span.from) * 0.1;
                            const std::vector<double> shown = MeasuredVelocities(text);
                            ASSERT_EQ(static_cast<int>(shown.size()), travels) << where;
                            for (int k = 0; k < travels; ++k) {
                                const double moved = ms / 0.05 * PlanRampSamples::Step(k);  // in.
                                double expected = 0.0;
                                switch (plan.AppliedMethod()) {
                                case 1: expected = ms == 0.0 ? 0.0 : constant / ms; break;
                                case 2: expected = stroke == 0.0 ? 0.0 : moved / stroke * constant; break;
                                case 3: expected = constant2 == 0.0 ? 0.0 : constant / constant2; break;
                                default: expected = ms == 0.0 ? 0.0 : moved / 12.0 / (ms / 1000.0);
                                }
                                expected = VelocitySweepShot::Shown(expected);
                                EXPECT_NEAR(shown[k], expected, 0.0051 + 1e-9 * std::fabs(expected))
                                    << where << " V" << k + 1;
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
