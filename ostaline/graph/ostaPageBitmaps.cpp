/*
 * Draws graph pages off screen and writes each one as a BMP file. DrawGraphPageBitmap renders the
 * chart at the fixed draw size as a turned image. DrawAndWrite returns that picture only when the
 * save succeeds, so a null result always means the file was not written. WriteGraphPageBitmaps
 * starts one task per job, and each task fills its own reason slot. It then collects the pictures
 * in job order and reports the first recorded reason.
 */
#include "ostaline/graph/ostaPageBitmaps.h"

#include <future>

#include "platform/chart/chart_output.h"
#include "platform/image/image_file.h"

using platform::image::Image;

Image DrawGraphPageBitmap(const platform::chart::ChartModel& chart) {
    return platform::chart::RenderToTurnedImage(chart, kPageBitmapDrawWidth, kPageBitmapDrawHeight);
}

namespace {

std::shared_ptr<const Image> DrawAndWrite(const platform::chart::ChartModel& chart, const std::string& path,
                                          std::string* failure) {
    // The picture is shared so that the caller can reuse the exact image that went to disk. A
    // failed save drops it and returns null.
    auto picture = std::make_shared<Image>(DrawGraphPageBitmap(chart));
    if (!platform::image::SaveImageFile(*picture, path, platform::image::FileFormat::Bmp, failure)) return nullptr;
    return picture;
}

}  // namespace

bool WriteGraphPageBitmap(const platform::chart::ChartModel& chart, const std::string& path) {
    return DrawAndWrite(chart, path, nullptr) != nullptr;
}

std::vector<std::shared_ptr<const Image>> WriteGraphPageBitmaps(std::span<const GraphPageBitmapJob> jobs,
                                                                std::string* failure) {
    // Each job keeps its own reason: the jobs run on threads of their own.
    std::vector<std::string> reasons(jobs.size());
    std::vector<std::future<std::shared_ptr<const Image>>> drawing;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // With async | deferred, the library may run the task later, inside get(), when it starts
        // no thread. The job and its reason slot are captured by reference. They outlive the task
        // because every future is waited on below.
        drawing.push_back(std::async(std::launch::async | std::launch::deferred,
                                     [&job = jobs[i], &reason = reasons[i]]() -> std::shared_ptr<const Image> {
                                         if (job.chart) return DrawAndWrite(*job.chart, job.path, &reason);
                                         // A job with neither a chart nor a builder yields null
                                         // and leaves its reason empty, so it never sets failure.
                                         if (!job.build) return nullptr;
                                         platform::chart::ChartModel chart;
                                         job.build(chart);
                                         return DrawAndWrite(chart, job.path, &reason);
                                     }));
    }
    std::vector<std::shared_ptr<const Image>> pictures;
    // get() waits for each task in turn, so pictures[i] always belongs to jobs[i].
    for (auto& page : drawing) pictures.push_back(page.get());
    // Only the first failed job that left a reason fills failure. Any later failures are not
    // reported.
    for (std::size_t i = 0; failure && i < pictures.size(); ++i) {
        if (!pictures[i] && !reasons[i].empty()) {
            *failure = reasons[i];
            break;
        }
    }
    return pictures;
}
