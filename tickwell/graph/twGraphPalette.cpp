/*
 * Maps Tickwell's colour settings to chart colours over the global palette g_palette. VisibleOn
 * and TraceColorOn read g_palette, so InitPalette has to fill it first. A plan channel's colour is
 * looked up by its code in the plan's colour table and then kept visible on the graph background.
 */
#include "tickwell/graph/twGraphPalette.h"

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
    // A channel code outside the plan's table reads as 0, black.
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

std::uint32_t VisibleOn(std::uint32_t colour, std::uint32_t background) {
    return VisibleOn(colour, background, std::span<const std::uint32_t, kChannelPaletteSize>(g_palette.colours));
}

std::uint32_t TraceColorOn(const TestPlanRecord& plan, int code, std::uint32_t background) {
    return VisibleOn(GetTraceColor(plan, code, kTraceColour), background);
}
