/*
 * Draws a chart off screen with cairo, either into an RGB24 image surface over a buffer allocated
 * here or onto a PDF surface that streams into a byte vector. Draw is the one bitmap path behind
 * both image entry points, turned or not. The file savers render first and write only when drawing
 * succeeded, otherwise putting a short message into error when one is given.
 */
#include "platform/chart/chart_output.h"

#include <cairo-pdf.h>

#include <vector>

#include "platform/image/cairo_image.h"
#include "platform/image/large_pages.h"
#include "platform/pdf/pdf_image_streams.h"

namespace platform::chart {
namespace {

image::Image Draw(const ChartModel& model, int width, int height, const RenderOptions& options, ChartLayout* layout,
                  bool turned) {
    // A zero or negative size yields an empty picture, which SaveChartImage reports as a failure.
    if (width <= 0 || height <= 0) return {};
    // The surface's memory is a picture's (large_pages.h).
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    if (stride <= 0) return {};
    // The buffer is sized by cairo's stride, which may be more than width times four, so rows can
    // be padded. The buffer must outlive the surface, which is destroyed before the function
    // returns.
    std::vector<unsigned char, image::LargePageAllocator<unsigned char>> memory(static_cast<std::size_t>(stride) *
                                                                               height);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(memory.data(), CAIRO_FORMAT_RGB24, width, height, stride);
    cairo_t* cr = cairo_create(surface);
    ChartLayout drawn = Render(cr, model, {static_cast<double>(width), static_cast<double>(height)}, options);
    // Render returns the layout it drew with, and only callers that passed a layout receive it, so
    // they can later turn pixels of the picture into data.
    if (layout) *layout = std::move(drawn);
    cairo_destroy(cr);
    image::Image picture = turned ? image::FromCairoSurfaceTurned(surface) : image::FromCairoSurface(surface);
    cairo_surface_destroy(surface);
    return picture;
}

}  // namespace

image::Image RenderToImage(const ChartModel& model, int width, int height, const RenderOptions& options,
                           ChartLayout* layout) {
    return Draw(model, width, height, options, layout, false);
}

image::Image RenderToTurnedImage(const ChartModel& model, int width, int height, const RenderOptions& options) {
    return Draw(model, width, height, options, nullptr, true);
}

bool SaveChartImage(const ChartModel& model, const std::string& path, const ImageFileRequest& request,
                    std::string* error) {
    const image::Image picture = request.quarterTurn
                                     ? RenderToTurnedImage(model, request.width, request.height, request.options)
                                     : RenderToImage(model, request.width, request.height, request.options);
    if (picture.empty()) {
        if (error) *error = "the chart could not be drawn";
        return false;
    }
    return image::SaveImageFile(picture, path, request.format, error);
}

std::optional<std::vector<std::uint8_t>> RenderToPdf(const ChartModel& model, double widthPt, double heightPt,
                                                     const RenderOptions& options) {
    if (!(widthPt > 0 && heightPt > 0)) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendToBytes, &bytes, widthPt, heightPt);
    cairo_t* cr = cairo_create(surface);
    Render(cr, model, {widthPt, heightPt}, options);
    cairo_show_page(cr);
    // The drawing status is read before the context is destroyed. Finishing the surface writes the
    // rest of the PDF through AppendToBytes, so the surface's own status must also be checked
    // before the bytes are returned.
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!drawn || !finished) return std::nullopt;
    return bytes;
}

bool SaveChartPdf(const ChartModel& model, const std::string& path, double widthPt, double heightPt,
                  const RenderOptions& options, std::string* error) {
    const auto bytes = RenderToPdf(model, widthPt, heightPt, options);
    if (!bytes) {
        if (error) *error = "the chart could not be drawn as PDF";
        return false;
    }
    return image::WriteFileReplacing(path, *bytes, error);
}

}  // namespace platform::chart
