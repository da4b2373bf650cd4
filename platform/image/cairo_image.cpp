#include "platform/image/cairo_image.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform::image {
namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Premultiplied cairo pixel back to straight alpha.
std::uint32_t Unpremultiply(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 0) return 0;
    if (a == 255) return argb;
    auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | channel((argb >> 16) & 0xFF) << 16 | channel((argb >> 8) & 0xFF) << 8 |
           channel(argb & 0xFF);
}

struct ReadCursor {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

cairo_status_t ReadFromSpan(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->bytes.size() - cursor->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes.data() + cursor->at, length);
    cursor->at += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t AppendToVector(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::vector<std::uint8_t>*>(closure)->insert(
        static_cast<std::vector<std::uint8_t>*>(closure)->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

namespace {

// Copies the surface's pixels into a picture of the surface's size, or of its
// size turned a quarter clockwise; empty when it is no usable image surface.
Image CopySurface(cairo_surface_t* surface, bool turned) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return {};
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return {};
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const auto pixel = [format](std::uint32_t value) {
        return format == CAIRO_FORMAT_RGB24 ? (value & 0xFFFFFF) : FlattenOnWhite(Unpremultiply(value));
    };
    if (!turned) {
        Image image(w, h);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(stride) * y);
            for (int x = 0; x < w; ++x) image.At(x, y) = pixel(row[x]);
        }
        return image;
    }
    // The top row becomes the right column. The copy goes in small square
    // tiles, and within a tile along the picture's rows: the picture's rows
    // are often a power of two bytes long (4 KB for 1024 pixels), so writing
    // down its columns would land every write in the same cache set.
    Image image(h, w);
    constexpr int kTile = 16;
    for (int x0 = 0; x0 < w; x0 += kTile) {
        for (int y0 = 0; y0 < h; y0 += kTile) {
            for (int x = x0; x < std::min(x0 + kTile, w); ++x) {
                std::uint32_t* column = &image.At(h - 1, x);
                for (int y = y0; y < std::min(y0 + kTile, h); ++y)
                    column[-y] = pixel(*reinterpret_cast<const std::uint32_t*>(
                        data + static_cast<std::size_t>(stride) * y + sizeof(std::uint32_t) * x));
            }
        }
    }
    return image;
}

}  // namespace

Image FromCairoSurface(cairo_surface_t* surface) { return CopySurface(surface, false); }

Image FromCairoSurfaceTurned(cairo_surface_t* surface) { return CopySurface(surface, true); }

cairo_surface_t* ToCairoSurface(const Image& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(data + static_cast<std::size_t>(stride) * y, &image.pixels[static_cast<std::size_t>(y) * image.width],
                    sizeof(std::uint32_t) * image.width);
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    // Check the size in the header before cairo allocates for it.
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        if (error) *error = "not a PNG file";
        return std::nullopt;
    }
    auto be32 = [&](std::size_t at) {
        return std::uint32_t{bytes[at]} << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    };
    const std::int64_t w = be32(16), h = be32(20);
    // Each side is bounded before the product, which would overflow for
    // sides near 2^32.
    if (w <= 0 || h <= 0 || w > kMaxPixels || h > kMaxPixels || w * h > kMaxPixels) {
        if (error) *error = "PNG size out of range";
        return std::nullopt;
    }
    ReadCursor cursor{bytes};
    SurfacePtr surface(cairo_image_surface_create_from_png_stream(ReadFromSpan, &cursor));
    Image image = FromCairoSurface(surface.get());
    if (image.empty()) {
        if (error) *error = "damaged PNG file";
        return std::nullopt;
    }
    return image;
}

std::optional<std::vector<std::uint8_t>> EncodePng(cairo_surface_t* surface) {
    std::vector<std::uint8_t> out;
    if (cairo_surface_write_to_png_stream(surface, AppendToVector, &out) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image) {
    if (image.empty()) return std::nullopt;
    SurfacePtr surface(ToCairoSurface(image));
    return EncodePng(surface.get());
}

}  // namespace platform::image
