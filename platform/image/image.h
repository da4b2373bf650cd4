#pragma once
// An opaque 24-bit picture in memory and the operations on whole pictures.
// Pixels are 0x00RRGGBB, row by row from the top. Pictures with transparency
// (a PNG logo) are flattened onto white when they are read, because every
// consumer (page bitmaps, report logos, PDF pages) wants an opaque picture.

#include <cstdint>
#include <vector>

#include "platform/image/large_pages.h"

namespace platform::image {

struct Image {
    int width = 0;
    int height = 0;
    // width * height values, 0x00RRGGBB
    std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t rgb = 0xFFFFFF);

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The largest picture the decoders accept (width times height), so that a
// damaged header cannot make us allocate gigabytes.
inline constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

// Turned a quarter turn clockwise: a W x H picture becomes H x W, its top row
// becomes its right column.
Image Rotate90Clockwise(const Image& source);

// Composites one straight-alpha pixel (0xAARRGGBB) onto white.
std::uint32_t FlattenOnWhite(std::uint32_t argb);

}  // namespace platform::image
