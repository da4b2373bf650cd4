#pragma once
// A shot file under a name the input gives: the name up to the first newline
// (any bytes but '/' and NUL, as a Linux file name may hold; ".DAT" is
// appended), then the shot file's bytes, written to the scratch folder.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"

namespace fuzz {

// The path of the shot written; nothing when the input holds no name line
// of at most 64 bytes.
inline std::optional<std::string> WriteNamedShot(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kLongestName = 64;
    const std::uint8_t* newline = std::find(data, data + size, '\n');
    if (newline == data + size || newline - data > static_cast<std::ptrdiff_t>(kLongestName)) return std::nullopt;
    std::string name(data, newline);
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    name += ".DAT";
    const std::uint8_t* shot = newline + 1;
    return WriteScratch(name, shot, static_cast<std::size_t>(data + size - shot));
}

}  // namespace fuzz
