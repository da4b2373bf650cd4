#pragma once
// A compact 256-byte plan file read as its byte table gives it, apart from
// the program's own structures: little-endian 16-bit word i at byte 2i, code
// bytes, the metric flag (bit 7 of byte 71) and 20-byte texts.

#include <cstdint>
#include <string>

namespace testsupport {

struct CompactPlanFile {
    std::string bytes;
    unsigned Word(int i) const {
        return static_cast<std::uint8_t>(bytes[2 * i]) | static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8;
    }
    unsigned Byte(int at) const { return static_cast<std::uint8_t>(bytes[at]); }
    bool Metric() const { return Byte(71) & 0x80; }
    std::string Text(int at) const {
        const std::string field = bytes.substr(at, 20);
        return field.substr(0, field.find('\0'));
    }
};


}  // namespace testsupport
