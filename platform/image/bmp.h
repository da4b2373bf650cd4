#pragma once
// Windows bitmap files. Decoding takes the uncompressed forms that painting
// programs and the old report tools write (1, 4, 8, 24 and 32 bits per pixel,
// bottom-up or top-down); encoding writes 24-bit bottom-up files, the form
// the report pages carry.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace platform::image {

// Nullopt with a reason in *error when the bytes are no bitmap we can read.
std::optional<Image> DecodeBmp(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

std::vector<std::uint8_t> EncodeBmp(const Image& image);
// The same file written to out a band of rows at a time, so that no copy of
// the whole file is made (page pictures are megabytes). False when out failed.
bool WriteBmp(const Image& image, std::ostream& out);

}  // namespace platform::image
