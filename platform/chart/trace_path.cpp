#include "platform/chart/trace_path.h"

#include <cmath>
#include <limits>

namespace platform::chart {
namespace {

constexpr double kClipMargin = 2.0;  // pixels beyond the area, hidden by the area's clip
constexpr double kTolerance = 0.3;   // pixels a dropped point may lie off the drawn line

PointF BreakPoint() { return {std::numeric_limits<double>::quiet_NaN(), 0}; }

// Drops points that lie within kTolerance (vertically) of the line the
// remaining points draw: a flat noisy run or a gentle curve becomes a few
// segments. Keeps a cone of slopes from the last kept point that every
// dropped point allows; works on points with growing x and keeps the rest.
class Simplifier {
public:
    explicit Simplifier(std::vector<PointF>& out) : out_(out) {}

    void Add(const PointF& p) {
        if (!haveAnchor_) {
            Keep(p);
            return;
        }
        if (havePending_) {
            const double dx = p.x - anchor_.x;
            if (dx > 0 && p.x >= pending_.x) {
                const double slope = (p.y - anchor_.y) / dx;
                if (slope >= low_ && slope <= high_) {
                    pending_ = p;
                    Narrow(dx);
                    return;
                }
            }
            Keep(pending_);
        }
        Start(p);
    }

    void Break() {
        Finish();
        if (!out_.empty() && !IsBreak(out_.back())) out_.push_back(BreakPoint());
        haveAnchor_ = false;
    }

    void Finish() {
        if (havePending_) Keep(pending_);
        havePending_ = false;
    }

private:
    void Keep(const PointF& p) {
        if (out_.empty() || IsBreak(out_.back()) || out_.back().x != p.x || out_.back().y != p.y) out_.push_back(p);
        anchor_ = p;
        haveAnchor_ = true;
        havePending_ = false;
    }
    // p becomes the candidate after the anchor, or is kept when it is not to its right.
    void Start(const PointF& p) {
        const double dx = p.x - anchor_.x;
        if (dx <= 0) {
            Keep(p);
            return;
        }
        pending_ = p;
        havePending_ = true;
        low_ = -std::numeric_limits<double>::infinity();
        high_ = std::numeric_limits<double>::infinity();
        Narrow(dx);
    }
    void Narrow(double dx) {
        low_ = std::max(low_, (pending_.y - kTolerance - anchor_.y) / dx);
        high_ = std::min(high_, (pending_.y + kTolerance - anchor_.y) / dx);
    }

    std::vector<PointF>& out_;
    bool haveAnchor_ = false, havePending_ = false;
    PointF anchor_, pending_;
    double low_ = 0, high_ = 0;
};

// Reduces the points of each pixel column to first, lowest, highest, last
// (only first and last when they all lie within the tolerance).
class ColumnReducer {
public:
    explicit ColumnReducer(Simplifier& next) : next_(next) {}

    void Add(const PointF& p) {
        const double column = std::floor(p.x);
        if (open_ && column == column_) {
            if (p.y < low_.y) low_ = p, lowSeq_ = seq_;
            if (p.y > high_.y) high_ = p, highSeq_ = seq_;
            last_ = p;
            ++seq_;
            return;
        }
        Flush();
        open_ = true;
        column_ = column;
        first_ = low_ = high_ = last_ = p;
        lowSeq_ = highSeq_ = 0;
        seq_ = 1;
    }

    void Break() {
        Flush();
        next_.Break();
    }

    void Finish() {
        Flush();
        next_.Finish();
    }

    bool HasLast() const { return open_; }
    const PointF& Last() const { return last_; }

private:
    void Flush() {
        if (!open_) return;
        next_.Add(first_);
        if (high_.y - low_.y > kTolerance) {
            next_.Add(lowSeq_ <= highSeq_ ? low_ : high_);
            next_.Add(lowSeq_ <= highSeq_ ? high_ : low_);
        }
        if (seq_ > 1) next_.Add(last_);
        open_ = false;
    }

    Simplifier& next_;
    bool open_ = false;
    double column_ = 0;
    PointF first_, low_, high_, last_;
    int lowSeq_ = 0, highSeq_ = 0, seq_ = 0;
};

// Liang-Barsky: cuts segment a-b to the box; false when nothing is left.
bool ClipSegment(PointF& a, PointF& b, double left, double top, double right, double bottom) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    const PointF start{a.x + t0 * dx, a.y + t0 * dy};
    b = {a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    return true;
}

}  // namespace

void BuildTracePolyline(const Trace& trace, const LinearScale& xScale, const LinearScale& yScale,
                        const RectF& clip, PlotMethod method, std::vector<PointF>& out) {
    out.clear();
    const double left = clip.x - kClipMargin, right = clip.Right() + kClipMargin;
    const double top = clip.y - kClipMargin, bottom = clip.Bottom() + kClipMargin;
    Simplifier simplifier(out);
    ColumnReducer reducer(simplifier);

    auto segment = [&](PointF a, PointF b) {
        if (!ClipSegment(a, b, left, top, right, bottom)) return;
        if (!reducer.HasLast() || reducer.Last().x != a.x || reducer.Last().y != a.y) {
            reducer.Break();
            reducer.Add(a);
        }
        reducer.Add(b);
    };

    // pixel = data * k + c, without a division per point
    const double kx = (xScale.p1 - xScale.p0) / (xScale.d1 - xScale.d0), cx = xScale.p0 - xScale.d0 * kx;
    const double ky = (yScale.p1 - yScale.p0) / (yScale.d1 - yScale.d0), cy = yScale.p0 - yScale.d0 * ky;
    auto inside = [&](const PointF& p) { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; };

    const std::size_t n = std::min(trace.x.size(), trace.y.size());
    const float* xs = trace.x.data();
    const float* ys = trace.y.data();
    bool havePrevious = false, previousInside = false;
    PointF previous;
    for (std::size_t i = 0; i < n; ++i) {
        const float yv = ys[i];
        const float xv = xs[i];
        if (yv == kNullValue || !std::isfinite(yv) || !std::isfinite(xv)) continue;
        const PointF p{xv * kx + cx, yv * ky + cy};
        const bool pInside = inside(p);
        if (havePrevious) {
            if (method == PlotMethod::Steps) {
                const PointF corner{p.x, previous.y};
                segment(previous, corner);
                segment(corner, p);
            } else if (previousInside && pInside) {
                // The common case: the segment needs no cutting.
                if (!reducer.HasLast()) reducer.Add(previous);
                reducer.Add(p);
            } else {
                segment(previous, p);
            }
        }
        previous = p;
        previousInside = pInside;
        havePrevious = true;
    }
    reducer.Finish();
    if (!out.empty() && IsBreak(out.back())) out.pop_back();
}

int SegmentCount(const std::vector<PointF>& polyline) {
    int count = 0;
    for (std::size_t i = 1; i < polyline.size(); ++i)
        if (!IsBreak(polyline[i]) && !IsBreak(polyline[i - 1])) ++count;
    return count;
}

}  // namespace platform::chart
