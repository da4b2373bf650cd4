#pragma once
// The page bitmaps of the test report: a graph page drawn off screen at
// 1280 x 1024 and turned a quarter clockwise, so the BMP file is 1024 wide
// and 1280 high. Several pages are built, drawn and written at once, each on a
// thread of its own: the pages are independent and drawing one takes a core.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/image/image.h"

inline constexpr int kPageBitmapDrawWidth = 1280;
inline constexpr int kPageBitmapDrawHeight = 1024;

// The upright picture of the page's bitmap.
platform::image::Image DrawGraphPageBitmap(const platform::chart::ChartModel& chart);

// Draws the chart into the BMP file at path; false when it could not be written.
bool WriteGraphPageBitmap(const platform::chart::ChartModel& chart, const std::string& path);

// A page to draw: a chart built already, or else the builder that makes it on
// the job's thread.
struct GraphPageBitmapJob {
    const platform::chart::ChartModel* chart = nullptr;
    std::string path;
    std::function<void(platform::chart::ChartModel&)> build;
};

// Builds, draws and writes every job's bitmap, the jobs in parallel (one
// after the other when no thread can be started). For each job the
// picture written, so that the report's PDF pages need not read it back;
// null where the file could not be written, and then failure (if given)
// holds why the first such file was not written.
std::vector<std::shared_ptr<const platform::image::Image>> WriteGraphPageBitmaps(
    std::span<const GraphPageBitmapJob> jobs, std::string* failure = nullptr);
