#pragma once
// Reads uncompressed 24-bit and 32-bit Windows bitmaps (the logo and the
// graph page images) into pixels that cairo can draw.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace report {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // opaque 0xFFRRGGBB, top row first
};

// Decodes a BMP file held in memory. Every size and offset is checked against
// the data; anything else than a 24-bit or 32-bit bitmap without compression
// (32-bit also with the usual bit fields), with a 40-byte or later info
// header, is refused with a message.
bool DecodeBmp(std::span<const std::uint8_t> data, Bitmap& out, std::string& error);
bool ReadBmp(const std::string& path, Bitmap& out, std::string& error);

}  // namespace report
