#pragma once
// The arithmetic of the coloured static control, kept apart from the window so
// it runs without a display: the strips of its background fades and the
// rectangle it takes when it fits itself to its text.

#include <cstdint>
#include <optional>
#include <vector>

// Colours are 0x00BBGGRR values, as the plans and settings store them.
inline constexpr std::uint32_t kNoBackgroundColour = 0xFFFFFFFF;

inline constexpr std::uint32_t MakeColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::uint32_t(red) | (std::uint32_t(green) << 8) | (std::uint32_t(blue) << 16);
}
inline constexpr std::uint8_t RedOf(std::uint32_t colour) { return colour & 0xFF; }
inline constexpr std::uint8_t GreenOf(std::uint32_t colour) { return (colour >> 8) & 0xFF; }
inline constexpr std::uint8_t BlueOf(std::uint32_t colour) { return (colour >> 16) & 0xFF; }

// Background modes of the control.
enum StaticBackgroundMode : int {
    kBackgroundSolid = 0,
    kFadeDarkLeft = 1,
    kFadeDarkMiddle = 2,
    kFadeDarkRight = 3,
};

// One vertical strip of a fade, painted over the full client height. Strips are
// painted in order (a later one covers an earlier one) and are already clipped
// to the client width.
struct FadeStrip {
    int left = 0;
    int width = 0;
    std::uint32_t colour = 0;
};

// The colour at distance d from the fully coloured edge of a fade whose length
// squared is lengthSquared: c - d*d*c / lengthSquared for each part.
std::uint32_t FadeColour(std::uint32_t colour, long long d, long long lengthSquared);

// The strips of fade mode 1, 2 or 3 over a client width; empty for any other
// mode or a width below 1. The strip width grows with the width, so there are
// fewer than 256 strips in modes 1 and 3 and fewer than 512 a half in mode 2.
std::vector<FadeStrip> ComputeFadeStrips(int mode, int width, std::uint32_t colour);

// The colour the strips leave at column x; nullopt when no strip covers it.
std::optional<std::uint32_t> FadeColourAt(const std::vector<FadeStrip>& strips, int x);

struct StaticRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const StaticRect&) const = default;
};

enum class StaticAlign { Left, Centre, Right };

// The rectangle a control fitted to its text takes. window: its rectangle in
// the parent's client coordinates; textWidth, textHeight: its text measured as
// one line; the text size is first clamped to the parent's client size. With
// centreVertically the rectangle shrinks evenly at top and bottom, else its
// bottom follows the text; centred text shrinks it evenly at both sides,
// right-aligned text keeps its right edge, other text its left edge.
StaticRect FitRectToText(const StaticRect& window, int textWidth, int textHeight,
                         int parentClientWidth, int parentClientHeight, StaticAlign align,
                         bool centreVertically);
