#pragma once
// The insertion-resistor range of a shot: bits 0x80 (resistors), 0x02 and
// 0x04 of the plan's rate flags, with the shot state's resistor flag. The
// other bits (the sampling-rate bits 0x01 and 0x40 among them) are kept.

#include <cstdint>

enum ResistorChoice : int {
    kResistorAbove2000 = 0,  // "> 2000 OHMS"
    kResistor1000To2000 = 1, // "1000-2000 OHMS"
    kResistorBelow1000 = 2,  // "< 1000 OHMS"
    kNoResistor = 3,         // "No Resistor"
};

// The choice the flags byte stands for.
ResistorChoice ResistorChoiceOf(std::uint8_t rateFlags);
// The flags byte with the choice's resistor bits.
std::uint8_t ApplyResistorChoice(std::uint8_t rateFlags, ResistorChoice choice);
// The shot state's resistor flag for the choice: 0 without resistors, else 1.
std::uint32_t ResistorFlagOf(ResistorChoice choice);
