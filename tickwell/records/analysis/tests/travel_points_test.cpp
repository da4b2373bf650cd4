// The pieces of the travel analysis over samples in memory: extremes,
// distance search, analysis points, velocity methods, the override factor
// and the texts of the analysis points.

#include <gtest/gtest.h>

#include <cmath>

#include <cstring>
#include <string>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"

using namespace tickwell;

namespace {

// 16-bit samples, low byte first.
std::vector<std::uint8_t> Words(const std::vector<int>& values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return bytes;
}

// from + i up to `to`, then `to`, count samples.
std::vector<int> Ramp(int count, int from, int to) {
    std::vector<int> values(count);
    for (int i = 0; i < count; ++i) values[i] = std::min(from + i, to);
    return values;
}

TravelPoint Point(std::uint16_t kind, double a, double b) {
    TravelPoint point{};
    point.kind = kind;
    point.valueA = a;
    point.valueB = b;
    return point;
}

class TravelPointsTest : public TickwellGlobalsTest {
protected:
    TravelPointsTest() {
        g_testPlan.unitSystem = kUnitsEnglish;  // 200 counts an inch, 12 inches a foot
        SetUnits();
        g_shotState.initiallyClosed = 1;
    }

    // Contact 1 in the directory and its entry with the open time.
    void ContactOneOpensAt(double ms) {
        g_shotState.channelCount = 1;
        g_shotState.channels[0].code = 1;
        results.contactCount = 1;
        results.contacts[0].code = 1;
        results.contacts[0].openMain = ms;
    }

    double Velocity(const std::vector<std::uint8_t>& samples, const TravelPoint& p1, const TravelPoint& p2,
                    int* returned = nullptr) {
        TravelAnalysis record{};
        record.point1 = p1;
        record.point2 = p2;
        TravelResult entry{};
        entry.stroke = MeasuredStroke(samples);
        const int r = CalcVelocity(results, entry, record, samples.data(), static_cast<int>(samples.size() / 2));
        if (returned) *returned = r;
        return entry.velocity;
    }

    static double MeasuredStroke(const std::vector<std::uint8_t>& samples) {
        const std::size_t n = samples.size() / 2;
        const int first = samples[0] | samples[1] << 8;
        const int last = samples[2 * n - 2] | samples[2 * n - 1] << 8;
        return std::abs(last - first) / g_countsPerUnit;
    }

