/*
 * Works out the coloured static's background fades as vertical strips, and the rectangle the
 * control takes when it fits itself to its text, using integer arithmetic only. ComputeFadeStrips
 * builds each strip through AddStrip, which clips it to the client width, and takes its colour
 * from FadeColour. FadeColourAt reads back the colour a column ends with. FitRectToText stands
 * apart from the fades.
 */
#include "framework/controls/COXStaticGeometry.h"

#include <algorithm>

namespace {

// Appends a strip clipped to [0, width); strips wholly outside are dropped.
void AddStrip(std::vector<FadeStrip>& strips, int width, int left, int stripWidth,
              std::uint32_t colour) {
    int right = std::min(left + stripWidth, width);
    left = std::max(left, 0);
    if (right > left) strips.push_back({left, right - left, colour});
}

}  // namespace

std::uint32_t FadeColour(std::uint32_t colour, long long d, long long lengthSquared) {
    // 64-bit products: d*d*c overflows 32 bits on controls wider than ~2900 pixels.
    auto part = [&](long long c) {
        // Example: part 200, d 50, lengthSquared 10000 gives 200 - 50*50*200/10000 = 150. A
        // lengthSquared of 0 or less keeps the part unchanged.
        return lengthSquared > 0 ? c - (d * d * c) / lengthSquared : c;
    };
    return MakeColour(std::uint8_t(part(RedOf(colour))), std::uint8_t(part(GreenOf(colour))),
                      std::uint8_t(part(BlueOf(colour))));
}

std::vector<FadeStrip> ComputeFadeStrips(int mode, int width, std::uint32_t colour) {
    std::vector<FadeStrip> strips;
    if (width < 1) return strips;
    const std::uint32_t black = 0;
    const long long w = width;

    if (mode == kFadeDarkLeft) {
        // Strips run leftwards from the right edge, where d is 0. The first strip starts at width
        // and is dropped by clipping. With width 5 and step 1, strips start at 4..1 with d 1..4.
        const int step = std::max(width / 128, 1);
        int x = width;
        for (int k = 0; x > 0; ++k, x -= step) {
            AddStrip(strips, width, x, step, FadeColour(colour, (long long)k * step, w * w));
        }
        // This covers whatever lies left of the last fade strip; in the width 5 example that is
        // [0, 1).
        AddStrip(strips, width, 0, step + x, black);  // x <= 0 here
    } else if (mode == kFadeDarkMiddle) {
        const int half = width / 2;
        // Width 10 gives half 5, step 1 and lengthSquared 25. Right strips sit at 9..6 with d
        // 1..4, the black strip is [5, 6), and left strips sit at 0..5 with d 0..5.
        const int step = std::max(half / 256, 1);
        const long long lengthSquared = (w * w) / 4;
        int p = half;
        for (; p > 0; p -= step) {
            AddStrip(strips, width, half + p, step, FadeColour(colour, half - p, lengthSquared));
        }
        // The right half's last strip began at half + p + step (p <= 0 here).
        const int rightStart = half + p + step;
        AddStrip(strips, width, half, rightStart - half, black);
        int x = 0;
        for (; x <= half; x += step) {
            AddStrip(strips, width, x, step, FadeColour(colour, x, lengthSquared));
        }
        // Anything left between the two halves is the dark middle.
        AddStrip(strips, width, x, rightStart - x, black);
    } else if (mode == kFadeDarkRight) {
        const int step = std::max(width / 128, 1);
        int x = 0;
        int lastLeft = 0;
        for (; x < width; x += step) {
            AddStrip(strips, width, x, step, FadeColour(colour, x, w * w));
            lastLeft = x;
        }
        // This blacks out the last fade strip again, so the rightmost column always ends black.
        AddStrip(strips, width, lastLeft, width - lastLeft, black);
    }
    return strips;
}

std::optional<std::uint32_t> FadeColourAt(const std::vector<FadeStrip>& strips, int x) {
    // The list is searched backwards, so the last strip covering x wins, just as in painting.
    for (auto it = strips.rbegin(); it != strips.rend(); ++it) {
        if (x >= it->left && x < it->left + it->width) return it->colour;
    }
    return std::nullopt;
}

StaticRect FitRectToText(const StaticRect& window, int textWidth, int textHeight,
                         int parentClientWidth, int parentClientHeight, StaticAlign align,
                         bool centreVertically) {
    const int cx = std::min(textWidth, parentClientWidth);
    const int cy = std::min(textHeight, parentClientHeight);
    StaticRect rect = window;
    if (centreVertically) {
        // An odd leftover stays at the bottom: height 11 and cy 4 give a shrink of 3 and a height
        // of 5.
        const int shrink = (rect.Height() - cy) / 2;
        rect.top += shrink;
        rect.bottom -= shrink;
    } else {
        rect.bottom = rect.top + cy;
    }
    switch (align) {
        case StaticAlign::Centre: {
            const int shrink = (rect.Width() - cx) / 2;
            rect.left += shrink;
            rect.right -= shrink;
            break;
        }
        case StaticAlign::Right: rect.left = rect.right - cx; break;
        case StaticAlign::Left: rect.right = rect.left + cx; break;
    }
    return rect;
}
