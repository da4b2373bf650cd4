#include "platform/pdfview/pdf_spread_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {

int PdfSpreadStart(int page, PdfPageLayout layout) {
    return layout == PdfPageLayout::Facing ? page - page % 2 : page;
}

int PdfSpreadLength(PdfPageLayout layout) { return layout == PdfPageLayout::Facing ? 2 : 1; }

PdfSpread LayOutPdfSpread(const std::vector<PdfPageSize>& pages, int page, const PdfViewState& state,
                          int clientWidth, int clientHeight) {
    PdfSpread spread;
    spread.canvasWidth = std::max(clientWidth, 0);
    spread.canvasHeight = std::max(clientHeight, 0);
    if (page < 0 || page >= static_cast<int>(pages.size())) return spread;

    int first = PdfSpreadStart(page, state.layout);
    int last = std::min(first + PdfSpreadLength(state.layout), static_cast<int>(pages.size())) - 1;
    double widthPoints = 0;
    double heightPoints = 0;
    for (int i = first; i <= last; ++i) {
        widthPoints += std::max(pages[i].width, 1.0);
        heightPoints = std::max(heightPoints, std::max(pages[i].height, 1.0));
    }
    int gaps = kPdfSpreadMargin * (last - first + 2);
    double fitWidth = (clientWidth - gaps) / widthPoints;
    double fitHeight = (clientHeight - 2 * kPdfSpreadMargin) / heightPoints;
    double scale = kPdfScreenPixelsPerPoint * state.zoomPercent / 100.0;
    if (state.zoom == PdfZoomMode::FitPage) scale = std::min(fitWidth, fitHeight);
    if (state.zoom == PdfZoomMode::FitWidth) scale = fitWidth;
    // A window too small to show anything still shows the pages, tiny.
    scale = std::max(scale, 0.01);
    spread.pixelsPerPoint = scale;

    int totalWidth = gaps;
    for (int i = first; i <= last; ++i) totalWidth += static_cast<int>(std::lround(pages[i].width * scale));
    int rowHeight = static_cast<int>(std::lround(heightPoints * scale));
    spread.canvasWidth = std::max(spread.canvasWidth, totalWidth);
    spread.canvasHeight = std::max(spread.canvasHeight, rowHeight + 2 * kPdfSpreadMargin);

    // Centred across the canvas; pages of different heights centred on the row.
    int x = (spread.canvasWidth - totalWidth) / 2 + kPdfSpreadMargin;
    int rowTop = (spread.canvasHeight - rowHeight) / 2;
    for (int i = first; i <= last; ++i) {
        PdfPlacedPage placed;
        placed.index = i;
        placed.width = static_cast<int>(std::lround(pages[i].width * scale));
        placed.height = static_cast<int>(std::lround(pages[i].height * scale));
        placed.x = x;
        placed.y = rowTop + (rowHeight - placed.height) / 2;
        spread.pages.push_back(placed);
        x += placed.width + kPdfSpreadMargin;
    }
    return spread;
}

}  // namespace platform
