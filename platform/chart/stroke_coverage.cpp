/*
 * Renders a trace's stroke with the graphics library into a byte-per-pixel coverage mask the size
 * of the page, then blends that mask onto the page's 32-bit pixels. StrokeTargetOf decides, on the
 * drawing thread, whether a page qualifies. Rasterize can then run on any thread because it
 * touches only its own mapping. LayOn must run on the drawing thread, trace by trace.
 * SetTraceStroke builds the path for both the direct stroke and the mask, so the two cover the
 * same pixels. The mask's memory is an anonymous mapping owned by each StrokeCoverage and released
 * on destruction or move-assignment.
 */
#include "platform/chart/stroke_coverage.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/chart/trace_path.h"

namespace platform::chart {
namespace {

// x·y/255 as the graphics library rounds it in its blends.
constexpr std::uint32_t Scale(std::uint32_t x, std::uint32_t y) {
    // Rounds x·y/255 without dividing. For x = y = 255: t = 65152, and (65152 + 254) >> 8 = 255.
    // For x = 128, y = 255 the result is 128.
    const std::uint32_t t = x * y + 0x7f;
    return (t + (t >> 8)) >> 8;
}

// The library's blend of an opaque colour over a 32-bit pixel where its
// stroke covers a of 255 parts of it, byte by byte, the sum held at 255.
std::uint32_t Blend(std::uint32_t colour, std::uint32_t a, std::uint32_t pixel) {
    // The alpha byte is blended too; since colour's alpha is 0xff, a pixel stays opaque. For c =
    // 255, d = 0 and a = 128 the byte is 128 + 0 = 128.
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = colour >> shift & 0xff, d = pixel >> shift & 0xff;
        out |= std::min<std::uint32_t>(255, Scale(c, a) + Scale(d, 255 - a)) << shift;
    }
    return out;
}

bool IsIdentity(const cairo_matrix_t& m) {
    // Exact comparisons: any translation or scale, however small, disqualifies the page.
    return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == 0 && m.y0 == 0;
}

// True when cr draws on the whole of a width x height target.
bool Unclipped(cairo_t* cr, int width, int height) {
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    // A clip that cannot be expressed as rectangles gives a failing status and counts as clipped.
    const bool whole = clip->status == CAIRO_STATUS_SUCCESS && clip->num_rectangles == 1 &&
                       clip->rectangles[0].x == 0 && clip->rectangles[0].y == 0 &&
                       clip->rectangles[0].width == width && clip->rectangles[0].height == height;
    cairo_rectangle_list_destroy(clip);
    return whole;
}

}  // namespace

