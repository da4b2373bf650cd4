#pragma once
// What both programs' chart pages share apart from their traces: the length
// of the time axis by the plan's rate, the chart's font scale, the shot name
// in titles and read-outs, the small steps of building a page (labels,
// colours, axes and traces by index, clearing the last page), the measuring
// box of measure mode.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/chart/chart_interaction.h"
#include "platform/chart/chart_model.h"

struct TestPlanRecord;

// The time axis runs to 1000 x this many ms (10 at 0.5 ms, 20 at 1 ms, else 1):
// a shot lasts 10 s, 20 s or 1 s by its rate.
int SamplePeriodMultiplier(const TestPlanRecord& plan);
// The FontSize setting in use when none is stored: the chart engine's
// normal text size.
inline constexpr char kDefaultChartFontSize[] = "1.5";
// A FontSize setting's size: the whole text (blanks around it aside) a number
// from 0.5 to 2.0; nothing for anything else.
std::optional<double> FontSizeValue(const std::string& fontSize);
// The chart's font scale from a FontSize setting (kDefaultChartFontSize when
// empty or not a number), relative to the chart engine's normal text size.
double ChartFontScale(const std::string& fontSize);
// The text up to the first ".".
std::string CutAtFirstDot(const std::string& text);

// A label from a printf format holding one number ("C%d" with 3: "C3").
std::string NumberedLabel(const char* format, int n);
// A chart colour from a COLORREF, always opaque.
platform::chart::Color OpaqueChartColour(std::uint32_t colorref);
// The trace or axis at an index; nullptr when the chart has none there.
platform::chart::Trace* ChartTrace(platform::chart::ChartModel& chart, int index);
platform::chart::YAxis* ChartAxis(platform::chart::ChartModel& chart, int index);
// Fixes the axis's range to min .. max; nothing when there is no such axis.
void SetAxisRange(platform::chart::ChartModel& chart, int axis, double min, double max);
// Takes the axes, plot areas, traces and annotations of an earlier page off
// the chart and sets the time axis to 0 .. endTime. The title, colours,
// tables and zoom stay.
void ClearChartPlot(platform::chart::ChartModel& chart, double endTime);

// The measuring box at the end of a drag in measure mode: the dragged area
// shaded and the three measure texts beside its right edge. Replaces the box
// of an earlier drag, which boxShown tells (cleared when the chart is rebuilt).
void AddMeasureBox(platform::chart::ChartModel& chart, const platform::chart::DragBox& box,
                   const std::array<std::string, 3>& tips, bool& boxShown);
