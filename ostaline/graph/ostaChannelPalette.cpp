/*
 * Holds the shared channel palette and resolves the colour a channel is drawn in against a
 * background. g_channelPalette has 16 fixed entries, and the entries after them stay zero until
 * BuildChannelPalette fills them. GetChannelColor takes a channel's colour from the plan's
 * customColour or from the palette by index. OffBackground then swaps a colour equal to the
 * background for another palette entry. HardlyVisibleOn judges near matches by luminance contrast
 * and per-primary difference, and VisibleOn combines it with OffBackground.
 */
#include "ostaline/graph/ostaChannelPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ostaline/records/record/TestPlanRecord.h"

namespace {

constexpr std::array<std::uint8_t, 6> kCubeLevels{0x00, 0x57, 0x8A, 0xB5, 0xDC, 0xFF};
constexpr std::array<std::uint8_t, 28> kGreyLevels{
    0x2F, 0x43, 0x52, 0x5F, 0x6A, 0x74, 0x7D, 0x86, 0x8E, 0x96, 0x9D, 0xA4, 0xAB, 0xB1,
    0xB7, 0xBD, 0xC3, 0xC9, 0xCE, 0xD4, 0xD9, 0xDE, 0xE3, 0xE8, 0xED, 0xF1, 0xF6, 0xFB};

// The same 0x00BBGGRR layout as custom colours, with red in the low byte.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | g << 8 | b << 16;
}

constexpr std::uint16_t kCustomColourIndex = 0xFFFF;  // the channel's customColour

// The 8 corner combinations are black, white and the six pure primaries and secondaries, all
// already among the fixed entries.
constexpr bool IsEndLevel(std::size_t level) { return level == 0 || level == kCubeLevels.size() - 1; }

}  // namespace

// The fixed entries; entries 4 and 12 are both pure red.
std::array<std::uint32_t, kChannelPaletteSize> g_channelPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x0000FF, 0x800080, 0x004080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// 216 cube colours minus 8 corners leave 208, placed at entries 16-223. The 28 greys follow at
// 224-251 in ascending brightness.
void FillPaletteCubeAndGreys(std::span<std::uint32_t, kChannelPaletteSize> palette) {
    std::size_t entry = 16;
    for (std::size_t r = 0; r < kCubeLevels.size(); ++r) {
        for (std::size_t g = 0; g < kCubeLevels.size(); ++g) {
            for (std::size_t b = 0; b < kCubeLevels.size(); ++b) {
                if (IsEndLevel(r) && IsEndLevel(g) && IsEndLevel(b)) continue;  // a corner
                palette[entry++] = Rgb(kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]);
            }
        }
    }
    for (std::uint8_t grey : kGreyLevels) palette[entry++] = Rgb(grey, grey, grey);
}

void BuildChannelPalette() { FillPaletteCubeAndGreys(g_channelPalette); }

std::uint32_t GetChannelColor(const TestPlanRecord& plan, int code, std::uint32_t background) {
    std::uint32_t colour = 0;
    // An out-of-range code, or an index that is neither custom nor inside the palette, leaves
    // colour at 0 (black).
    if (code >= 0 && code < kPlanChannelCodes) {
        const std::uint16_t index = plan.channelDisplay[code].colourIndex;
        if (index == kCustomColourIndex) {
            colour = plan.customColour[code];
        } else if (index < kChannelPaletteSize) {
            colour = g_channelPalette[index];
        }
    }
    return OffBackground(colour, background, g_channelPalette);
}

std::uint32_t OffBackground(std::uint32_t colour, std::uint32_t background,
                            std::span<const std::uint32_t, kChannelPaletteSize> palette) {
    if (colour != background) return colour;
    // The search scans down from the last entry and stops before entry 0. It returns the
    // highest-indexed entry that differs from the background.
    for (int entry = kChannelPaletteSize - 1; entry >= 1; --entry)
        if (palette[entry] != background) return palette[entry];
    // Reached only when every entry from 1 upward equals the background, in which case the colour
    // comes back unchanged.
    return colour;
}

namespace {

// The relative luminance of a colour (0x00BBGGRR), 0 for black to 1 for white.
double Luminance(std::uint32_t colour) {
    const auto linear = [](std::uint32_t byte) {
        const double c = byte / 255.0;
        // Converts a gamma-encoded byte to linear light. A byte of 0x80 gives about 0.216.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour & 0xFF) + 0.7152 * linear(colour >> 8 & 0xFF) + 0.0722 * linear(colour >> 16 & 0xFF);
}

}  // namespace

bool HardlyVisibleOn(std::uint32_t colour, std::uint32_t background) {
    constexpr double kLeastContrast = 2.0;
    constexpr int kLeastPrimaryDifference = 128;
    const double a = Luminance(colour), b = Luminance(background);
    // The ratio runs from 1 to 21. White on black gives (1 + 0.05) / (0 + 0.05) = 21.
    const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    if (contrast >= kLeastContrast) return false;
    // Low contrast alone is not enough. Cyan 0xFFFF00 on white has a ratio of about 1.25, but its
    // red differs by 255, so it counts as visible.
    for (int shift : {0, 8, 16}) {
        const int difference = static_cast<int>(colour >> shift & 0xFF) - static_cast<int>(background >> shift & 0xFF);
        if (std::abs(difference) >= kLeastPrimaryDifference) return false;
    }
    return true;
}

std::uint32_t VisibleOn(std::uint32_t colour, std::uint32_t background,
                        std::span<const std::uint32_t, kChannelPaletteSize> palette) {
    // A hardly visible colour is swapped for the background itself, which forces OffBackground to
    // pick a palette entry. That entry's own visibility is not checked.
    return OffBackground(HardlyVisibleOn(colour, background) ? background : colour, background, palette);
}
