/*
 * Checks the pure geometry behind the static control. ComputeFadeStrips splits a width into
 * coloured strips fading between black and a colour, and FadeColourAt reads the colour at one
 * pixel from those strips. FitRectToText places a rectangle of the text's size within a window
 * according to alignment and clamps it to the parent's size. The fade tests pin colours at known
 * points, and check that the strips cover every pixel inside the width and stay few however wide
 * the control is.
 */
#include <gtest/gtest.h>

#include "framework/controls/COXStaticGeometry.h"

namespace {

// Parts divisible by 4, so a quarter of the way into a fade is exact.
constexpr std::uint32_t kColour = MakeColour(200, 100, 52);
// This is the colour halfway from the coloured edge: 1 - 0.5^2 = 0.75 of each part, so 200, 100
// and 52 become 150, 75 and 39.
constexpr std::uint32_t kThreeQuarters = MakeColour(150, 75, 39);
constexpr std::uint32_t kBlack = 0;

struct FadePoint {
    int mode;
    int x;
    std::uint32_t expected;
};

TEST(StaticFade, ColoursAtEdgesAndHalfwayOnA256PixelControl) {
    // Dark-left runs from black at x 0 to the colour at the right edge, and dark-right runs the
    // other way. Dark-middle is black at the centre with each half a fade of its own, so x 64 lies
    // halfway through the left half and gives the three-quarter colour.
    const FadePoint points[] = {
        {kFadeDarkLeft, 0, kBlack},          {kFadeDarkLeft, 128, kThreeQuarters},
        {kFadeDarkLeft, 255, kColour},       {kFadeDarkRight, 0, kColour},
        {kFadeDarkRight, 128, kThreeQuarters}, {kFadeDarkRight, 255, kBlack},
        {kFadeDarkMiddle, 0, kColour},       {kFadeDarkMiddle, 64, kThreeQuarters},
        {kFadeDarkMiddle, 128, kBlack},      {kFadeDarkMiddle, 192, kThreeQuarters},
        {kFadeDarkMiddle, 255, kColour},
    };
    for (const FadePoint& point : points) {
        auto strips = ComputeFadeStrips(point.mode, 256, kColour);
        auto colour = FadeColourAt(strips, point.x);
        ASSERT_TRUE(colour) << "mode " << point.mode << " x " << point.x;
        EXPECT_EQ(*colour, point.expected) << std::hex << "mode " << point.mode << " x "
                                           << std::dec << point.x;
    }
}

TEST(StaticFade, StripsCoverTheWidthExactlyAndStayFewWhateverTheWidth) {
    for (int mode : {kFadeDarkLeft, kFadeDarkMiddle, kFadeDarkRight}) {
        // Widths from one pixel to far beyond 256 check that the strips never leave the control
        // and that no pixel is left without a colour.
        for (int width : {1, 2, 3, 127, 128, 129, 511, 512, 513, 1000, 5000, 40000}) {
            auto strips = ComputeFadeStrips(mode, width, kColour);
            for (const FadeStrip& strip : strips) {
                ASSERT_GE(strip.left, 0);
                ASSERT_GT(strip.width, 0);
                ASSERT_LE(strip.left + strip.width, width);
            }
            for (int x = 0; x < width; ++x) {
                ASSERT_TRUE(FadeColourAt(strips, x)) << "mode " << mode << " width " << width
                                                     << " x " << x;
            }
            // Two strips close each fade; mode 2 fades two halves.
            EXPECT_LE(strips.size(), mode == kFadeDarkMiddle ? 2u * 512u : 256u + 2u)
                << "mode " << mode << " width " << width;
        }
    }
}

TEST(StaticFade, NarrowControlsUseOnePixelStrips) {
    for (int mode : {kFadeDarkLeft, kFadeDarkRight}) {
        for (const FadeStrip& strip : ComputeFadeStrips(mode, 100, kColour)) {
            EXPECT_EQ(strip.width, 1) << "mode " << mode << " at " << strip.left;
        }
    }
}

TEST(StaticFade, WideControlsFadeWithoutOverflow) {
    // Four fifths of the way from the coloured edge d*d*c passes 32 bits here;
    // the colour there is 1 - 0.8^2 = 0.36 of full.
    auto strips = ComputeFadeStrips(kFadeDarkLeft, 5000, MakeColour(255, 255, 255));
    auto colour = FadeColourAt(strips, 1000);
    ASSERT_TRUE(colour);
    // 0.36 of 255 is about 91.8, so a red near 92 shows the product did not wrap.
    EXPECT_NEAR(RedOf(*colour), 92, 2);
}

TEST(StaticFade, OtherModesAndEmptyControlsPaintNoStrips) {
    EXPECT_TRUE(ComputeFadeStrips(kBackgroundSolid, 100, kColour).empty());
    // An unnamed mode number behaves like the solid mode, and a zero width gives nothing to paint.
    EXPECT_TRUE(ComputeFadeStrips(4, 100, kColour).empty());
    EXPECT_TRUE(ComputeFadeStrips(kFadeDarkLeft, 0, kColour).empty());
}

struct FitCase {
    const char* name;
    StaticAlign align;
    bool centreVertically;
    int textWidth;
    int textHeight;
    StaticRect expected;
};

TEST(StaticFit, RectangleFollowsAlignmentAndIsClampedToTheParent) {
    const StaticRect window{100, 50, 300, 90};  // 200 x 40
    // The parent is 400 x 300. A centred 260-wide text on a window centred at x 200 spans 200 -
    // 130 = 70 to 330, past the window but within the parent. A 16-high text centred vertically in
    // 40 starts at 50 + 12 = 62. A 900 x 700 text keeps its top-left corner and is cut to the
    // parent's 400 x 300, giving 500 and 350.
    const FitCase cases[] = {
        {"left keeps its left edge", StaticAlign::Left, false, 80, 16, {100, 50, 180, 66}},
        {"right keeps its right edge", StaticAlign::Right, false, 80, 16, {220, 50, 300, 66}},
        {"centred shrinks evenly", StaticAlign::Centre, false, 80, 16, {160, 50, 240, 66}},
        {"centred grows evenly", StaticAlign::Centre, false, 260, 16, {70, 50, 330, 66}},
        {"vertically centred", StaticAlign::Left, true, 80, 16, {100, 62, 180, 78}},
        {"clamped to the parent", StaticAlign::Left, false, 900, 700, {100, 50, 500, 350}},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(FitRectToText(window, c.textWidth, c.textHeight, 400, 300, c.align,
                                c.centreVertically),
                  c.expected)
            << c.name;
    }
}

}  // namespace