void SetTraceStroke(cairo_t* cr, const std::vector<PointF>& polyline, const RectF& clip, double lineWidth) {
    // The clip intersects whatever clip cr already has, and the path is built inside it.
    cairo_rectangle(cr, clip.x, clip.y, clip.w, clip.h);
    cairo_clip(cr);
    bool start = true;
    for (const PointF& pt : polyline) {
        // A break point starts a new subpath, so the segments on either side of a gap are not
        // joined.
        if (IsBreak(pt)) {
            start = true;
            continue;
        }
        if (start) cairo_move_to(cr, pt.x, pt.y);
        else cairo_line_to(cr, pt.x, pt.y);
        start = false;
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    cairo_set_line_width(cr, lineWidth);
}

std::optional<StrokeTarget> StrokeTargetOf(cairo_t* cr) {
    // Checks the group target, so inside a pushed group it is the group's surface that must
    // qualify.
    cairo_surface_t* surface = cairo_get_group_target(cr);
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return std::nullopt;
    double dx = 0, dy = 0, sx = 1, sy = 1;
    cairo_surface_get_device_offset(surface, &dx, &dy);
    cairo_surface_get_device_scale(surface, &sx, &sy);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const StrokeTarget target{surface, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                              cairo_get_tolerance(cr)};
    // Any device offset or scale, transform, other operator, antialiasing, line cap, dash or clip
    // makes the mask differ from a direct stroke, so the function returns nothing.
    const bool plain = dx == 0 && dy == 0 && sx == 1 && sy == 1 && IsIdentity(m) &&
                       cairo_get_operator(cr) == CAIRO_OPERATOR_OVER &&
                       cairo_get_antialias(cr) == CAIRO_ANTIALIAS_DEFAULT &&
                       cairo_get_line_cap(cr) == CAIRO_LINE_CAP_BUTT && cairo_get_dash_count(cr) == 0 &&
                       Unclipped(cr, target.width, target.height);
    if (!plain) return std::nullopt;
    return target;
}

StrokeCoverage::~StrokeCoverage() { Release(); }

// The members start at their defaults, so the Release inside the assignment unmaps nothing.
StrokeCoverage::StrokeCoverage(StrokeCoverage&& other) noexcept { *this = std::move(other); }

StrokeCoverage& StrokeCoverage::operator=(StrokeCoverage&& other) noexcept {
    if (this != &other) {
        // Releases this object's mapping before taking the other's. The other's mask is nulled so
        // its destructor does not unmap memory now owned here.
        Release();
        page_ = other.page_;
        mask_ = std::exchange(other.mask_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
        stride_ = other.stride_;
        left_ = other.left_, top_ = other.top_, right_ = other.right_, bottom_ = other.bottom_;
    }
    return *this;
}

void StrokeCoverage::Release() noexcept {
    if (mask_) munmap(mask_, bytes_);
    mask_ = nullptr;
    bytes_ = 0;
}

StrokeCoverage StrokeCoverage::Rasterize(const StrokeTarget& target, const std::vector<PointF>& polyline,
                                         const RectF& clip, double lineWidth) {
    StrokeCoverage coverage;
    // A8 stores one byte per pixel; the library rounds the stride up to its alignment.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, target.width);
    if (stride <= 0 || target.height <= 0) return coverage;
    // Fresh pages read as zero until written, so a mask of the page's size
    // costs only the rows the line crosses. Of the page's size, because the
    // library picks how it rasterises by the target's extent.
    const std::size_t bytes = static_cast<std::size_t>(stride) * target.height;
    // Anonymous private pages read as zero, so the mask starts with no coverage.
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) return coverage;
    madvise(pages, bytes, MADV_NOHUGEPAGE);  // where huge pages are the rule, a row would map in 2 MB
    coverage.page_ = target.surface;
    coverage.mask_ = static_cast<unsigned char*>(pages);
    coverage.bytes_ = bytes;
    coverage.stride_ = stride;

    // The surface only borrows the mapping, which stays alive after the surface is destroyed.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(coverage.mask_, CAIRO_FORMAT_A8, target.width, target.height, stride);
    cairo_t* cr = cairo_create(surface);
    // Copies the page's tolerance, so curves are flattened the same way as they would be on the
    // page.
    cairo_set_tolerance(cr, target.tolerance);
    SetTraceStroke(cr, polyline, clip, lineWidth);
    cairo_stroke(cr);  // in the default opaque source: the mask holds the coverage itself
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // On failure an empty coverage is returned and the local one's destructor unmaps its pages.
    if (!drawn) return StrokeCoverage();

    // The bounds start inverted. With no drawn points, left ends up past right and LayOn draws
    // nothing.
    double minX = clip.Right(), maxX = clip.x, minY = clip.Bottom(), maxY = clip.y;
    for (const PointF& pt : polyline) {
        if (IsBreak(pt)) continue;
        minX = std::min(minX, pt.x), maxX = std::max(maxX, pt.x);
        minY = std::min(minY, pt.y), maxY = std::max(maxY, pt.y);
    }
    // Widening by lineWidth + 2 covers the stroke and its antialiased fringe. With width 1, points
    // x 10–50 and a clip of x 0–100, the bounds are 7 to 53.
    const double reach = lineWidth + 2;
    auto bounded = [](double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); };
    coverage.left_ = bounded(std::floor(std::max(minX - reach, clip.x)), target.width);
    coverage.right_ = bounded(std::ceil(std::min(maxX + reach, clip.Right())), target.width);
    coverage.top_ = bounded(std::floor(std::max(minY - reach, clip.y)), target.height);
    coverage.bottom_ = bounded(std::ceil(std::min(maxY + reach, clip.Bottom())), target.height);
    return coverage;
}

void StrokeCoverage::LayOn(Color opaque) const {
    if (!mask_ || left_ >= right_ || top_ >= bottom_) return;
    // Flushes before writing pixels directly; the dirty mark afterwards tells the library the
    // pixels changed.
    cairo_surface_flush(page_);
    unsigned char* data = cairo_image_surface_get_data(page_);
    const int pageStride = cairo_image_surface_get_stride(page_);
    // The library's native 32-bit word with full alpha: 0xff, red, green, blue, from the high byte
    // down.
    const std::uint32_t colour = 0xffu << 24 | std::uint32_t{opaque.r} << 16 | std::uint32_t{opaque.g} << 8 | opaque.b;
    for (int y = top_; y < bottom_; ++y) {
        const unsigned char* cover = mask_ + static_cast<std::size_t>(y) * stride_;
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * pageStride);
        for (int x = left_; x < right_; ++x) {
            const std::uint32_t a = cover[x];
            // Full coverage replaces the pixel, zero coverage leaves it untouched, and partial
            // coverage blends.
            if (a == 255) row[x] = colour;
            else if (a) row[x] = Blend(colour, a, row[x]);
        }
    }
    cairo_surface_mark_dirty_rectangle(page_, left_, top_, right_ - left_, bottom_ - top_);
}

}  // namespace platform::chart
