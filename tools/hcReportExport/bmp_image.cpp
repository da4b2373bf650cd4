#include "tools/hcReportExport/bmp_image.h"

#include "tools/hcReportExport/file_read.h"

namespace report {

namespace {

std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

// Larger pictures than this are refused rather than allocated.
constexpr std::int64_t kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

}  // namespace

bool DecodeBmp(std::span<const std::uint8_t> d, Bitmap& out, std::string& error) {
    // File header: 0 "BM", 2 file size (not trusted), 10 offset of the pixels.
    // Info header at 14: 0 its size, 4 width, 8 height (negative: top row
    // first), 12 planes, 14 bits per pixel, 16 compression. Rows are padded
    // to four bytes; each pixel is B, G, R (and a fourth byte at 32 bits).
    if (d.size() < 14 + 40 || d[0] != 'B' || d[1] != 'M') {
        error = "not a BMP file";
        return false;
    }
    const std::uint32_t pixelOffset = U32(d, 10);
    const std::uint32_t headerSize = U32(d, 14);
    const std::int64_t width = static_cast<std::int32_t>(U32(d, 18));
    const std::int64_t rawHeight = static_cast<std::int32_t>(U32(d, 22));
    const std::uint16_t bits = U16(d, 28);
    const std::uint32_t compression = U32(d, 30);
    if (headerSize < 40 || headerSize > d.size() - 14) {
        error = "unsupported BMP header";
        return false;
    }
    // 32-bit pixels may also be described by bit fields (compression 3), whose
    // masks follow the 40-byte header; only the usual B, G, R byte order is read.
    const bool standardFields = bits == 32 && compression == 3 && d.size() >= 14 + 40 + 12 &&
                                U32(d, 54) == 0x00FF0000u && U32(d, 58) == 0x0000FF00u && U32(d, 62) == 0x000000FFu;
    if ((bits != 24 && bits != 32) || (compression != 0 && !standardFields)) {
        error = "only uncompressed 24-bit and 32-bit BMP files are supported";
        return false;
    }
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        error = "BMP size out of range";
        return false;
    }
    const std::int64_t bytesPerPixel = bits / 8;
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    if (pixelOffset < 14 + headerSize || static_cast<std::int64_t>(pixelOffset) + stride * height >
                                             static_cast<std::int64_t>(d.size())) {
        error = "BMP pixel data cut short";
        return false;
    }
    Bitmap result;
    result.width = static_cast<int>(width);
    result.height = static_cast<int>(height);
    result.pixels.resize(static_cast<std::size_t>(width * height));
    for (std::int64_t y = 0; y < height; ++y) {
        const std::int64_t sourceRow = topDown ? y : height - 1 - y;
        const std::size_t row = pixelOffset + static_cast<std::size_t>(sourceRow * stride);
        for (std::int64_t x = 0; x < width; ++x) {
            const std::size_t p = row + static_cast<std::size_t>(x * bytesPerPixel);  // B, G, R
            result.pixels[static_cast<std::size_t>(y * width + x)] =
                0xFF000000u | (std::uint32_t{d[p + 2]} << 16) | (std::uint32_t{d[p + 1]} << 8) | d[p];
        }
    }
    out = std::move(result);
    return true;
}

bool ReadBmp(const std::string& path, Bitmap& out, std::string& error) {
    std::string data;
    if (!ReadWholeFile(path, data, error)) return false;
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    if (!DecodeBmp(bytes, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace report
