#pragma once
// The levels (0-255 scale) at which both programs' contact analyses take a
// contact channel's edges, the same for all contacts of a shot. The plan's
// rate flags may name the insertion resistor's range.

#include <cstdint>

struct ContactLevels {
    int open;    // T: the contact (or its main part) counts as open
    int closed;  // L: the contact counts as closed
    int make;    // M / R: the contact makes, or its resistor part counts as open
};

inline constexpr std::uint8_t kResistorRangeGiven = 0x80;  // rate flags: an insertion-resistor range was chosen
inline constexpr std::uint8_t kResistorBelow1000 = 0x02;   // "< 1000 OHMS"
inline constexpr std::uint8_t kResistorAbove2000 = 0x04;   // "> 2000 OHMS"

inline ContactLevels ContactLevelsFor(std::uint8_t rateFlags, bool resistorShot) {
    ContactLevels levels{};
    const bool given = rateFlags & kResistorRangeGiven;
    const bool below = rateFlags & kResistorBelow1000;
    const bool above = rateFlags & kResistorAbove2000;
    if (given) {
        levels.open = below ? 190 : above ? 244 : 217;
    } else {
        levels.open = resistorShot ? 244 : 150;
    }
    levels.closed = given && below && above ? 10 : 17;
    levels.make = resistorShot ? levels.open : 100;
    return levels;
}
