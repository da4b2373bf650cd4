#include "platform/pdfview/pdf_spread_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

int PdfSpreadStart(int page, PdfPageLayout layout) {
    return layout == PdfPageLayout::Facing ? page - page % 2 : page;
}

int PdfSpreadLength(PdfPageLayout layout) { return layout == PdfPageLayout::Facing ? 2 : 1; }

PdfPageSize BoundedPdfPageSize(PdfPageSize size) {
    auto bounded = [](double side) { return std::isfinite(side) ? std::clamp(side, 1.0, kPdfMaxPagePoints) : 1.0; };
    return {bounded(size.width), bounded(size.height)};
}

PdfSpread LayOutPdfSpread(const std::vector<PdfPageSize>& pages, int page, const PdfViewState& state,
                          int clientWidth, int clientHeight) {
    PdfSpread spread;
    spread.canvasWidth = std::max(clientWidth, 0);
    spread.canvasHeight = std::max(clientHeight, 0);
    if (page < 0 || page >= static_cast<int>(pages.size())) return spread;

    int first = PdfSpreadStart(page, state.layout);
    int last = std::min(first + PdfSpreadLength(state.layout), static_cast<int>(pages.size())) - 1;
    // The spread's page sizes, bounded: sizes[i - first] is page i's.
    std::array<PdfPageSize, 2> sizes{};
    auto size = [&](int i) -> PdfPageSize& { return sizes[static_cast<std::size_t>(i - first)]; };
    double widthPoints = 0;
    double heightPoints = 0;
    double longestSide = 1;
    for (int i = first; i <= last; ++i) {
        size(i) = BoundedPdfPageSize(pages[i]);
        widthPoints += size(i).width;
        heightPoints = std::max(heightPoints, size(i).height);
        longestSide = std::max({longestSide, size(i).width, size(i).height});
    }
    int gaps = kPdfSpreadMargin * (last - first + 2);
    double fitWidth = (clientWidth - gaps) / widthPoints;
    double fitHeight = (clientHeight - 2 * kPdfSpreadMargin) / heightPoints;
    double scale = kPdfScreenPixelsPerPoint * state.zoomPercent / 100.0;
    if (state.zoom == PdfZoomMode::FitPage) scale = std::min(fitWidth, fitHeight);
    if (state.zoom == PdfZoomMode::FitWidth) scale = fitWidth;
    // A window too small to show anything still shows the pages, tiny; no
    // page is drawn larger than a drawing surface can be.
    scale = std::clamp(scale, 0.01, std::max(kPdfMaxPagePixels / longestSide, 0.01));
    spread.pixelsPerPoint = scale;
    // A page side in pixels: at least one, so a sliver of a page still shows.
    auto pixels = [scale](double points) { return std::max(1, static_cast<int>(std::lround(points * scale))); };

    int totalWidth = gaps;
    for (int i = first; i <= last; ++i) totalWidth += pixels(size(i).width);
    int rowHeight = pixels(heightPoints);
    spread.canvasWidth = std::max(spread.canvasWidth, totalWidth);
    spread.canvasHeight = std::max(spread.canvasHeight, rowHeight + 2 * kPdfSpreadMargin);

    // Centred across the canvas; pages of different heights centred on the row.
    int x = (spread.canvasWidth - totalWidth) / 2 + kPdfSpreadMargin;
    int rowTop = (spread.canvasHeight - rowHeight) / 2;
    for (int i = first; i <= last; ++i) {
        PdfPlacedPage placed;
        placed.index = i;
        placed.width = pixels(size(i).width);
        placed.height = pixels(size(i).height);
        placed.x = x;
        placed.y = rowTop + (rowHeight - placed.height) / 2;
        spread.pages.push_back(placed);
        x += placed.width + kPdfSpreadMargin;
    }
    return spread;
}

}  // namespace platform
