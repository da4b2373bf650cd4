#pragma once
// Test plans for fixtures, built byte by byte from the documented layouts:
// PlanBuilder for the 5516-byte plan (.set files of 5516 bytes, Tickwell's of
// 5491) and DevicePlanBuilder for the instruments' 256-byte plan.
// Unnamed fields are reached with the ByteImage setters and their offsets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/records/byte_image.h"

namespace testsupport {

class PlanBuilder : public ByteImage {
public:
    static constexpr std::size_t kSize = 5516;
    static constexpr std::size_t kTickwellSize = 5491;

    // Every byte zero.
    PlanBuilder() : ByteImage(kSize) {}

    PlanBuilder& Units(std::uint16_t unitSystem) { U16(1926, unitSystem); return *this; }
    PlanBuilder& Company(std::string_view text) { Text(1360, text, 30); return *this; }
    PlanBuilder& Manufacturer(std::string_view text) { Text(1450, text, 30); return *this; }
    PlanBuilder& Model(std::string_view text) { Text(1480, text, 30); return *this; }
    PlanBuilder& Comment1(std::string_view text) { Text(1570, text, 30); return *this; }
    PlanBuilder& StateThreshold(std::uint16_t value) { U16(1352, value); return *this; }
    PlanBuilder& ContactThreshold(std::uint16_t value) { U16(1354, value); return *this; }
    // Limit i of the twelve contact time limits (0 = ctOpenLow .. 11 = ctCloseResDelta).
    PlanBuilder& ContactLimit(int i, double ms) { F64(1630 + 8 * i, ms); return *this; }
    // Limit i of the eight interval limits (0 = ctLiveLow .. 7 = ctDeadResHigh).
    PlanBuilder& IntervalLimit(int i, double ms) { F64(2771 + 8 * i, ms); return *this; }
    // Travel analysis of the open (0) or close (1) operation: point 1 or 2.
    PlanBuilder& TravelPoint(int operation, int point, std::uint16_t kind, double a, double b);
    // Travel limits of one operation, low and high of each.
    PlanBuilder& TravelLimits(int operation, double velocityLow, double velocityHigh, double strokeLow,
                              double strokeHigh, double bounceBackLow, double bounceBackHigh,
                              double overtravelLow, double overtravelHigh);
    // manualStroke = 1 and its value.
    PlanBuilder& ManualStroke(double value) { U16(1928, 1).F64(1930, value); return *this; }
    PlanBuilder& VelocityMode(std::uint16_t mode, double constant) {
        U16(2018, mode).F64(2020, constant);
        return *this;
    }
    PlanBuilder& RateFlags(std::uint8_t flags) { U8(2518, flags); return *this; }
    PlanBuilder& Encoder(std::uint8_t mode, double scale) { U8(2522, mode).F64(2523, scale); return *this; }
    PlanBuilder& WipeOverride(int contact, double shownDistance) {
        U16(2531 + 2 * (contact - 1), 1).F64(2579 + 8 * (contact - 1), shownDistance);
        return *this;
    }
    PlanBuilder& WipeTravelChannel(int contact, std::uint32_t travel) {
        U32(3795 + 4 * (contact - 1), travel);
        return *this;
    }
    // A contact time override of operation 0-2 (in the order the shot
    // performs them) for contact 1-24: main or resistor time, in ms.
    PlanBuilder& ContactOverride(int operation, int contact, double ms, bool resistor = false) {
        static constexpr std::size_t kOverrides[3] = {2036, 2835, 3315};
        const std::size_t base = kOverrides[operation] + (resistor ? 48 : 0) + 2 * (contact - 1);
        U16(base, 1).F64(kOverrides[operation] + (resistor ? 288 : 96) + 8 * (contact - 1), ms);
        return *this;
    }
    PlanBuilder& PassFailCheck(std::uint32_t value) { U32(5491, value); return *this; }
    PlanBuilder& HeaderFlags(std::uint8_t value) { U8(5515, value); return *this; }

    // A .set file of Ostaline's 5516 bytes or Tickwell's 5491; the path.
    std::string WriteSet(const std::string& path) const { return WriteFile(path, kSize); }
    std::string WriteTickwellSet(const std::string& path) const { return WriteFile(path, kTickwellSize); }
};

class DevicePlanBuilder : public ByteImage {
public:
    static constexpr std::size_t kSize = 256;

    DevicePlanBuilder() : ByteImage(kSize) {}

    // Word i lies at byte 2i.
    DevicePlanBuilder& Word(int i, std::uint16_t value) { U16(2 * i, value); return *this; }
    // Reference point 0-3 (open 1, open 2, close 1, close 2): code byte and value word.
    DevicePlanBuilder& Point(int i, std::uint8_t code, std::uint16_t value) {
        U8(66 + i, code).U16(54 + 2 * i, value);
        return *this;
    }
    DevicePlanBuilder& VelocityMethod(std::uint8_t code) { U8(70, code); return *this; }
    DevicePlanBuilder& Metric() { U8(71, 0x80); return *this; }
    DevicePlanBuilder& Model(std::string_view text) { Text(72, text, 20); return *this; }
    DevicePlanBuilder& Manufacturer(std::string_view text) { Text(92, text, 20); return *this; }
    DevicePlanBuilder& Comment1(std::string_view text) { Text(112, text, 20); return *this; }

    std::string WriteSet(const std::string& path) const { return WriteFile(path, kSize); }
};

// Named device plans that between them fill every field the conversion reads
// in different ways: each reference code on first and second points, unknown
// codes, each velocity method, metric and English, the encoder, limits set
// and not set, texts long and short, and the all-zero record.
std::vector<std::pair<std::string, DevicePlanBuilder>> FixtureDevicePlans();

}  // namespace testsupport
