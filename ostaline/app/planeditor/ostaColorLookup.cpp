/*
 * Builds the channel colour lookup, capturing the application's background colour once, or the
 * default setting when no application exists.
 */
#include "ostaline/app/planeditor/ostaColorLookup.h"

#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/graph/ostaChannelPalette.h"

ChannelColorLookup OstalineChannelColors() {
    const OstaApp* app = GetOstaApp();
    const std::uint32_t background = app ? app->colorBackground : OstaAppSettings{}.colorBackground;
    return [background](const TestPlanRecord& plan, int code) { return GetChannelColor(plan, code, background); };
}
