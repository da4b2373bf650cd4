/*
 * Turns a visual style id into a RibbonLookStyle: which art provider draws the ribbon and whether
 * a colour scheme replaces the system colours. Small builders make the three shapes (plain flat,
 * flat with a scheme, office with a scheme). StyleOfLook picks one shape per id and sends the
 * four-style family and unknown ids through Office2007.
 */
#include "ostaline/app/shell/OstaLook.h"

#include "ostaline/app/shell/OstaCommands.h"

namespace {

// Value-initialised: Flat art with useScheme false, so the provider keeps the system's colours.
RibbonLookStyle Flat() { return {}; }

RibbonLookStyle Flat(std::uint32_t primary, std::uint32_t secondary, std::uint32_t tertiary) {
    return {RibbonArtKind::Flat, true, primary, secondary, tertiary};
}

RibbonLookStyle Office(std::uint32_t primary, std::uint32_t secondary, std::uint32_t tertiary) {
    return {RibbonArtKind::Office, true, primary, secondary, tertiary};
}

RibbonLookStyle Office2007(int style) {
    switch (style) {
        case ID_VIEW_APPLOOK_OFF_2007_BLACK: return Office(0x505050, 0xFFDF72, 0xFFFFFF);
        case ID_VIEW_APPLOOK_OFF_2007_SILVER: return Office(0xD0D4DD, 0xFFDF72, 0x000000);
        case ID_VIEW_APPLOOK_OFF_2007_AQUA: return Office(0xC0DEE0, 0xFFDF72, 0x000000);
        // Also taken by any id other than the three above, so Office2007(0) looks like the blue
        // style.
        default: return Office(0xC2D8F1, 0xFFDF72, 0x000000);  // blue
    }
}

}  // namespace

RibbonLookStyle StyleOfLook(int look, int officeStyle) {
    switch (look) {
        case 205: return Flat();                                  // the base look
        case 206: return Flat(0xD4D0C8, 0xB6BDD2, 0x000000);      // Office XP
        case 207: return Flat();                                  // Windows: the system's colours
        case 208: return Office(0x9EBEF5, 0xFFD28E, 0x000000);    // Office 2003
        case 209: return Flat(0xD4D0C8, 0xC1D2EE, 0x000000);      // Visual Studio 2005
        case 210: return Flat(0xE9ECEE, 0xC1D2EE, 0x000000);      // Visual Studio 2008
        case ID_VIEW_APPLOOK_WINDOWS_7: return Office(0xE9EEF5, 0xFFDF72, 0x000000);
        case ID_VIEW_APPLOOK_OFF_2007_BLUE:
        case ID_VIEW_APPLOOK_OFF_2007_BLACK:
        case ID_VIEW_APPLOOK_OFF_2007_SILVER:
        // Passes look, not officeStyle, so the style just asked for wins over the one passed in.
        case ID_VIEW_APPLOOK_OFF_2007_AQUA: return Office2007(look);
        // Covers ids 211-214 and any unlisted id: StyleOfLook(212, ID_VIEW_APPLOOK_OFF_2007_BLACK)
        // gives the black scheme, StyleOfLook(212, 0) the blue one.
        default: return Office2007(officeStyle);
    }
}
