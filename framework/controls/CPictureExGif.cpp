#include "framework/controls/CPictureExGif.h"

#include <cstring>
#include <optional>

namespace {

// GIF layout (all words little-endian):
//   0  "GIF87a" / "GIF89a"
//   6  logical screen width, 8 height, 10 packed (bit 7: global table,
//      bits 0-2: its size as 2^(n+1) entries), 11 background index, 12 aspect
//  13  global colour table (3 bytes an entry), then blocks:
//   '!' 0xF9  graphic control extension, 8 bytes
//   '!' 0x01  plain-text extension, 15 bytes and a sub-block chain
//   '!' 0xFE  comment extension, 2 bytes and a chain
//   '!' 0xFF  application extension, 14 bytes and a chain
//   ','       image: 10-byte descriptor (left, top, width, height, packed with
//             the local table as in the header), the local table, the LZW
//             code size byte and a chain
//   ';'       trailer
class BlockWalker {
public:
    BlockWalker(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint16_t Word(std::size_t at) const { return std::uint16_t(data_[at] | (data_[at + 1] << 8)); }

    // Offset after a chain of sub-blocks starting at 'at' (through its empty
    // terminator); nullopt when the data ends first.
    std::optional<std::size_t> SkipChain(std::size_t at) const {
        while (at < size_) {
            const std::size_t length = data_[at];
            at += 1 + length;
            if (length == 0) return at;
        }
        return std::nullopt;
    }

    // Offset after a fixed part of n bytes and, when chained, a chain.
    std::optional<std::size_t> Skip(std::size_t at, std::size_t n, bool chained) const {
        if (n > size_ - at) return std::nullopt;
        return chained ? SkipChain(at + n) : std::optional<std::size_t>(at + n);
    }

    static std::size_t ColourTableBytes(std::uint8_t packed) {
        return (packed & 0x80) ? 3u * (2u << (packed & 7)) : 0u;
    }

    // Offset after the image at 'at' when it is whole and drawable.
    std::optional<std::size_t> SkipImage(std::size_t at, int screenWidth, int screenHeight) const {
        if (10 > size_ - at) return std::nullopt;
        // A frame may stick out of the screen (it is clipped), but may not be larger.
        const int width = Word(at + 5), height = Word(at + 7);
        if (width == 0 || height == 0 || width > screenWidth || height > screenHeight) {
            return std::nullopt;
        }
        const std::size_t codeSizeAt = at + 10 + ColourTableBytes(data_[at + 9]);
        if (codeSizeAt >= size_) return std::nullopt;
        const int codeSize = data_[codeSizeAt];
        if (codeSize < 2 || codeSize > 8) return std::nullopt;  // GIF allows 2 to 8
        return SkipChain(codeSizeAt + 1);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace

WholeGifFrames TrimGifToWholeFrames(const std::uint8_t* data, std::size_t size) {
    WholeGifFrames result;
    if (size < 13 || std::memcmp(data, "GIF", 3) != 0) return result;
    BlockWalker walker(data, size);
    const int screenWidth = walker.Word(6), screenHeight = walker.Word(8);
    std::size_t at = 13 + BlockWalker::ColourTableBytes(data[10]);
    if (screenWidth == 0 || screenHeight == 0 || at > size) return result;

    std::size_t wholeEnd = 0;  // end of the last whole image
    while (at < size) {
        std::optional<std::size_t> next;
        const std::uint8_t introducer = data[at];
        if (introducer == ',') {
            next = walker.SkipImage(at, screenWidth, screenHeight);
            if (next) {
                ++result.frames;
                wholeEnd = *next;
            }
        } else if (introducer == '!' && at + 1 < size) {
            switch (data[at + 1]) {
                case 0xF9: next = walker.Skip(at, 8, false); break;
                case 0x01: next = walker.Skip(at, 15, true); break;
                case 0xFE: next = walker.Skip(at, 2, true); break;
                case 0xFF: next = walker.Skip(at, 14, true); break;
                default: break;  // unknown extension
            }
        }
        if (!next) break;  // the trailer, an unknown block or data cut short
        at = *next;
    }
    if (result.frames == 0) return result;
    result.data.assign(data, data + wholeEnd);
    result.data.push_back(';');
    return result;
}