    AnalysisResults results{};
    platform::ScopedScriptedUi ui;
};

TEST_F(TravelPointsTest, ExtremesAreDeviationsFromTheFirstSample) {
    const std::vector<std::uint8_t> wave = Words({1000, 1200, 900, 1200, 900, 1100});
    int low = 0, high = 0, lowIndex = -1, highIndex = -1;
    FindTravelExtremes(wave.data(), 6, low, high, lowIndex, highIndex);
    EXPECT_EQ(high, 200);
    EXPECT_EQ(highIndex, 1);
    EXPECT_EQ(low, -100);
    EXPECT_EQ(lowIndex, 2);
    const std::vector<std::uint8_t> rising = Words({1000, 1100, 1300});
    FindTravelExtremes(rising.data(), 3, low, high, lowIndex, highIndex);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(lowIndex, 0);
}

struct DistanceCase {
    const char* name;
    bool startsClosed;
    int start;
    std::uint16_t target;
    std::uint16_t openLine;
    std::uint16_t closeLine;
    int found;
    int index;
};

TEST_F(TravelPointsTest, DistanceSearchRunsFromTheCloseEndTowardsTheOpenLine) {
    // 1000 rising to 1400 at sample 400, then level; 1000 samples.
    const std::vector<std::uint8_t> ramp = Words(Ramp(1000, 1000, 1400));
    const DistanceCase cases[] = {
        {"starts closed: forward", true, 0, 200, 1400, 1000, 1, 200},
        {"towards a lower open line nothing is found", true, 0, 200, 900, 1000, 0, 0},
        {"starts open: backward from the last sample", false, 0, 200, 1000, 1400, 1, 200},
        {"backward from a given start", false, 100, 200, 1000, 1400, 1, 100},
        {"without an open line either way", true, 0, 50, kNoOpenLine, 1100, 1, 0},
        {"start past the samples", true, 1000, 1, 1400, 1000, 0, 0},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_shotState.initiallyClosed = c.startsClosed;
        int index = -1;
        double time = -1.0;
        EXPECT_EQ(FindDistancePoint(c.start, ramp.data(), 1000, c.target, c.openLine, c.closeLine, index, time),
                  c.found);
        EXPECT_EQ(index, c.index);
        EXPECT_DOUBLE_EQ(time, IndexToTime(c.index));
    }
}

struct MethodCase {
    const char* name;
    std::uint16_t method;
    double constant;
    double deltaT;
    double velocity;
};

// Points at 25 % and 50 % of a 10-inch stroke: 2.5 inches in 25 ms.
TEST_F(TravelPointsTest, VelocityMethodsReplaceDistanceOverTime) {
    const std::vector<std::uint8_t> ramp = Words(Ramp(3000, 1000, 3000));
    const MethodCase cases[] = {
        {"distance over time", 0, 10.0, 0.0, (2.5 / 12.0) / 0.025},
        {"C over the time between the points", 1, 10.0, 0.0, 10.0 / 25.0},
        {"C times distance over stroke", 2, 10.0, 0.0, 2.5 / 10.0 * 10.0},
        {"C over delta T", 3, 10.0, 4.0, 2.5},
        {"C over a delta T of 0", 3, 10.0, 0.0, 0.0},
        {"C over a delta T so small that no number holds it", 3, 9e13, 1e-300, 0.0},
        // A constant no form prints is none: the method is not applied.
        {"a C of more than 14 integer digits", 3, 1e308, 1e-10, (2.5 / 12.0) / 0.025},
        {"a C that is no number", 1, std::nan(""), 0.0, (2.5 / 12.0) / 0.025},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_testPlan.velocityMode = c.method;
        g_testPlan.velocityConstant = c.constant;
        g_testPlan.velocityConstant2 = c.deltaT;
        EXPECT_NEAR(Velocity(ramp, Point(1, 25.0, 0), Point(1, 50.0, 0)), c.velocity, 1e-9);
    }
    g_testPlan.velocityMode = 0;
    EXPECT_EQ(Velocity(ramp, Point(1, 25.0, 0), Point(1, 25.0, 0)), 0.0);  // the same time
}

// Sample i is read from the time of sample i + 1 on, at every rate: a time
// worked out in floating point a hair below a sample's own (550.05 ms at
// 0.05 ms is 10999.999... periods) still reads as that whole time.
TEST_F(TravelPointsTest, TimesThatAreWholePeriodsReadTheirSampleAtEveryRate) {
    for (const std::uint8_t flags : {0x00, 0x40, 0x01}) {
        g_testPlan.rateFlags = flags;
        for (int i = 1; i < 20000; ++i) ASSERT_EQ(TimeToIndex(IndexToTime(i)), i - 1) << int{flags} << ", " << i;
        EXPECT_EQ(TimeToIndex(IndexToTime(43) - 0.001), 41);
    }
}

TEST_F(TravelPointsTest, ContactPointsTakeTheContactTimeHeldWithinTheWindow) {
    const std::vector<std::uint8_t> ramp = Words(Ramp(3000, 1000, 3000));
    constexpr double kContactTime = 10.01;
    const int contactIndex = TimeToIndex(kContactTime);
    const TravelResult entry{};
    double time = -1.0, distance = -1.0;
    const auto point = [&](bool first, const TravelPoint& p) {
        FindStrokePercentPoint(first, entry, p, time, distance, ramp.data(), 3000, kContactTime);
    };
    point(true, Point(4, 0, 20.0));  // CT - 20 ms is before the shot: time 0, the first sample
    EXPECT_EQ(time, 0.0);
    EXPECT_EQ(distance, 0.0);
    point(true, Point(3, 0, 2000.0));  // past the channel's 3000 samples (150 ms): its last sample
    EXPECT_DOUBLE_EQ(time, 150.0);
    EXPECT_DOUBLE_EQ(distance, 10.0);
    point(true, Point(0, 0, 0));  // CT
    EXPECT_EQ(time, kContactTime);
    EXPECT_DOUBLE_EQ(distance, contactIndex / 200.0);
    // Contact #1 + 1 inch: 200 counts beyond the contact's sample.
    point(false, Point(0, 0, 1.0));
    EXPECT_DOUBLE_EQ(time, IndexToTime(contactIndex + 200));
    EXPECT_DOUBLE_EQ(distance, 1.0 + contactIndex / 200.0);
    point(false, Point(0, 0, 50.0));  // further than the channel goes
    EXPECT_EQ(time, 0.0);
    EXPECT_EQ(distance, 0.0);

    // Distance from close + / - time: the time from the point found at the
    // distance, the distance read at that time.
    point(true, Point(5, 5.0, 1.0));
    EXPECT_DOUBLE_EQ(time, IndexToTime(200) + 5.0);
    EXPECT_DOUBLE_EQ(distance, TimeToIndex(time) / 200.0);
    point(true, Point(6, 50.0, 1.0));
    EXPECT_EQ(time, 0.0);
}

TEST_F(TravelPointsTest, AContactPointWithoutAContactChannelGivesNoVelocity) {
    const std::vector<std::uint8_t> ramp = Words(Ramp(3000, 1000, 3000));
    int returned = -1;
    EXPECT_EQ(Velocity(ramp, Point(0, 0, 0), Point(1, 50.0, 0), &returned), 0.0);
    EXPECT_EQ(returned, 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Contact not found, Cannot calculate Velocity");

    ContactOneOpensAt(25.0);
    EXPECT_GT(Velocity(ramp, Point(0, 0, 0), Point(1, 50.0, 0), &returned), 0.0);
    EXPECT_EQ(returned, 1);
}

// A measured stroke of 2.0 in. against a manual stroke of 3.0 in.: factor 1.5,
// and a distance point of 1.5 in. is searched at 1.0 in. measured.
TEST_F(TravelPointsTest, ManualStrokeSetsTheOverrideFactor) {
    const std::vector<std::uint8_t> ramp = Words(Ramp(1000, 1000, 1400));
    EXPECT_EQ(OverrideFactor(g_testPlan, ramp.data(), 1000, g_countsPerUnit, g_displayFactor), 1.0);  // no manual stroke

    g_testPlan.manualStroke = 1;
    g_testPlan.manualStrokeValue = 3.0;
    EXPECT_DOUBLE_EQ(OverrideFactor(g_testPlan, ramp.data(), 1000, g_countsPerUnit, g_displayFactor), 1.5);
    double time = 0.0, distance = 0.0;
    FindStrokePercentPoint(true, TravelResult{}, Point(2, 0, 1.5), time, distance, ramp.data(), 1000, 0.0);
    EXPECT_DOUBLE_EQ(distance, 1.0);
    EXPECT_DOUBLE_EQ(time, IndexToTime(200));

    // A manual stroke of 0 or a channel that did not move scales nothing.
    g_testPlan.manualStrokeValue = 0.0;
    EXPECT_EQ(OverrideFactor(g_testPlan, ramp.data(), 1000, g_countsPerUnit, g_displayFactor), 1.0);
    g_testPlan.manualStrokeValue = 3.0;
    const std::vector<std::uint8_t> flat(2000, 0);
    EXPECT_EQ(OverrideFactor(g_testPlan, flat.data(), 1000, g_countsPerUnit, g_displayFactor), 1.0);
}

struct TextCase {
    std::uint16_t kind;
    bool isFirst;
    double a;
    double b;
    const char* text;
};

TEST_F(TravelPointsTest, AnalysisPointTextsShowDistancesInTheDisplayUnit) {
    g_testPlan.unitSystem = kUnitsMetric;  // centimetres shown as millimetres
    SetUnits();
    const TextCase cases[] = {
        {0, true, 0, 1.5, "CT"},
        {0, false, 0, 1.5, "CT+15.00 mm"},
        {1, true, 25.0, 0, "25.00 Percent"},
        {2, true, 0, 0.25, "2.50 mm"},
        {3, true, 0, 2.0, "CT+2.000 ms"},
        {4, true, 0, 2.0, "CT-2.000 ms"},
        {5, false, 3.0, 0.5, "5.00 mm + 3.000 ms"},
        {6, false, 3.0, 0.5, "5.00 mm - 3.000 ms"},
        {9, false, 0, 1.0, "CT-1.000 ms"},
    };
    for (const TextCase& c : cases) {
        std::string text;
        FormatTravelReference(Point(c.kind, c.a, c.b), c.isFirst, text);
        EXPECT_EQ(text, c.text) << "kind " << c.kind;
    }
    // A value no form prints (past 14 integer digits as shown, or not
    // finite; a file may hold any number) makes the point none: no text.
    for (const double none : {1e300, 1e13, -1e15, HUGE_VAL, std::nan("")}) {
        for (const int kind : {0, 2, 5, 6}) {
            std::string text = "?";
            FormatTravelReference(Point(kind, 3.0, none), false, text);
            EXPECT_EQ(text, "") << "kind " << kind << " distance " << none;
        }
        std::string text = "?";
        FormatTravelReference(Point(6, none, 0.5), false, text);
        if (none != 1e13) {  // 1e13 ms has 14 integer digits
            EXPECT_EQ(text, "") << "time " << none;
        }
        FormatTravelReference(Point(3, none, 2.0), true, text);
        EXPECT_EQ(text, "CT+2.000 ms") << "a time point reads no value A";
    }
}

}  // namespace
