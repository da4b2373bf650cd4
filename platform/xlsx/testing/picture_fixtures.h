#pragma once
// Small valid picture files for tests, built byte by byte.

#include <cstdint>
#include <optional>
#include <vector>

namespace xlsx_testing {

// An uncompressed BMP with a 40-byte info header; 24 or 32 bits per pixel.
// Every pixel's first byte holds its row number as stored from the top of the
// file's pixel data, so a reordering of rows shows.
std::vector<std::uint8_t> MakeBmp(int width, int height, int bitsPerPixel = 24, bool topDown = false);

// A grey RGB PNG; with pixelsPerMetre, a pHYs chunk giving that resolution.
std::vector<std::uint8_t> MakePng(int width, int height, std::optional<std::uint32_t> pixelsPerMetre = {});

}  // namespace xlsx_testing
