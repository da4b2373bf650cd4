#include "platform/pdfview/pdf_page_painter.h"

#include <gtest/gtest.h>
#include <wx/colour.h>
#include <wx/image.h>

#include "platform/pdf/tests/pdf_probe.h"
#include "platform/pdfview/pdf_page_image.h"
#include "testsupport/common/outsized_inputs.h"
#include "testsupport/common/temp_dir.h"

namespace platform {
namespace {

// Two red letter pages side by side at 100 %, drawn by poppler; the pages
// asked for are counted, and the page refusedPage is refused.
class PdfPagePainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        document = pdfprobe::Open(dir.WriteFile("pages.pdf", testsupport::PagesPdf({{612, 792}, {612, 792}})));
        ASSERT_TRUE(document);
        spread = LayOut(100);
        ASSERT_EQ(spread.pages.size(), 2u);
    }
    PdfSpread LayOut(int percent) const {
        return LayOutPdfSpread({PdfShownPageSize(*document, 0), PdfShownPageSize(*document, 1)}, 0,
                               {PdfZoomMode::Percent, percent, PdfPageLayout::Facing}, 400, 300);
    }

    testsupport::TempDir dir;
    std::unique_ptr<poppler::document> document;
    PdfSpread spread;
    int renders = 0;
    int refusedPage = -1;
    PdfPagePainter<wxImage> painter{[this](const PdfPlacedPage& placed, const wxRect& part) {
        ++renders;
        if (placed.index == refusedPage) return wxImage();
        return RenderPdfPagePart(*document, placed.index, placed.width, placed.height, part.x, part.y, part.width,
                                 part.height);
    }};
};

TEST_F(PdfPagePainterTest, DrawsThePartInSightAndCopiesFromItWhileItHoldsWhatIsInSight) {
    const PdfPlacedPage& first = spread.pages[0];  // 816 x 1056 at 8, 8
    painter.Keep(spread);
    // A window of 400 x 300 scrolled to 100, 50: only the first page is in sight.
    auto paints = painter.Paint(spread, wxRect(100, 50, 400, 300));
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].placed.index, 0);
    EXPECT_EQ(paints[0].part, wxRect(100 - first.x, 50 - first.y, 400, 300));
    ASSERT_TRUE(paints[0].picture);
    EXPECT_EQ(paints[0].picture->GetSize(), wxSize(400, 300));
    EXPECT_EQ(paints[0].source, wxPoint(0, 0));
    EXPECT_EQ(wxColour(paints[0].picture->GetRed(5, 5), paints[0].picture->GetGreen(5, 5),
                       paints[0].picture->GetBlue(5, 5)),
              *wxRED);
    const wxImage drawn = *paints[0].picture;
    EXPECT_EQ(renders, 1);

    // The same window again, and a smaller one inside the part drawn: copied
    // from the same picture at the part's place in it.
    paints = painter.Paint(spread, wxRect(100, 50, 400, 300));
    EXPECT_TRUE(paints[0].picture->IsSameAs(drawn));
    paints = painter.Paint(spread, wxRect(150, 70, 200, 100));
    EXPECT_TRUE(paints[0].picture->IsSameAs(drawn));
    EXPECT_EQ(paints[0].source, wxPoint(50, 20));
    EXPECT_EQ(renders, 1);

    // Scrolled beyond it, to where both pages show: each is drawn anew for
    // its own part.
    const int between = first.x + first.width;
    paints = painter.Paint(spread, wxRect(between - 100, 50, 400, 300));
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].part, wxRect(first.width - 100, 50 - first.y, 100, 300));
    EXPECT_EQ(paints[1].part, wxRect(0, 50 - first.y, 300 - kPdfSpreadMargin, 300));
    for (const auto& paint : paints) {
        ASSERT_TRUE(paint.picture);
        EXPECT_EQ(paint.picture->GetSize(), paint.part.GetSize());
        EXPECT_EQ(paint.source, wxPoint(0, 0));
    }
    EXPECT_EQ(renders, 3);

    // Another scale forgets what was drawn; a spread without a page forgets
    // that page's part.
    const PdfSpread zoomed = LayOut(50);
    painter.Keep(zoomed);
    const wxRect whole(0, 0, zoomed.canvasWidth, zoomed.canvasHeight);
    EXPECT_EQ(painter.Paint(zoomed, whole).size(), 2u);
    EXPECT_EQ(renders, 5);
    PdfSpread firstOnly = zoomed;
    firstOnly.pages.pop_back();
    painter.Keep(firstOnly);
    painter.Keep(zoomed);
    painter.Paint(zoomed, whole);
    EXPECT_EQ(renders, 6);
}

TEST_F(PdfPagePainterTest, ARefusedPageStaysRefusedAndIsNeverCopied) {
    refusedPage = 1;
    painter.Keep(spread);
    const wxRect bothPages(spread.pages[1].x - 100, 0, 400, 300);
    for (const wxRect& visible : {bothPages, wxRect(spread.pages[1].x + 200, 400, 300, 300)}) {
        const auto paints = painter.Paint(spread, visible);
        ASSERT_FALSE(paints.empty());
        const auto& second = paints.back();
        EXPECT_EQ(second.placed.index, 1);
        EXPECT_FALSE(second.picture);
    }
    EXPECT_EQ(renders, 2);  // the first page once, the refused page once
    painter.Clear();
    painter.Paint(spread, bothPages);
    EXPECT_EQ(renders, 4);
}

}  // namespace
}  // namespace platform
