#pragma once
// The channel palette: 256 COLORREF values (0x00BBGGRR) from which a plan's
// channels take their colours by index. Entries 0-15 are fixed colours,
// 16-223 a colour cube without its corners, 224-251 greys; 252-255 are black
// and not offered, so 252 colours are usable.

#include <array>
#include <cstdint>
#include <span>

inline constexpr int kChannelPaletteSize = 256;
inline constexpr int kUsablePaletteColours = 252;

extern std::array<std::uint32_t, kChannelPaletteSize> g_channelPalette;

// Fills entries 16..251 of a 256-entry palette with the cube and the greys;
// the fixed entries 0-15 and 252-255 are left as they are. Both programs'
// palettes are made by it.
void FillPaletteCubeAndGreys(std::span<std::uint32_t, kChannelPaletteSize> palette);
// Fills the cube and the greys of g_channelPalette. Called once at start.
void BuildChannelPalette();

// The colour itself, or when it equals the graph background the last entry
// of the palette (1..255) that differs from it, so no trace vanishes into the
// background.
std::uint32_t OffBackground(std::uint32_t colour, std::uint32_t background,
                            std::span<const std::uint32_t, kChannelPaletteSize> palette);

// Whether a line of colour can hardly be told from the background: the two
// differ little in brightness (a contrast below 2:1) and in every primary (by
// less than half its range), as white on light grey or the background itself.
bool HardlyVisibleOn(std::uint32_t colour, std::uint32_t background);
// The colour itself, or when it can hardly be told from the background the
// colour OffBackground gives a colour equal to the background.
std::uint32_t VisibleOn(std::uint32_t colour, std::uint32_t background,
                        std::span<const std::uint32_t, kChannelPaletteSize> palette);

struct TestPlanRecord;

// The colour (0x00BBGGRR) a plan gives channel code: its custom colour when
// the code's colourIndex is 0xFFFF, else that palette entry. A colour equal
// to the graph background is replaced by the last palette entry (1..255)
// that differs from it, so no trace vanishes into the background. A code
// without a plan entry (200 and above), or a colourIndex past the palette,
// reads as black before that replacement.
std::uint32_t GetChannelColor(const TestPlanRecord& plan, int code, std::uint32_t background);
