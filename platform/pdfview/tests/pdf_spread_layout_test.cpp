/*
 * Tests LayOutPdfSpread, PdfSpreadStart and BoundedPdfPageSize. Each case lays out a list of page
 * sizes for a current page, a view state and a window size. It then checks which pages the spread
 * holds, the scale in pixels per point, and the placed rectangles and canvas size. The literal 8
 * and 16 in the expectations are one margin and two margins around the pages.
 */
#include "platform/pdfview/pdf_spread_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

const PdfPageSize kLetter{612, 792};

TEST(PdfSpreadLayout, FitPageFacingShowsTwoPagesSideBySideInsideTheWindow) {
    std::vector<PdfPageSize> pages(5, kLetter);
    PdfViewState state{PdfZoomMode::FitPage, 100, PdfPageLayout::Facing};
    // In Facing layout, page 3 belongs to the spread that starts at page 2, so the spread holds
    // pages 2 and 3.
    PdfSpread spread = LayOutPdfSpread(pages, 3, state, 1000, 600);
    ASSERT_EQ(spread.pages.size(), 2u);
    EXPECT_EQ(spread.pages[0].index, 2);
    EXPECT_EQ(spread.pages[1].index, 3);
    // The height limits: (600 - 16) / 792 pixels a point.
    EXPECT_DOUBLE_EQ(spread.pixelsPerPoint, 584.0 / 792.0);
    // 792 points times 584/792 is exactly 584 pixels: the window height less one margin above and
    // one below.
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
    // PdfSpreadStart gives the first page of the spread holding a page. In Facing layout, 3 goes
    // down to 2 and 4 is a start itself; in SinglePage layout the index is returned unchanged.
    EXPECT_EQ(PdfSpreadStart(4, PdfPageLayout::Facing), 4);
    EXPECT_EQ(PdfSpreadStart(3, PdfPageLayout::Facing), 2);
    EXPECT_EQ(PdfSpreadStart(3, PdfPageLayout::SinglePage), 3);
}

TEST(PdfSpreadLayout, FitWidthAndPercentMayGrowTheCanvasBeyondTheWindow) {
    std::vector<PdfPageSize> pages{kLetter, {792, 612}};
    // The window is 628 wide, less two margins of 8, which leaves exactly the letter's 612 points,
    // so the scale is 1 pixel a point. The page's 792 pixels plus margins then make an 808 canvas,
    // taller than the 300-pixel window.
    PdfSpread spread = LayOutPdfSpread(pages, 0, {PdfZoomMode::FitWidth, 100, PdfPageLayout::SinglePage}, 628, 300);
    EXPECT_DOUBLE_EQ(spread.pixelsPerPoint, 1.0);
    EXPECT_EQ(spread.pages[0].width, 612);
    EXPECT_EQ(spread.canvasHeight, 792 + 16);

    // 150 % yields 2.0 pixels a point, so 100 % here is 4/3 pixel a point. The landscape page 1 is
    // 792 points wide, which gives 1584 pixels; the canvas is 1600 wide and the page sits at the
    // margin, since it cannot be centred in a 300-pixel window.
    spread = LayOutPdfSpread(pages, 1, {PdfZoomMode::Percent, 150, PdfPageLayout::SinglePage}, 300, 300);
    EXPECT_DOUBLE_EQ(spread.pixelsPerPoint, 2.0);
    EXPECT_EQ(spread.pages[0].index, 1);
    EXPECT_EQ(spread.pages[0].width, 1584);
    EXPECT_EQ(spread.canvasWidth, 1584 + 16);
    EXPECT_EQ(spread.pages[0].x, 8);
}

TEST(PdfSpreadLayout, NoPagesOutsideTheDocumentOrForAnEmptyOne) {
    std::vector<PdfPageSize> pages{kLetter};
    // An index past the end, a negative index and an empty page list each lay out no pages.
    EXPECT_TRUE(LayOutPdfSpread(pages, 1, PdfViewState{}, 500, 500).pages.empty());
    EXPECT_TRUE(LayOutPdfSpread(pages, -1, PdfViewState{}, 500, 500).pages.empty());
    EXPECT_TRUE(LayOutPdfSpread({}, 0, PdfViewState{}, 500, 500).pages.empty());
    // A window too small still gets a (tiny) page rather than a negative size.
    PdfSpread tiny = LayOutPdfSpread(pages, 0, PdfViewState{}, 0, 0);
    ASSERT_EQ(tiny.pages.size(), 1u);
    EXPECT_GT(tiny.pages[0].width, 0);
}

// A file may declare any page size: each zoom mode still places every page
// at a positive size no larger than a drawing surface, and the layout's pixel
// arithmetic stays inside int.
TEST(PdfSpreadLayout, AbsurdPageSizesAreBoundedBeforeTheArithmetic) {
    const double inf = std::numeric_limits<double>::infinity();
    // Huge, infinite, NaN, negative or zero, extremely narrow and vanishingly small sizes, each
    // run through all three zoom modes below.
    const PdfPageSize absurd[] = {{1e9, 1e9},  {3e11, 792},      {612, 3e11}, {inf, inf},
                                  {std::nan(""), 792}, {-5, 0},  {1, 14400}, {1e-300, 1e-300}};
    const PdfViewState states[] = {{PdfZoomMode::FitPage, 100, PdfPageLayout::Facing},
                                   {PdfZoomMode::FitWidth, 100, PdfPageLayout::Facing},
                                   {PdfZoomMode::Percent, PdfViewState::kMaxZoomPercent, PdfPageLayout::Facing}};
    for (const PdfPageSize& size : absurd) {
        for (const PdfViewState& state : states) {
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << ", zoom mode "
                                            << static_cast<int>(state.zoom));
            // Each absurd size is placed beside a letter page in a Facing spread, so the letter
            // page's placement is checked at the scale chosen with it.
            PdfSpread spread = LayOutPdfSpread({size, kLetter}, 0, state, 1000, 800);
            ASSERT_EQ(spread.pages.size(), 2u);
            for (const PdfPlacedPage& placed : spread.pages) {
                EXPECT_GT(placed.width, 0);
                EXPECT_GT(placed.height, 0);
                EXPECT_LE(placed.width, kPdfMaxPagePixels);
                EXPECT_LE(placed.height, kPdfMaxPagePixels);
                EXPECT_GE(placed.x, 0);
                EXPECT_GE(placed.y, 0);
                EXPECT_LE(placed.x + placed.width, spread.canvasWidth);
                EXPECT_LE(placed.y + placed.height, spread.canvasHeight);
            }
        }
    }
    // A page of a sane size keeps its size.
    EXPECT_EQ(BoundedPdfPageSize(kLetter).width, kLetter.width);
    // An oversized width is clamped to kPdfMaxPagePoints, and a negative height becomes 1 point.
    EXPECT_EQ(BoundedPdfPageSize({3e11, -1}).width, kPdfMaxPagePoints);
    EXPECT_EQ(BoundedPdfPageSize({3e11, -1}).height, 1.0);
}

}  // namespace
}  // namespace platform
