#include "platform/xlsx/picture_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::xlsx {
namespace {

using Bytes = PictureBytes;

std::uint16_t Le16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint32_t Be32(const Bytes& b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
           (static_cast<std::uint32_t>(b[at + 2]) << 8) | static_cast<std::uint32_t>(b[at + 3]);
}
void PutLe32(Bytes& b, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::optional<PictureImage> Refuse(std::string* reason, const char* text) {
    if (reason) *reason = text;
    return std::nullopt;
}

bool SideInRange(std::int64_t side) { return side > 0 && side <= kMaxPictureSide; }

// BMP: a 14-byte file header ("BM", size, reserved, pixel data offset at 10),
// then an info header of at least 40 bytes: size at 14, width at 18, height at
// 22 (negative: rows stored top-down), planes at 26, bits per pixel at 28,
// compression at 30.
std::optional<PictureImage> DecodeBmp(Bytes bytes, std::string* reason) {
    constexpr std::size_t kFileHeaderSize = 14;
    constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
    if (bytes.size() < kFileHeaderSize + 40) return Refuse(reason, "BMP header cut short");
    std::uint32_t dataOffset = Le32(bytes, 10);
    std::uint32_t infoSize = Le32(bytes, 14);
    if (infoSize < 40 || infoSize > bytes.size() - kFileHeaderSize)
        return Refuse(reason, "BMP info header not supported");
    std::int64_t width = static_cast<std::int32_t>(Le32(bytes, 18));
    std::int64_t height = static_cast<std::int32_t>(Le32(bytes, 22));
    std::uint16_t planes = Le16(bytes, 26);
    std::uint16_t bitsPerPixel = Le16(bytes, 28);
    std::uint32_t compression = Le32(bytes, 30);
    if (!SideInRange(width) || !SideInRange(height < 0 ? -height : height))
        return Refuse(reason, "BMP size out of range");
    static constexpr std::uint16_t kDepths[] = {1, 4, 8, 16, 24, 32};
    if (planes != 1 || std::find(std::begin(kDepths), std::end(kDepths), bitsPerPixel) == std::end(kDepths))
        return Refuse(reason, "BMP pixel format not supported");
    bool compressed = (compression == kRle8 && bitsPerPixel == 8) || (compression == kRle4 && bitsPerPixel == 4);
    if (!compressed && compression != kRgb && compression != kBitFields)
        return Refuse(reason, "BMP compression not supported");
    if (dataOffset < kFileHeaderSize + infoSize || dataOffset > bytes.size())
        return Refuse(reason, "BMP pixel data offset out of range");

    std::int64_t rows = height < 0 ? -height : height;
    if (!compressed) {
        std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
        if (stride * rows > bytes.size() - dataOffset) return Refuse(reason, "BMP pixel data cut short");
        if (height < 0) {
            for (std::int64_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
                auto topRow = bytes.begin() + dataOffset + top * stride;
                std::swap_ranges(topRow, topRow + stride, bytes.begin() + dataOffset + bottom * stride);
            }
            PutLe32(bytes, 22, static_cast<std::uint32_t>(rows));
        }
    } else if (height < 0) {
        return Refuse(reason, "BMP compressed top-down");  // not a valid BMP
    }

    PictureImage image;
    image.format = PictureFormat::Bmp;
    image.widthPx = static_cast<int>(width);
    image.heightPx = static_cast<int>(rows);
    image.asStored = height > 0;
    image.bytes = std::move(bytes);
    return image;
}

// PNG: the 8-byte signature, then chunks {length (big-endian), type, data,
// CRC}; the first is IHDR (width, height, ...). pHYs gives pixels per unit in
// x and y and the unit (1 = metre). The workbook writer reads every chunk up
// to IEND and takes the last IHDR and pHYs it meets, so the chunks are walked
// the same way: a second IHDR is refused (a PNG has one), and the resolution
// is the last pHYs's. The writer steps over a chunk by its length in 32-bit
// arithmetic, whatever the file holds: a length that runs past the end would
// land it inside the data, where it may read any bytes as a header, so such a
// chunk is refused wherever it stands. It also reads nine bytes of every
// pHYs, so one of another length is refused.
std::optional<PictureImage> DecodePng(Bytes bytes, std::string* reason) {
    constexpr std::size_t kSignatureSize = 8;
    if (bytes.size() < kSignatureSize + 12 + 13 || Be32(bytes, 8) != 13 ||
        std::memcmp(&bytes[12], "IHDR", 4) != 0)
        return Refuse(reason, "PNG header cut short");
    std::int64_t width = Be32(bytes, 16);
    std::int64_t height = Be32(bytes, 20);
    if (!SideInRange(width) || !SideInRange(height)) return Refuse(reason, "PNG size out of range");

    PictureImage image;
    image.format = PictureFormat::Png;
    image.widthPx = static_cast<int>(width);
    image.heightPx = static_cast<int>(height);
    bool hasImageData = false;
    for (std::size_t at = kSignatureSize + 12 + 13; bytes.size() - at >= 8;) {
        const std::uint8_t* type = &bytes[at + 4];
        if (std::memcmp(type, "IHDR", 4) == 0) return Refuse(reason, "PNG has more than one header chunk");
        if (std::memcmp(type, "IEND", 4) == 0) break;
        std::uint32_t length = Be32(bytes, at);
        if (bytes.size() - at < 12 || length > bytes.size() - at - 12) return Refuse(reason, "PNG chunk cut short");
        if (std::memcmp(type, "pHYs", 4) == 0 && length != 9) return Refuse(reason, "PNG resolution chunk malformed");
        if (std::memcmp(type, "pHYs", 4) == 0 && bytes[at + 16] == 1) {
            // As the writer takes it: each axis on its own, 96 for none.
            std::uint32_t perMetreX = Be32(bytes, at + 8), perMetreY = Be32(bytes, at + 12);
            image.dpiX = perMetreX > 0 ? perMetreX * 0.0254 : 96.0;
            image.dpiY = perMetreY > 0 ? perMetreY * 0.0254 : 96.0;
        }
        hasImageData = hasImageData || std::memcmp(type, "IDAT", 4) == 0;
        at += 12 + length;
    }
    if (!hasImageData) return Refuse(reason, "PNG has no image data");
    image.bytes = std::move(bytes);
    return image;
}

}  // namespace

std::optional<PictureImage> DecodePicture(Bytes bytes, std::string* reason) {
    static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= 8 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
        return DecodePng(std::move(bytes), reason);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(std::move(bytes), reason);
    return Refuse(reason, "not a PNG or BMP picture");
}

std::optional<PictureImage> ReadPictureFile(const std::string& path, std::string* reason) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Refuse(reason, "cannot open the picture file");
    std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxPictureFileBytes)
        return Refuse(reason, "picture file too large");
    Bytes bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return Refuse(reason, "cannot read the picture file");
    return DecodePicture(std::move(bytes), reason);
}

}  // namespace platform::xlsx
