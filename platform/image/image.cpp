#include "platform/image/image.h"

#include <algorithm>

namespace platform::image {

Image::Image(int w, int h, std::uint32_t rgb)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
      pixels(static_cast<std::size_t>(width) * height, rgb & 0xFFFFFF) {}

Image Rotate90Clockwise(const Image& source) {
    // Plain loops: no drawing road turns pictures here (FromCairoSurfaceTurned
    // turns the page bitmaps while it copies them).
    Image rotated(source.height, source.width);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) rotated.At(source.height - 1 - y, x) = source.At(x, y);
    }
    return rotated;
}

std::uint32_t FlattenOnWhite(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    auto channel = [a](std::uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return channel((argb >> 16) & 0xFF) << 16 | channel((argb >> 8) & 0xFF) << 8 | channel(argb & 0xFF);
}

}  // namespace platform::image
