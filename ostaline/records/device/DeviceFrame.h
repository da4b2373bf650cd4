#pragma once
// The frames in which the instrument sends a shot. Each byte travels as two
// hexadecimal characters; with L the length field a frame is L + 2 bytes:
//
//   offset  width   content
//   0       1       0x01, start
//   1       1       0xFF
//   2       2       L, unsigned 16-bit, low byte first
//   4       L - 5   payload; a control frame holds its code and ':'
//   L - 1   1       check byte
//   L       2       two further bytes, read and not checked
//
// Check byte: S (sum mod 256) and X (exclusive-or) both start from the two
// length bytes, every payload byte is added to S and xored into X, and the
// check byte is X XOR S. A control frame (L = 7, byte 5 ':') starts a section
// (a channel code of the shot file, 254 header, 253 plan) or, with code 255,
// ends the shot; every other frame is data of the section last started.
//
// In memory (the record's frameBuffer) a frame is: kind (u32) at 0, code
// (u32) at 4, payload length (u32, L - 5) at 8, then the payload followed by
// the check byte and the two further bytes as read.
//
// The parsers here are pure functions over byte spans: they refuse what does
// not fit the layout and never read or write past the spans they are given.

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::uint8_t kFrameStart = 0x01;
inline constexpr std::uint8_t kFrameMark = 0xFF;
inline constexpr std::uint8_t kControlMark = ':';
inline constexpr std::uint16_t kControlFrameLength = 7;
inline constexpr std::size_t kFramePrefixSize = 6;  // bytes 0-5, read before the rest
inline constexpr std::size_t kFrameTrailerSize = 3;  // check byte and two further bytes

// Section codes of control frames besides the channel codes.
inline constexpr std::uint8_t kHeaderSectionCode = 254;
inline constexpr std::uint8_t kPlanSectionCode = 253;
inline constexpr std::uint8_t kEndOfShotCode = 255;

// The smallest length field (no payload) and the largest: the L - 4 bytes
// after the prefix are one hex read of the link, which takes at most 32768.
inline constexpr std::uint16_t kMinFrameLength = 5;
inline constexpr std::uint16_t kMaxFrameLength = 4 + 32768;

// The in-memory frame: head fields, then payload, check byte and further bytes.
inline constexpr std::size_t kFrameHeadSize = 12;
inline constexpr std::size_t kFramePayloadCapacity = 84000;
inline constexpr std::size_t kDeviceFrameSize = kFrameHeadSize + kFramePayloadCapacity;
static_assert(kMaxFrameLength - 5 + kFrameTrailerSize <= kFramePayloadCapacity);

// The header frame's payload, by offset.
inline constexpr std::size_t kHeaderDateOffset = 8;     // month, day, year, BCD
inline constexpr std::size_t kHeaderTimeOffset = 11;    // hours, minutes, seconds, BCD
inline constexpr std::size_t kHeaderTextsOffset = 14;   // seven texts of 20 bytes
inline constexpr std::size_t kHeaderTextSize = 20;
inline constexpr std::size_t kHeaderTextCount = 7;
inline constexpr std::size_t kHeaderDelay2Offset = 154;  // u16
inline constexpr std::size_t kHeaderDelay1Offset = 156;  // u16
inline constexpr std::size_t kHeaderRateFlagsOffset = 158;
inline constexpr std::size_t kHeaderFlagsOffset = 159;
inline constexpr std::size_t kHeaderTestTypeOffset = 160;
inline constexpr std::size_t kHeaderPayloadMin = kHeaderTestTypeOffset + 1;

enum class FrameKind : std::uint32_t { SectionStart = 1, Data = 2, End = 3 };

enum class FrameStatus {
    Good,
    BadStart,   // bytes 0 and 1 are not 01 FF
    BadLength,  // L below kMinFrameLength or above kMaxFrameLength
    Truncated,  // fewer bytes than the length field asks for
    BadCheck,   // the check byte does not match
};

struct FrameHead {
    FrameKind kind = FrameKind::Data;
    std::uint8_t code = 0;    // of a control frame
    std::uint16_t length = 0;  // L
    std::size_t PayloadLength() const { return length - 5u; }
    std::size_t WireSize() const { return length + 2u; }
};

std::uint8_t FrameCheckByte(std::uint8_t lengthLow, std::uint8_t lengthHigh, std::span<const std::uint8_t> payload);

// Start, mark and length of the first six bytes; kind and code when the frame
// is a control frame.
FrameStatus ParseFrameHead(std::span<const std::uint8_t, kFramePrefixSize> prefix, FrameHead& head);

// A whole frame as it came off the wire (bytes past L + 2 are ignored); on
// Good, payload is the span of its L - 5 payload bytes inside bytes.
FrameStatus ParseFrame(std::span<const std::uint8_t> bytes, FrameHead& head, std::span<const std::uint8_t>& payload);

// The frame in memory, over a buffer of kDeviceFrameSize bytes.
class DeviceFrame {
public:
    explicit DeviceFrame(std::span<std::uint8_t, kDeviceFrameSize> buffer) : bytes_(buffer) {}

    FrameKind Kind() const { return static_cast<FrameKind>(Get(0)); }
    std::uint32_t Code() const { return Get(4); }
    std::uint32_t PayloadLength() const { return Get(8); }
    std::span<const std::uint8_t> Payload() const { return bytes_.subspan(kFrameHeadSize, PayloadLength()); }

    // Stores a frame parsed by ParseFrame: its kind, its code when it is a
    // control frame (a data frame leaves the code as it was), the payload
    // and the bytes after it.
    void Store(const FrameHead& head, std::span<const std::uint8_t> wire);

private:
    std::uint32_t Get(std::size_t offset) const;
    void Set(std::size_t offset, std::uint32_t value);

    std::span<std::uint8_t, kDeviceFrameSize> bytes_;
};
