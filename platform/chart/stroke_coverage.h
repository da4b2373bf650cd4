#pragma once
// A trace's line rasterised apart from the page, so that helper threads can do
// the costly part of drawing a trace of thousands of segments while the
// drawing thread lays the earlier traces. The graphics library strokes into a
// mask of the page's size (how much of each pixel the line covers), on any
// thread; the drawing thread then lays the mask on the page in the trace's
// colour, in trace order, with the very blend the library's own stroke of an
// opaque colour uses. The page comes out byte for byte as if each trace had
// been stroked on it directly.

#include <cairo.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"

namespace platform::chart {

// Sets cr up to stroke a trace's polyline: clipped to its axis area, in
// bevelled joins, lineWidth wide. The caller sets the colour and strokes.
void SetTraceStroke(cairo_t* cr, const std::vector<PointF>& polyline, const RectF& clip, double lineWidth);

// A page on which a laid mask is the same as a direct stroke: an image of
// 32-bit pixels, drawn in device pixels without a clip, with the library's
// default antialiasing, blending over, undashed butt line ends. The helpers
// read only its size and the drawing's tolerance.
struct StrokeTarget {
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
    double tolerance = 0.1;
};

// The target of cr when it is such a page; otherwise (a PDF, a printer, a
// scaled or clipped drawing) nothing, and the traces are stroked directly.
std::optional<StrokeTarget> StrokeTargetOf(cairo_t* cr);

class StrokeCoverage {
public:
    StrokeCoverage() = default;
    ~StrokeCoverage();
    StrokeCoverage(StrokeCoverage&& other) noexcept;
    StrokeCoverage& operator=(StrokeCoverage&& other) noexcept;

    // Strokes the polyline into a mask; empty when no memory is to be had.
    static StrokeCoverage Rasterize(const StrokeTarget& target, const std::vector<PointF>& polyline,
                                    const RectF& clip, double lineWidth);

    bool Empty() const { return mask_ == nullptr; }

    // Lays the line on the page the mask was made for, in an opaque colour.
    void LayOn(Color opaque) const;

private:
    void Release() noexcept;

    cairo_surface_t* page_ = nullptr;  // the page the mask was made for, not owned
    unsigned char* mask_ = nullptr;  // its own pages: only the rows the line touches are ever mapped in
    std::size_t bytes_ = 0;
    int stride_ = 0;
    // The part of the mask the line can cover: its points widened by the line, within the clip.
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

}  // namespace platform::chart
