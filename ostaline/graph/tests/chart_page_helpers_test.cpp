// The helpers both programs' chart pages share.

#include <gtest/gtest.h>

#include "ostaline/graph/ostaChartPageHelpers.h"
#include "ostaline/records/record/TestPlanRecord.h"

namespace {

TEST(ChartPageHelpers, TheTimeAxisFollowsTheRate) {
    TestPlanRecord plan{};
    // A default plan has rateFlags 0 and a multiplier of 1. Flag 0x01 alone gives 20, and 0x41
    // gives 10.
    EXPECT_EQ(SamplePeriodMultiplier(plan), 1);
    plan.rateFlags = 0x01;
    EXPECT_EQ(SamplePeriodMultiplier(plan), 20);
    plan.rateFlags = 0x41;  // 0.5 ms wins over 1 ms
    EXPECT_EQ(SamplePeriodMultiplier(plan), 10);
}

TEST(ChartPageHelpers, FontScaleFromTheSetting) {
    const struct {
        const char* setting;
        double scale;
    } cases[] = {{"", 1.0},  {"1.5", 1.0}, {" 2", 2.0 / 1.5}, {"0.75", 0.5}, {"0.5", 0.5 / 1.5}, {"big", 1.0},
                 {"0", 1.0}, {"-2", 1.0},  {" 3", 1.0},       {"1e-8", 1.0}, {"inf", 1.0},       {"nan", 1.0},
                 {"1.2abc", 1.0}, {"1,2", 1.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ChartFontScale(c.setting), c.scale) << '"' << c.setting << '"';
}

TEST(ChartPageHelpers, CutAtFirstDotKeepsTheNameBeforeEveryExtension) {
    EXPECT_EQ(CutAtFirstDot("SHOT.01.DAT"), "SHOT");
    EXPECT_EQ(CutAtFirstDot("NOEXT"), "NOEXT");
    EXPECT_EQ(CutAtFirstDot(""), "");
}

TEST(ChartPageHelpers, ALaterMeasureBoxReplacesTheEarlierAndKeepsThePagesBars) {
    platform::chart::ChartModel chart;
    chart.rects.resize(3);  // the page's bars
    bool shown = false;
    const std::array<std::string, 3> tips = {"Time: a", "Distance: b", "Velocity: c"};
    // Both boxes use the same tips. After both calls there are the three bars plus one box rect
    // and one text box, so the second call replaced the first.
    AddMeasureBox(chart, {0, 10.0, 30.0, 1.0, 5.0}, tips, shown);
    AddMeasureBox(chart, {0, 40.0, 60.0, 2.0, 4.0}, tips, shown);
    ASSERT_EQ(chart.rects.size(), 4u);
    ASSERT_EQ(chart.textBoxes.size(), 1u);
    EXPECT_DOUBLE_EQ(chart.rects.back().x0, 40.0);
    // The texts stand at the right edge of the dragged area, halfway up.
    EXPECT_DOUBLE_EQ(chart.textBoxes[0].x, 60.0);
    // The value 3.0 is midway between the second box's 2.0 and 4.0, which shows that the texts
    // follow the later box.
    EXPECT_DOUBLE_EQ(chart.textBoxes[0].y, 3.0);
    EXPECT_EQ(chart.textBoxes[0].lines[2], "Velocity: c");
}

}  // namespace
