#pragma once
// The input of the overlay targets: the first shot file, kShotSeparator, the
// second, written to the scratch folder as FIRST.DAT and SECOND.DAT.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace fuzz {

inline constexpr std::string_view kShotSeparator = "#SECOND SHOT#";

// The two files' paths; nothing when the input holds no separator.
inline std::optional<std::vector<std::string>> WriteOverlayShots(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find(kShotSeparator);
    if (split == std::string_view::npos) return std::nullopt;
    const std::string_view first = input.substr(0, split);
    const std::string_view second = input.substr(split + kShotSeparator.size());
    return std::vector<std::string>{
        WriteScratch("FIRST.DAT", reinterpret_cast<const std::uint8_t*>(first.data()), first.size()),
        WriteScratch("SECOND.DAT", reinterpret_cast<const std::uint8_t*>(second.data()), second.size())};
}

}  // namespace fuzz
