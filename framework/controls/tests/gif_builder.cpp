/*
 * Writes a GIF89a file in memory: a header, a logical screen, and a global colour table padded to
 * a power of two. Then, for each frame, it writes an optional graphic control extension, an image
 * descriptor and LZW image data, and ends with the ';' trailer. Each pixel is written as its own
 * literal code at a fixed width of minCodeSize + 1 bits. CodeWriter packs those codes least
 * significant bit first and cuts them into sub-blocks. A clear code is sent again before the
 * decoder's table could grow far enough to widen the codes.
 */
#include "framework/controls/tests/gif_builder.h"

#include <algorithm>

namespace giftest {
namespace {

// Little-endian 16 bits, as every GIF size and delay field is stored; bits above 0xFFFF are lost.
void PutWord(std::vector<std::uint8_t>& out, int value) {
    out.push_back(std::uint8_t(value & 0xFF));
    out.push_back(std::uint8_t((value >> 8) & 0xFF));
}

// Codes packed least significant bit first, cut into sub-blocks of at most 255.
class CodeWriter {
public:
    // The new code goes above the bits still waiting, and whole bytes leave from the low end. For
    // example, Put(4,3) then Put(1,3) leave 12 with 6 bits used; a third Put(1,3) makes 76 with 9
    // bits used, so the byte 76 is written and 1 bit stays.
    void Put(unsigned code, int bits) {
        accumulator_ |= std::uint32_t(code) << used_;
        used_ += bits;
        while (used_ >= 8) {
            bytes_.push_back(std::uint8_t(accumulator_ & 0xFF));
            accumulator_ >>= 8;
            used_ -= 8;
        }
    }
    // The last partial byte goes out with its unused high bits zero. Each run of up to 255 bytes
    // gets a count byte in front: 300 bytes give a 255-byte block and a 45-byte block, then the
    // zero terminator.
    void Finish(std::vector<std::uint8_t>& out) {
        if (used_ > 0) bytes_.push_back(std::uint8_t(accumulator_ & 0xFF));
        for (std::size_t at = 0; at < bytes_.size(); at += 255) {
            std::size_t n = std::min<std::size_t>(255, bytes_.size() - at);
            out.push_back(std::uint8_t(n));
            out.insert(out.end(), bytes_.begin() + at, bytes_.begin() + at + n);
        }
        out.push_back(0);
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t accumulator_ = 0;
    int used_ = 0;
};

}  // namespace

// tableBits is the smallest value with 2^tableBits at least the palette size, and never below 1: 4
// colours give 2 and 5 give 3. The LZW minimum code size is never below 2.
std::vector<std::uint8_t> BuildGif(int width, int height, const std::vector<std::uint32_t>& palette,
                                   const std::vector<Frame>& frames) {
    int tableBits = 1;  // the table holds 2^tableBits entries
    while ((1u << tableBits) < palette.size()) ++tableBits;
    const int minCodeSize = tableBits < 2 ? 2 : tableBits;

    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    PutWord(out, width);
    PutWord(out, height);
    // Bit 7 flags the global table, and the low three bits n give its size as 2^(n+1) entries.
    out.push_back(std::uint8_t(0x80 | (tableBits - 1)));  // global table present
    out.push_back(0);                                     // background index
    out.push_back(0);                                     // aspect ratio
    // Entries beyond the palette are written black, so the table always has exactly 2^tableBits
    // entries.
    for (int i = 0; i < (1 << tableBits); ++i) {
        std::uint32_t rgb = i < int(palette.size()) ? palette[i] : 0;
        out.push_back(std::uint8_t(rgb >> 16));
        out.push_back(std::uint8_t(rgb >> 8));
        out.push_back(std::uint8_t(rgb));
    }

    for (const Frame& frame : frames) {
        if (frame.delay >= 0) {
            out.insert(out.end(), {0x21, 0xF9, 0x04});
            // Disposal goes in bits 2-4, and bit 0 is set only when a transparent index is given.
            out.push_back(std::uint8_t(((frame.disposal & 7) << 2) | (frame.transparentIndex >= 0)));
            PutWord(out, frame.delay);
            out.push_back(std::uint8_t(frame.transparentIndex >= 0 ? frame.transparentIndex : 0));
            out.push_back(0);
        }
        out.push_back(',');
        PutWord(out, frame.left);
        PutWord(out, frame.top);
        PutWord(out, frame.width);
        PutWord(out, frame.height);
        out.push_back(0);  // no local table, not interlaced
        out.push_back(std::uint8_t(minCodeSize));

        const unsigned clear = 1u << minCodeSize;
        const int codeBits = minCodeSize + 1;
        // A clear code before the table would need a wider code keeps the width fixed.
        const int literalsPerClear = (1 << minCodeSize) - 2;
        CodeWriter codes;
        // Starting at the limit makes the very first code a clear.
        int sinceClear = literalsPerClear;
        for (std::uint8_t pixel : frame.pixels) {
            if (sinceClear == literalsPerClear) {
                codes.Put(clear, codeBits);
                sinceClear = 0;
            }
            codes.Put(pixel, codeBits);
            ++sinceClear;
        }
        // The end code follows the clear code; there is no final clear.
        codes.Put(clear + 1, codeBits);  // end of information
        codes.Finish(out);
    }
    out.push_back(';');
    return out;
}

// The pixels are width * height copies of index, counted in size_t; the transparent index stays
// -1.
Frame SolidFrame(int left, int top, int width, int height, std::uint8_t index, int delay,
                 int disposal) {
    Frame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(std::size_t(width) * height, index);
    frame.delay = delay;
    frame.disposal = disposal;
    return frame;
}

}  // namespace giftest
