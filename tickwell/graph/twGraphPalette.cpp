#include "tickwell/graph/twGraphPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "ostaline/graph/ostaChannelPalette.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/graph/twGraphDocument.h"
#include "tickwell/records/helpers/twDesktop.h"

void InitPalette() {
    FillPaletteCubeAndGreys(std::span<std::uint32_t, kChannelPaletteSize>(g_palette.colours));
    g_palette.count = kUsablePaletteColours;
}

std::uint32_t GetTraceColor(const TestPlanRecord& plan, int code, int which) {
    if (code < 0 || code >= kPlanChannelCodes) return 0;
    const ChannelDisplay& entry = plan.channelDisplay[code];
    // The entry's second index is the field after the trace colour index.
    const int index = static_cast<std::int16_t>(which == kTraceColour ? entry.colourIndex : entry.traceOption);
    const std::uint32_t custom = which == kTraceColour ? plan.customColour[code] : plan.secondColour[code];
    return GetPaletteColor(index, custom);
}

std::uint32_t GraphBackground(const GraphColours& colours) {
    return GetPaletteColor(colours.backgroundIndex, colours.background);
}

namespace {

// The relative luminance of a colour (0x00BBGGRR), 0 for black to 1 for white.
double Luminance(std::uint32_t colour) {
    const auto linear = [](std::uint32_t byte) {
        const double c = byte / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour & 0xFF) + 0.7152 * linear(colour >> 8 & 0xFF) + 0.0722 * linear(colour >> 16 & 0xFF);
}

}  // namespace

bool HardlyVisibleOn(std::uint32_t colour, std::uint32_t background) {
    constexpr double kLeastContrast = 2.0;
    constexpr int kLeastPrimaryDifference = 128;
    const double a = Luminance(colour), b = Luminance(background);
    const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    if (contrast >= kLeastContrast) return false;
    for (int shift : {0, 8, 16}) {
        const int difference = static_cast<int>(colour >> shift & 0xFF) - static_cast<int>(background >> shift & 0xFF);
        if (std::abs(difference) >= kLeastPrimaryDifference) return false;
    }
    return true;
}

std::uint32_t VisibleOn(std::uint32_t colour, std::uint32_t background) {
    return OffBackground(HardlyVisibleOn(colour, background) ? background : colour, background,
                         std::span<const std::uint32_t, kChannelPaletteSize>(g_palette.colours));
}

std::uint32_t TraceColorOn(const TestPlanRecord& plan, int code, std::uint32_t background) {
    return VisibleOn(GetTraceColor(plan, code, kTraceColour), background);
}
