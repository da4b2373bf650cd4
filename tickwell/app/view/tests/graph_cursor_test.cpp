// The graph cursor's commands on a synthetic plot area, without a display:
// zooming between two marks to whole hundreds of milliseconds, equal marks
// unzooming, the Shift step refused at the edge, and the travel texts by the
// number of travel traces.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tickwell/app/view/GraphCursor.h"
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
