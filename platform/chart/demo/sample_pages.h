#pragma once
// Chart pages shaped like the programs' graph pages (a shot of 20,000
// samples at 0.05 ms), made from arithmetic so they need no shot file.

#include "platform/chart/chart_model.h"

namespace platform::chart::samples {

inline constexpr int kSamples = 20000;
inline constexpr double kPeriodMs = 0.05;

// Travel and contacts sharing one area (travel scale at the left, drawn
// without signs; contact bands on a hidden 0-1000 scale), coil current below,
// contact bars, reference labels, a read-out table above the plot and a page
// title table.
ChartModel DemoPage();

// The largest page the programs draw: 40 traces of 20,000 points, 300
// annotations and two tables.
ChartModel LargestPage();

// Table index and the row of the read-out that the cursor rewrites.
inline constexpr int kReadoutTable = 0;

}  // namespace platform::chart::samples
