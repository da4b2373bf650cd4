/*
 * Maps the plan's rate flags byte to a resistor choice and back, changing only the three resistor
 * bits.
 */
#include "tickwell/app/plansetup/ResistorChoice.h"

namespace {

constexpr std::uint8_t kResistorBit = 0x80;
constexpr std::uint8_t kBelow1000Bit = 0x02;
constexpr std::uint8_t kAbove2000Bit = 0x04;

}  // namespace

ResistorChoice ResistorChoiceOf(std::uint8_t rateFlags) {
    if (!(rateFlags & kResistorBit)) return kNoResistor;
    // Tested before 0x04, so a byte with both bits set reads as below 1000.
    if (rateFlags & kBelow1000Bit) return kResistorBelow1000;
    if (rateFlags & kAbove2000Bit) return kResistorAbove2000;
    return kResistor1000To2000;
}

std::uint8_t ApplyResistorChoice(std::uint8_t rateFlags, ResistorChoice choice) {
    // Clears the three resistor bits and keeps the rest, so 0x41 with kResistorBelow1000 gives
    // 0xC3.
    std::uint8_t flags = rateFlags & ~(kResistorBit | kBelow1000Bit | kAbove2000Bit);
    switch (choice) {
        case kResistorAbove2000: flags |= kResistorBit | kAbove2000Bit; break;
        case kResistor1000To2000: flags |= kResistorBit; break;
        case kResistorBelow1000: flags |= kResistorBit | kBelow1000Bit; break;
        case kNoResistor: break;
    }
    return flags;
}

std::uint32_t ResistorFlagOf(ResistorChoice choice) { return choice == kNoResistor ? 0 : 1; }
