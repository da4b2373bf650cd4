/*
 * Checks the table that BuildChannelPalette fills into g_channelPalette and the colour that
 * GetChannelColor picks for a plan's channel. The fixture rebuilds the palette before every test,
 * so each test reads the table as built. The expected layout has four parts. First come 16 fixed
 * colours, then the entries 16 to 223 from a cube of six levels per channel. Next come rising
 * greys up to kUsablePaletteColours, and every entry after that, up to kChannelPaletteSize, stays
 * zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ostaline/graph/ostaChannelPalette.h"
#include "ostaline/records/record/TestPlanRecord.h"

namespace {

class ChannelPaletteTest : public testing::Test {
protected:
    void SetUp() override { BuildChannelPalette(); }
    // Packs red into the low byte and blue into bits 16-23. For example, Rgb(0x57, 0, 0) is
    // 0x000057 and Rgb(0, 0, 0x57) is 0x570000.
    static std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }
};

TEST_F(ChannelPaletteTest, SixteenFixedColoursComeFirst) {
    const std::uint32_t fixed[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x0000FF, 0x800080,
                                     0x004080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(g_channelPalette[i], fixed[i]) << "entry " << i;
}

TEST_F(ChannelPaletteTest, TheCubeRunsBlueInnermostAndLeavesOutItsCorners) {
    // Red 0 and green 0: blue 0 and 0xFF are corners, so four entries.
    EXPECT_EQ(g_channelPalette[16], Rgb(0x00, 0x00, 0x57));
    EXPECT_EQ(g_channelPalette[19], Rgb(0x00, 0x00, 0xDC));
    // Red 0, green 0x57: all six blue levels.
    EXPECT_EQ(g_channelPalette[20], Rgb(0x00, 0x57, 0x00));
    EXPECT_EQ(g_channelPalette[25], Rgb(0x00, 0x57, 0xFF));
    // Red 0x57 starts after red 0's 4 + 4 * 6 + 4 = 32 entries.
    EXPECT_EQ(g_channelPalette[48], Rgb(0x57, 0x00, 0x00));
    // The last cube entry, 223, has blue at 0xDC, not 0xFF, because red, green and blue all at
    // 0xFF would be a corner.
    EXPECT_EQ(g_channelPalette[223], Rgb(0xFF, 0xFF, 0xDC));

    const std::set<std::uint8_t> levels{0x00, 0x57, 0x8A, 0xB5, 0xDC, 0xFF};
    std::set<std::uint32_t> seen;
    // The cube has 6 * 6 * 6 = 216 colours, and leaving out its 8 corners leaves 208. Each entry
    // must use only the six levels and must not be a corner. Seeing 208 distinct colours therefore
    // proves that none repeats.
    for (int i = 16; i < 224; ++i) {
        std::uint32_t colour = g_channelPalette[i];
        std::uint8_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
        EXPECT_TRUE(levels.count(r) && levels.count(g) && levels.count(b)) << "entry " << i;
        auto end = [](std::uint8_t level) { return level == 0x00 || level == 0xFF; };
        EXPECT_FALSE(end(r) && end(g) && end(b)) << "corner at entry " << i;
        seen.insert(colour);
    }
    EXPECT_EQ(seen.size(), 208u);
}

TEST_F(ChannelPaletteTest, TwentyEightGreysThenBlack) {
    EXPECT_EQ(g_channelPalette[224], 0x2F2F2Fu);
    EXPECT_EQ(g_channelPalette[237], 0xB1B1B1u);
    EXPECT_EQ(g_channelPalette[kUsablePaletteColours - 1], 0xFBFBFBu);
    // Each grey must have equal red, green and blue bytes, and each must be brighter than the one
    // before it.
    for (int i = 224; i < 252; ++i) {
        std::uint32_t grey = g_channelPalette[i] & 0xFF;
        EXPECT_EQ(g_channelPalette[i], Rgb(grey, grey, grey));
        if (i > 224) {
            EXPECT_GT(grey, g_channelPalette[i - 1] & 0xFF);
        }
    }
    for (int i = kUsablePaletteColours; i < kChannelPaletteSize; ++i) EXPECT_EQ(g_channelPalette[i], 0u);
}

}  // namespace

namespace {

// The colour lookup of a plan's channel, with the background substitution.
TEST(ChannelColour, PaletteOrCustomColourAndNeverTheBackground) {
    BuildChannelPalette();
    // In the cases, colourIndex 0xFFFF selects customColour, and other indices select a palette
    // entry. A colour equal to the background is replaced: 0xFBFBFB on black and 0x000000 on
    // white.
    struct {
        const char* name;
        int code;
        std::uint16_t colourIndex;
        std::uint32_t custom;
        std::uint32_t background;
        std::uint32_t expected;
    } const cases[] = {
        {"palette entry", 28, 9, 0, 0x000000, 0xFF0000},
        {"custom colour", 28, 0xFFFF, 0x123456, 0x000000, 0x123456},
        {"black on black", 1, 0, 0, 0x000000, 0xFBFBFB},
        {"white on white", 1, 0xFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000},
        {"index past the palette", 1, 300, 0, 0xFFFFFF, 0x000000},
        {"code without a plan entry", 251, 0, 0, 0x000000, 0xFBFBFB},
    };
    // A code at or past kPlanChannelCodes has no plan entry to set, so only the background decides
    // the expected colour.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new plan so that one case's colour settings cannot carry over
        // into the next.
        auto plan = std::make_unique<TestPlanRecord>();
        if (c.code < kPlanChannelCodes) {
            plan->channelDisplay[c.code].colourIndex = c.colourIndex;
            plan->customColour[c.code] = c.custom;
        }
        EXPECT_EQ(GetChannelColor(*plan, c.code, c.background), c.expected);
    }
}

}  // namespace
