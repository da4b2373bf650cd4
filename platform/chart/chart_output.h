#pragma once
// A chart drawn off screen: into a picture of a given pixel size (page
// bitmaps are 1280 x 1024), into a PNG or BMP file, or onto one PDF page.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/chart/chart_renderer.h"
#include "platform/image/image.h"
#include "platform/image/image_file.h"

namespace platform::chart {

// *layout, when given, receives the layout drawn (for probing pixels).
image::Image RenderToImage(const ChartModel& model, int width, int height, const RenderOptions& options = {},
                           ChartLayout* layout = nullptr);

// The picture drawn at width x height, turned a quarter clockwise.
image::Image RenderToTurnedImage(const ChartModel& model, int width, int height, const RenderOptions& options = {});

struct ImageFileRequest {
    int width = 1280;
    int height = 1024;
    image::FileFormat format = image::FileFormat::Png;
    bool quarterTurn = false;  // turned clockwise, for portrait report pages
    RenderOptions options;
};
bool SaveChartImage(const ChartModel& model, const std::string& path, const ImageFileRequest& request,
                    std::string* error = nullptr);

// One page of widthPt x heightPt points (1/72 inch).
std::optional<std::vector<std::uint8_t>> RenderToPdf(const ChartModel& model, double widthPt, double heightPt,
                                                     const RenderOptions& options = {});
bool SaveChartPdf(const ChartModel& model, const std::string& path, double widthPt, double heightPt,
                  const RenderOptions& options = {}, std::string* error = nullptr);

}  // namespace platform::chart
