/*
 * Writes graph pages to bitmap files or images. PageChart reuses the on-screen chart when it shows
 * the requested page zoomed, and otherwise rebuilds the page into a caller-owned chart from a copy
 * of the view's state. The batch version builds every chart first and then hands the list of jobs
 * to WriteGraphPageBitmaps.
 */
#include "tickwell/graph/twPageBitmap.h"

#include "ostaline/graph/ostaPageBitmaps.h"
#include "tickwell/graph/twChartPages.h"

namespace {

// The chart a page bitmap shows: the zoomed page on screen as it is, else
// the page built into offScreen.
const platform::chart::ChartModel& PageChart(const GraphPageSource& view, const GraphDocument& document, int page,
                                             platform::chart::ChartModel& offScreen) {
    if (page == view.page && view.onScreen && view.onScreen->zoom) return *view.onScreen;
    // A copy, so building an off-screen page leaves the view's own state unchanged.
    GraphState state = view.state;
    BuildChartPage(state, page, document, true, offScreen);
    return offScreen;
}

}  // namespace

bool SaveGraphPageBitmap(const GraphPageSource& view, const GraphDocument& document, const std::string& path, int page) {
    platform::chart::ChartModel offScreen;
    return WriteGraphPageBitmap(PageChart(view, document, page, offScreen), path);
}

std::vector<std::shared_ptr<const platform::image::Image>> SaveGraphPageBitmaps(
    const GraphPageSource& view, const GraphDocument& document, const std::vector<ostaPageImageRequest>& pages,
    std::string* failure) {
    // Sized before the loop, so the pointers to its elements taken in the jobs stay valid until
    // the bitmaps are written.
    std::vector<platform::chart::ChartModel> charts(pages.size());
    std::vector<GraphPageBitmapJob> jobs;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        jobs.push_back({&PageChart(view, document, pages[i].page, charts[i]), pages[i].imageName, {}});
    }
    return WriteGraphPageBitmaps(jobs, failure);
}
