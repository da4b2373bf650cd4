#pragma once
// The pixel polyline of one trace: null points are skipped (the line joins
// their neighbours), segments are cut to the plot area (so a deep zoom never
// hands the rasteriser coordinates it cannot hold), and the points that fall
// into one pixel column are reduced to the first, lowest, highest and last of
// them, which is all a screen can show of 20,000 points across 1,000 pixels.

#include <vector>

#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"

namespace platform::chart {

// Pieces of the polyline are separated by a point whose x is NaN.
void BuildTracePolyline(const Trace& trace, const LinearScale& xScale, const LinearScale& yScale,
                        const RectF& clip, PlotMethod method, std::vector<PointF>& out);

// Number of line segments (pairs of neighbouring points within a piece).
int SegmentCount(const std::vector<PointF>& polyline);

inline bool IsBreak(const PointF& p) { return p.x != p.x; }

}  // namespace platform::chart
