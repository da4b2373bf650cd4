/*
 * Small steps shared by the chart pages. SamplePeriodMultiplier reads the plan's rate flags.
 * FontSizeValue checks a FontSize setting and ChartFontScale turns it into a ratio to the default.
 * The other helpers make labels and opaque colours, reach axes and traces by index with a bounds
 * check, clear an earlier page's plot, and add the measure-mode box. AddMeasureBox expects the box
 * it added before to still be the last rect and the last text box on the chart, so it can pop that
 * pair before pushing the new one.
 */
#include "ostaline/graph/ostaChartPageHelpers.h"

#include <charconv>
#include <cstdio>

#include "ostaline/records/record/TestPlanRecord.h"

using platform::chart::ChartModel;
using platform::chart::Color;

int SamplePeriodMultiplier(const TestPlanRecord& plan) {
    // Flag 0x40 is tested first, so a plan with both 0x40 and 0x01 set gets 10, not 20.
    if (plan.rateFlags & 0x40) return 10;
    if (plan.rateFlags & 0x01) return 20;
    return 1;
}

std::optional<double> FontSizeValue(const std::string& fontSize) {
    const auto first = fontSize.find_first_not_of(' ');
    const auto last = fontSize.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    double value = 0.0;
    // last is valid here because the text holds a non-blank. For "  1.2 ", first is 2 and last is
    // 4, so only "1.2" is parsed.
    const char* end = fontSize.data() + last + 1;
    // stop must reach end, so "1.2x" or "1 2" is rejected. from_chars takes no leading '+', so
    // "+1" is rejected too.
    const auto [stop, error] = std::from_chars(fontSize.data() + first, end, value);
    // "inf" and "nan" fail the range as well.
    if (error != std::errc() || stop != end || !(value >= 0.5 && value <= 2.0)) return std::nullopt;
    return value;
}

// A setting of "2.0" gives 2.0 / 1.5 ≈ 1.33, "0.75" gives 0.5, and "abc" gives 1.0.
double ChartFontScale(const std::string& fontSize) {
    constexpr double kDefault = 1.5;  // kDefaultChartFontSize
    // Anything but a size the settings dialog accepts is a damaged setting
    // and takes the default.
    return FontSizeValue(fontSize).value_or(kDefault) / kDefault;
}

// Without a dot, find gives npos and substr keeps the whole text. "shot.dat" gives "shot".
std::string CutAtFirstDot(const std::string& text) { return text.substr(0, text.find('.')); }

std::string NumberedLabel(const char* format, int n) {
    char text[32];
    // snprintf cuts the output at 31 characters and always ends it with a terminator, so text is a
    // valid string even when the output is long.
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The high byte is forced to 0xFF whatever it held, so 0x000000FF becomes 0xFF0000FF.
Color OpaqueChartColour(std::uint32_t colorref) { return Color::FromAlphaColorRef(colorref | 0xFF000000); }

platform::chart::Trace* ChartTrace(ChartModel& chart, int index) {
    // A negative index, such as the -1 that stands for an axis never created, yields nullptr just
    // as an index past the end does.
    if (index < 0 || index >= static_cast<int>(chart.traces.size())) return nullptr;
    return &chart.traces[index];
}

platform::chart::YAxis* ChartAxis(ChartModel& chart, int index) {
    if (index < 0 || index >= static_cast<int>(chart.axes.size())) return nullptr;
    return &chart.axes[index];
}

void SetAxisRange(ChartModel& chart, int axis, double min, double max) {
    if (platform::chart::YAxis* a = ChartAxis(chart, axis)) {
        a->manualRange = true;
        a->min = min;
        a->max = max;
    }
}

void ClearChartPlot(ChartModel& chart, double endTime) {
    // The areas and their axis counts are cleared with the axes, so the next page's layout starts
    // from empty lists.
    chart.axes.clear();
    chart.axesPerArea.clear();
    chart.areaProportions.clear();
    chart.traces.clear();
    chart.rects.clear();
    chart.lines.clear();
    chart.textBoxes.clear();
    chart.horizontalLines.clear();
    chart.xAxis.min = 0.0;
    chart.xAxis.max = endTime;
}

void AddMeasureBox(ChartModel& chart, const platform::chart::DragBox& box, const std::array<std::string, 3>& tips,
                   bool& boxShown) {
    // The earlier pair is popped only when boxShown is set and both lists hold something. This
    // relies on nothing having been pushed after the earlier box.
    if (boxShown && !chart.rects.empty() && !chart.textBoxes.empty()) {
        chart.rects.pop_back();
        chart.textBoxes.pop_back();
    }
    platform::chart::RectAnnotation shade;
    shade.axis = box.axis;
    shade.x0 = box.x0;
    shade.x1 = box.x1;
    shade.y0 = box.y0;
    shade.y1 = box.y1;
    shade.fill = Color::FromAlphaColorRef(0x55FFFFFF);
    shade.border = Color::FromAlphaColorRef(0xFF000000);
    chart.rects.push_back(shade);

    platform::chart::TextBoxAnnotation texts;
    texts.axis = box.axis;
    texts.x = box.x1;
    // The text box sits halfway up the box: y0 100 and y1 300 give 200.
    texts.y = box.y0 + (box.y1 - box.y0) * 0.5;
    texts.lines.assign(tips.begin(), tips.end());
    texts.textColor = Color::FromAlphaColorRef(0xFF000000);
    texts.background = Color::FromAlphaColorRef(0xE6FFFFFF);
    chart.textBoxes.push_back(std::move(texts));
    // Set only after both are pushed, so the next drag replaces exactly this pair.
    boxShown = true;
}
