// Where the logo lands for each fit mode, without a display.

#include <gtest/gtest.h>

#include "tickwell/app/view/ImageFit.h"

namespace {

using namespace tickwell;

// The logo is twice as wide as the area and just as tall. So zoom 0.5 across and 1 down. Width and
// Whole give 500 x 50, while Height and Fill keep 1000 x 100 because the height already fits.
TEST(ImageFit, EachModeInAnAreaOfFiveHundredByOneHundred) {
    const struct {
        int mode;
        ImageRect expected;
    } cases[] = {
        {kFitZoom, {0, 0, 1000, 100}},      // zoom factors still 1
        {kFitOneToOne, {0, 0, 1000, 100}},
        {kFitStretch, {0, 0, 500, 100}},
        {kFitWidth, {0, 0, 500, 50}},
        {kFitHeight, {0, 0, 1000, 100}},
        {kFitWhole, {0, 0, 500, 50}},       // the whole 1000 x 100 logo fits, aspect kept
        {kFitFill, {0, 0, 1000, 100}},
        {kFitTile, {0, 0, 500, 100}},
    };
    for (const auto& c : cases) {
        // LayOutImage writes the zoom it used back into fit, as zoomX shows below. Each mode gets
        // a fresh ImageFit so none starts from the previous one's zoom.
        ImageFit fit;
        fit.mode = c.mode;
        EXPECT_EQ(LayOutImage(fit, 500, 100, 1000, 100), c.expected) << "mode " << c.mode;
    }
}

TEST(ImageFit, ScaledSizesAreTruncatedAndAlignmentMovesTheImage) {
    ImageFit fit;
    fit.mode = kFitWhole;
    fit.alignX = kAlignCentre;
    fit.alignY = kAlignEnd;
    // zoom 100/7: 7 x 3 becomes 100 x 42 (42.86 truncated), at the bottom.
    const ImageRect placed = LayOutImage(fit, 100, 100, 7, 3);
    EXPECT_EQ(placed.Height(), 42);
    // The placed image is 42 high in an area 100 high, aligned to the end: 100 - 42 = 58.
    EXPECT_EQ(+placed.top, 58);
    // Whole takes the smaller zoom, 100/7 against 100/3. The stored factor is the exact quotient,
    // and only the sizes are truncated.
    EXPECT_DOUBLE_EQ(fit.zoomX, 100.0 / 7);
    fit.mode = kFitOneToOne;
    // One-to-one keeps 10 x 10. Centred across, (100 - 10) / 2 = 45 gives 45..55, and the end
    // alignment still puts it at 90..100 down.
    EXPECT_EQ(LayOutImage(fit, 100, 100, 10, 10), (ImageRect{45, 90, 55, 100})) << "centred across";
}

TEST(ImageFit, AnEmptyAreaOrImageGivesNothing) {
    ImageFit fit;
    fit.mode = kFitWhole;
    EXPECT_TRUE(LayOutImage(fit, 0, 100, 10, 10).Empty());
    EXPECT_TRUE(LayOutImage(fit, 100, 100, 0, 0).Empty());
    // fit was new here, so the empty layouts must leave its zoom at the default 1 rather than
    // deriving one from a zero size.
    EXPECT_DOUBLE_EQ(+fit.zoomX, 1.0) << "no zoom from an empty layout";
}

TEST(ImageFit, ModesOutsideOneToEightSelectOneToOne) {
    // Out-of-range values fall back to one-to-one, and 1 to 8 pass through unchanged, so the eight
    // modes are numbered 1 to 8.
    for (int mode : {-1, 0, 9}) EXPECT_EQ(ValidFitMode(mode), kFitOneToOne) << mode;
    for (int mode = 1; mode <= 8; ++mode) EXPECT_EQ(ValidFitMode(mode), mode);
}

}  // namespace
