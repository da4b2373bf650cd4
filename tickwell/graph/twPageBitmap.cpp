#include "tickwell/graph/twPageBitmap.h"

#include "ostaline/graph/ostaPageBitmaps.h"
#include "tickwell/graph/twChartPages.h"

bool SaveGraphPageBitmap(const GraphPageSource& view, const GraphDocument& document, const std::string& path, int page) {
    if (page == view.page && view.onScreen && view.onScreen->zoom) return WriteGraphPageBitmap(*view.onScreen, path);
    GraphState state = view.state;
    platform::chart::ChartModel offScreen;
    BuildChartPage(state, page, document, true, offScreen);
    return WriteGraphPageBitmap(offScreen, path);
}
