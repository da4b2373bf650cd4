#pragma once
// What each visual style id (205..219) means for the ribbon: which of the
// ribbon's art providers draws it and with which colour scheme. 205-210 are
// the flat looks (base, Office XP, Windows, Office 2003, Visual Studio 2005
// and 2008), 215-218 the Office 2007 colour styles, 219 Windows 7.

#include <cstdint>

enum class RibbonArtKind { Flat, Office };

struct RibbonLookStyle {
    RibbonArtKind art = RibbonArtKind::Flat;
    // Colour scheme (0xRRGGBB) applied over the provider's own colours; with
    // useScheme false the provider keeps the system's colours.
    bool useScheme = false;
    std::uint32_t primary = 0;
    std::uint32_t secondary = 0;
    std::uint32_t tertiary = 0;
};

// The style of a look id. An id of the range without a look of its own
// (211-214) gives Office 2007 in officeStyle, the Office 2007 style last
// chosen (215-218).
RibbonLookStyle StyleOfLook(int look, int officeStyle);
