#include "platform/pdfview/pdf_spread_layout.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

const PdfPageSize kLetter{612, 792};

TEST(PdfSpreadLayout, FitPageFacingShowsTwoPagesSideBySideInsideTheWindow) {
    std::vector<PdfPageSize> pages(5, kLetter);
    PdfViewState state{PdfZoomMode::FitPage, 100, PdfPageLayout::Facing};
    PdfSpread spread = LayOutPdfSpread(pages, 3, state, 1000, 600);
    ASSERT_EQ(spread.pages.size(), 2u);
    EXPECT_EQ(spread.pages[0].index, 2);
    EXPECT_EQ(spread.pages[1].index, 3);
    // The height limits: (600 - 16) / 792 pixels a point.
    EXPECT_DOUBLE_EQ(spread.pixelsPerPoint, 584.0 / 792.0);
    EXPECT_EQ(spread.pages[0].height, 584);
    EXPECT_EQ(spread.pages[0].y, 8);
    EXPECT_EQ(spread.pages[1].x, spread.pages[0].x + spread.pages[0].width + kPdfSpreadMargin);
    // Centred, and the canvas is the window.
    EXPECT_EQ(spread.pages[0].x, 1000 - (spread.pages[1].x + spread.pages[1].width));
    EXPECT_EQ(spread.canvasWidth, 1000);
    EXPECT_EQ(spread.canvasHeight, 600);

    // The last page of an odd count stands alone.
    spread = LayOutPdfSpread(pages, 4, state, 1000, 600);
    ASSERT_EQ(spread.pages.size(), 1u);
    EXPECT_EQ(spread.pages[0].index, 4);
    EXPECT_EQ(PdfSpreadStart(4, PdfPageLayout::Facing), 4);
    EXPECT_EQ(PdfSpreadStart(3, PdfPageLayout::Facing), 2);
    EXPECT_EQ(PdfSpreadStart(3, PdfPageLayout::SinglePage), 3);
}

TEST(PdfSpreadLayout, FitWidthAndPercentMayGrowTheCanvasBeyondTheWindow) {
    std::vector<PdfPageSize> pages{kLetter, {792, 612}};
    PdfSpread spread = LayOutPdfSpread(pages, 0, {PdfZoomMode::FitWidth, 100, PdfPageLayout::SinglePage}, 628, 300);
    EXPECT_DOUBLE_EQ(spread.pixelsPerPoint, 1.0);
    EXPECT_EQ(spread.pages[0].width, 612);
    EXPECT_EQ(spread.canvasHeight, 792 + 16);

    spread = LayOutPdfSpread(pages, 1, {PdfZoomMode::Percent, 150, PdfPageLayout::SinglePage}, 300, 300);
    EXPECT_DOUBLE_EQ(spread.pixelsPerPoint, 2.0);
    EXPECT_EQ(spread.pages[0].index, 1);
    EXPECT_EQ(spread.pages[0].width, 1584);
    EXPECT_EQ(spread.canvasWidth, 1584 + 16);
    EXPECT_EQ(spread.pages[0].x, 8);
}

TEST(PdfSpreadLayout, NoPagesOutsideTheDocumentOrForAnEmptyOne) {
    std::vector<PdfPageSize> pages{kLetter};
    EXPECT_TRUE(LayOutPdfSpread(pages, 1, PdfViewState{}, 500, 500).pages.empty());
    EXPECT_TRUE(LayOutPdfSpread(pages, -1, PdfViewState{}, 500, 500).pages.empty());
    EXPECT_TRUE(LayOutPdfSpread({}, 0, PdfViewState{}, 500, 500).pages.empty());
    // A window too small still gets a (tiny) page rather than a negative size.
    PdfSpread tiny = LayOutPdfSpread(pages, 0, PdfViewState{}, 0, 0);
    ASSERT_EQ(tiny.pages.size(), 1u);
    EXPECT_GT(tiny.pages[0].width, 0);
}

}  // namespace
}  // namespace platform
