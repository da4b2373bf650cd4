#include "platform/image/image.h"

#include <algorithm>

namespace platform::image {

Image::Image(int w, int h, std::uint32_t rgb)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
      pixels(static_cast<std::size_t>(width) * height, rgb & 0xFFFFFF) {}

Image Rotate90Clockwise(const Image& source) {
    Image rotated(source.height, source.width);
    // In square tiles, so that the columns written stay in the cache.
    constexpr int kTile = 64;
    for (int y0 = 0; y0 < source.height; y0 += kTile) {
        const int y1 = std::min(y0 + kTile, source.height);
        for (int x0 = 0; x0 < source.width; x0 += kTile) {
            const int x1 = std::min(x0 + kTile, source.width);
            for (int y = y0; y < y1; ++y) {
                const int targetX = source.height - 1 - y;
                for (int x = x0; x < x1; ++x) rotated.At(targetX, x) = source.At(x, y);
            }
        }
    }
    return rotated;
}

std::uint32_t FlattenOnWhite(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    auto channel = [a](std::uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return channel((argb >> 16) & 0xFF) << 16 | channel((argb >> 8) & 0xFF) << 8 | channel(argb & 0xFF);
}

}  // namespace platform::image
