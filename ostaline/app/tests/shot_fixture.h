#pragma once
// Shot files for the tests of the shot-header grid, the contact override and
// the shot dump, written by the shot-file builder.

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace shot_fixture {

// A trace of count samples that takes each step's value from its first sample on.
inline std::vector<std::uint16_t> Steps(int count, std::initializer_list<std::pair<int, int>> steps) {
    std::vector<std::uint16_t> samples(count, 0);
    for (const auto& [from, value] : steps) {
        for (int i = from; i < count; ++i) samples[i] = static_cast<std::uint16_t>(value);
    }
    return samples;
}

// A C-O contact: open, closing through 50 at sample 2000 (made at 100.05 ms),
// opening through 100 at sample 6000 (last closed sample at 300.05 ms).
inline std::vector<std::uint16_t> CloseOpenContact(int count) {
    return Steps(count, {{0, 255}, {2000, 50}, {2040, 0}, {6000, 100}, {6040, 255}});
}

}  // namespace shot_fixture
