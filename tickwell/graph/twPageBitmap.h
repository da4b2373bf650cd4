#pragma once
// The page bitmaps of the test report: one graph page as an upright BMP,
// 1024 wide and 1280 high.

#include <memory>
#include <string>
#include <vector>

#include "ostaline/records/reports/ostaXmlReport.h"
#include "platform/chart/chart_model.h"
#include "platform/image/image.h"
#include "tickwell/graph/twGraphDocument.h"
#include "tickwell/graph/twGraphState.h"

// The view's side of a page bitmap: its state, the page it shows and its
// on-screen chart (null when it has none).
struct GraphPageSource {
    const GraphState& state;
    int page = 0;
    const platform::chart::ChartModel* onScreen = nullptr;
};

// Writes graph page `page` of the document to path. The page on screen,
// while the user has zoomed it, is written as shown; any other page is built
// off screen, unzoomed, on a copy of the view's state, so the view keeps its
// page, zoom window and display list. false when the file cannot be written.
bool SaveGraphPageBitmap(const GraphPageSource& view, const GraphDocument& document, const std::string& path, int page);

// Writes every requested page as SaveGraphPageBitmap does. The pages are
// built one after the other (a build makes the document's records the shot
// in hand) and drawn and written at once, each on a thread of its own. For
// each request the picture written, so that the report's graph pages need
// not read it back; null where the file could not be written (and failure,
// if given, tells why).
std::vector<std::shared_ptr<const platform::image::Image>> SaveGraphPageBitmaps(
    const GraphPageSource& view, const GraphDocument& document, const std::vector<ostaPageImageRequest>& pages,
    std::string* failure = nullptr);
