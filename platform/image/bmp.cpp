/*
 * Decodes Windows bitmap bytes into an Image and encodes an Image as a 24-bit bottom-up bitmap.
 * DecodeBmp validates the file and info headers, reads a palette for 1-, 4- and 8-bit files,
 * checks that every pixel row lies inside the bytes, then converts each pixel to 0x00RRGGBB with
 * row 0 at the top. EncodeBmp and WriteBmp share EncodedHeader and PackRow, so both produce the
 * same file: the first builds it in one vector, the second streams it in bands.
 */
#include "platform/image/bmp.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace platform::image {
namespace {

// File header (14 bytes):        info header (40 bytes or longer):
//   0  u16 'BM'                    14 u32 header size    30 u32 compression
//   2  u32 file size               18 i32 width          34 u32 image size
//   6  u32 reserved                22 i32 height (< 0: top-down)
//  10  u32 offset of the pixels    26 u16 planes (1)     46 u32 palette entries
//                                  28 u16 bits per pixel
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitfields = 3;

std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}
// Little-endian reads; the caller keeps at + 3 inside b. Byte 3 is widened to uint32 before the
// 24-bit shift, because a promoted int byte of 0x80 or more shifted there would overflow int.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
void Put16(std::span<std::uint8_t> out, std::size_t at, std::uint32_t v) {
    out[at] = v & 0xFF;
    out[at + 1] = (v >> 8) & 0xFF;
}
void Put32(std::span<std::uint8_t> out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xFF;
}

std::optional<Image> Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

// Each row is padded to a whole number of 32-bit words. For example, width 3 at 24 bits gives (72
// + 31) / 32 * 4 = 12 bytes.
std::size_t RowStride(std::int64_t width, int bits) {
    return static_cast<std::size_t>((width * bits + 31) / 32 * 4);
}

}  // namespace

std::optional<Image> DecodeBmp(std::span<const std::uint8_t> bytes, std::string* error) {
    // The two headers must both be present, so the fixed reads below (offsets up to 50) stay
    // inside bytes.
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return Fail(error, "not a bitmap file");
    const std::uint32_t pixelOffset = U32(bytes, 10);
    const std::uint32_t headerSize = U32(bytes, 14);
    // Longer info headers are accepted and their extra fields skipped. Bounding headerSize keeps
    // the palette start, 14 + headerSize, inside bytes.
    if (headerSize < kInfoHeaderSize || kFileHeaderSize + headerSize > bytes.size())
        return Fail(error, "unsupported bitmap header");
    // Width and height are signed 32-bit values widened to 64 bits. This keeps width * height (at
    // most 2^62) and the negation of the height from overflowing.
    const std::int64_t width = static_cast<std::int32_t>(U32(bytes, 18));
    const std::int64_t rawHeight = static_cast<std::int32_t>(U32(bytes, 22));
    const int bits = static_cast<int>(U16(bytes, 28));
    const std::uint32_t compression = U32(bytes, 30);
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    // The pixel limit bounds the allocation and keeps the int casts at the Image constructor
    // exact.
    if (width <= 0 || height <= 0 || width * height > kMaxPixels)
        return Fail(error, "bitmap size out of range");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Fail(error, "unsupported bits per pixel");
    // 32-bit files from newer writers say "bitfields"; we accept only the
    // ordinary masks, which is what they always use.
    if (compression == kBitfields && bits == 32) {
        // The masks follow the 40-byte header, inside the longer headers too.
        const std::size_t masks = kFileHeaderSize + kInfoHeaderSize;
        // The masks occupy bytes 54 to 65. Only the red, green and blue masks that match the B, G,
        // R byte order of the 24-bit path are accepted.
        if (masks + 12 > bytes.size() || U32(bytes, masks) != 0x00FF0000 ||
            U32(bytes, masks + 4) != 0x0000FF00 || U32(bytes, masks + 8) != 0x000000FF)
            return Fail(error, "unsupported bitmap colour masks");
    } else if (compression != kRgb) {
        return Fail(error, "compressed bitmaps are not supported");
    }

    std::vector<std::uint32_t> palette;
    if (bits <= 8) {
        // An entry count of 0, or one too large, means the full 2^bits table; an 8-bit file then
        // needs 256 entries, or 1024 bytes.
        std::uint32_t entries = U32(bytes, 46);
        const std::uint32_t maxEntries = 1u << bits;
        if (entries == 0 || entries > maxEntries) entries = maxEntries;
        const std::size_t paletteAt = kFileHeaderSize + headerSize;
        if (paletteAt + 4ull * entries > bytes.size()) return Fail(error, "bitmap palette cut short");
        for (std::uint32_t i = 0; i < entries; ++i) {
            const std::size_t at = paletteAt + 4 * i;
            // Palette entries are stored blue, green, red, reserved; the reserved byte is dropped.
            palette.push_back(bytes[at + 2] << 16 | bytes[at + 1] << 8 | bytes[at]);
        }
    }

    const std::size_t stride = RowStride(width, bits);
    // The pixel data must start after the headers and inside bytes. Dividing the remaining bytes
    // by the stride, rather than multiplying stride by height, cannot overflow. For example,
    // stride 12 and height 2 need 24 bytes from pixelOffset. The stride is at least 4, since the
    // width is at least 1.
    if (pixelOffset < kFileHeaderSize + headerSize || pixelOffset > bytes.size() ||
        (bytes.size() - pixelOffset) / stride < static_cast<std::size_t>(height))
        return Fail(error, "bitmap pixel data cut short");

    Image image(static_cast<int>(width), static_cast<int>(height));
    for (int y = 0; y < image.height; ++y) {
        // In a bottom-up file the first stored row is the bottom one: for height 2, y = 0 reads
        // file row 1.
        const int fileRow = topDown ? y : image.height - 1 - y;
        const std::uint8_t* row = bytes.data() + pixelOffset + stride * fileRow;
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t rgb;
            if (bits == 24 || bits == 32) {
                // 32-bit pixels are B, G, R and an ignored fourth byte.
                const std::uint8_t* p = row + static_cast<std::size_t>(x) * (bits / 8);
                rgb = p[2] << 16 | p[1] << 8 | p[0];
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                // The leftmost pixel sits in the high bits. At 4 bits, x = 0 shifts by 4 (high
                // nibble) and x = 1 by 0 (low nibble).
                const std::uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // The palette can be shorter than 2^bits, so an index can fall past it; the partly
                // filled picture is then discarded.
                if (index >= palette.size()) return Fail(error, "bitmap colour index out of range");
                rgb = palette[index];
            }
            image.At(x, y) = rgb;
        }
    }
    return image;
}

