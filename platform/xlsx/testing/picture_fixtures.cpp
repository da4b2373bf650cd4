/*
 * Builds minimal PNG and BMP files in memory, field by field, for tests of picture decoding and
 * workbook saving. PutLe and PutBe append integers in the byte order each format uses. PutChunk
 * wraps data as a PNG chunk with its length and checksum. MakeBmp and MakePng put these together
 * into whole files.
 */
#include "platform/xlsx/testing/picture_fixtures.h"

#include <zlib.h>

#include <string_view>

namespace xlsx_testing {
namespace {

// Appends the low width bytes of value, lowest first; BMP header fields take 2 or 4.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void PutBe(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The checksum covers the type and the data but not the length, so start is taken after the length
// is written; zlib's crc32 seeded with 0 gives the standard chunk checksum.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    PutBe(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBe(out, static_cast<std::uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::vector<std::uint8_t> MakeBmp(int width, int height, int bitsPerPixel, bool topDown) {
    // Each row is padded to a whole number of 4-byte words: width 7 at 24 bits gives (168 + 31) /
    // 32 * 4 = 24 bytes, 3 of them padding.
    int stride = (width * bitsPerPixel + 31) / 32 * 4;
    std::vector<std::uint8_t> out = {'B', 'M'};
    // The file size is the 14-byte file header plus the 40-byte info header (54 bytes in all),
    // plus the pixel rows.
    PutLe(out, static_cast<std::uint32_t>(54 + stride * height), 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<std::uint32_t>(width), 4);
    // A negative height marks rows stored top row first.
    PutLe(out, static_cast<std::uint32_t>(topDown ? -height : height), 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<std::uint32_t>(bitsPerPixel), 2);
    PutLe(out, 0, 4);  // uncompressed
    PutLe(out, static_cast<std::uint32_t>(stride * height), 4);
    PutLe(out, 3780, 4);  // 96 dpi
    PutLe(out, 3780, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int row = 0; row < height; ++row) {
        std::vector<std::uint8_t> line(static_cast<std::size_t>(stride), 0x80);
        // Only each pixel's first byte is set; the rest of the row, padding included, stays 0x80,
        // and the row number is cut to 8 bits.
        for (int x = 0; x < width; ++x) line[static_cast<std::size_t>(x * bitsPerPixel / 8)] = static_cast<std::uint8_t>(row);
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

std::vector<std::uint8_t> MakePng(int width, int height, std::optional<std::uint32_t> pixelsPerMetre) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> header;
    PutBe(header, static_cast<std::uint32_t>(width));
    PutBe(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    PutChunk(out, "IHDR", header);
    if (pixelsPerMetre) {
        std::vector<std::uint8_t> physical;
        PutBe(physical, *pixelsPerMetre);
        PutBe(physical, *pixelsPerMetre);
        physical.push_back(1);  // per metre
        PutChunk(out, "pHYs", physical);
    }
    std::vector<std::uint8_t> raw;
    for (int row = 0; row < height; ++row) {
        // Each scanline starts with its filter type byte.
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), static_cast<std::size_t>(width) * 3, 0x80);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // compress writes a zlib stream, header and checksum included, which is the form PNG image
    // data takes.
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace xlsx_testing