namespace {

// 54 bytes: no palette follows, so the pixels start right after the headers.
constexpr std::size_t kEncodedHeaderSize = kFileHeaderSize + kInfoHeaderSize;

std::size_t EncodedDataSize(const Image& image) {
    return RowStride(image.width, 24) * static_cast<std::size_t>(image.height);
}

// The headers of the 24-bit bottom-up file of the picture.
std::array<std::uint8_t, kEncodedHeaderSize> EncodedHeader(const Image& image) {
    const std::size_t dataSize = EncodedDataSize(image);
    std::array<std::uint8_t, kEncodedHeaderSize> header{};
    header[0] = 'B';
    header[1] = 'M';
    Put32(header, 2, static_cast<std::uint32_t>(kEncodedHeaderSize + dataSize));
    Put32(header, 10, static_cast<std::uint32_t>(kEncodedHeaderSize));
    Put32(header, 14, kInfoHeaderSize);
    Put32(header, 18, static_cast<std::uint32_t>(image.width));
    Put32(header, 22, static_cast<std::uint32_t>(image.height));
    Put16(header, 26, 1);
    Put16(header, 28, 24);
    Put32(header, 30, kRgb);
    Put32(header, 34, static_cast<std::uint32_t>(dataSize));
    Put32(header, 38, 3780);  // 96 dots per inch, in dots per metre
    Put32(header, 42, 3780);
    return header;
}

// Row y of the picture as the file stores it: blue, green, red, then zeros
// up to the row's stride.
void PackRow(const Image& image, int y, std::uint8_t* row) {
    for (int x = 0; x < image.width; ++x) {
        const std::uint32_t rgb = image.At(x, y);
        row[3 * x] = rgb & 0xFF;
        row[3 * x + 1] = (rgb >> 8) & 0xFF;
        row[3 * x + 2] = (rgb >> 16) & 0xFF;
    }
    // Padding bytes are zeroed: width 3 fills 9 bytes, then 3 zeros up to the stride of 12.
    std::fill(row + 3 * static_cast<std::size_t>(image.width), row + RowStride(image.width, 24), 0);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Image& image) {
    const auto header = EncodedHeader(image);
    std::vector<std::uint8_t> out(kEncodedHeaderSize + EncodedDataSize(image));
    std::copy(header.begin(), header.end(), out.begin());
    const std::size_t stride = RowStride(image.width, 24);
    for (int y = 0; y < image.height; ++y)
        PackRow(image, y, out.data() + kEncodedHeaderSize + stride * (image.height - 1 - y));
    return out;
}

bool WriteBmp(const Image& image, std::ostream& out) {
    const auto header = EncodedHeader(image);
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    // Bands of rows of about 64 KB, packed bottom row first as the file
    // stores them.
    const std::size_t stride = RowStride(image.width, 24);
    // Rows per band are 65536 / stride, at least 1 for a row longer than 64 KB; width 1021 (stride
    // 3064) gives 21 rows. The band buffer shrinks to the picture's height when that is smaller.
    const int bandRows = static_cast<int>(std::max<std::size_t>(1, (std::size_t{64} << 10) / stride));
    std::vector<std::uint8_t> band(stride * static_cast<std::size_t>(std::min(bandRows, image.height)));
    // The outer loop stops once the stream fails, a failed header write included. Each pass packs
    // rows bottom-up until the band is full or y drops below 0, and writes only the packed bytes,
    // so the last band may be short.
    for (int y = image.height - 1; y >= 0 && out;) {
        std::size_t packed = 0;
        for (; y >= 0 && packed < band.size(); --y, packed += stride) PackRow(image, y, band.data() + packed);
        out.write(reinterpret_cast<const char*>(band.data()), static_cast<std::streamsize>(packed));
    }
    return static_cast<bool>(out);
}

}  // namespace platform::image
