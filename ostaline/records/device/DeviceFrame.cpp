/*
 * Parses and checks the instrument's frames and copies an accepted one into the record's fixed
 * in-memory layout. ParseFrame runs ParseFrameHead on the six-byte prefix to get the length and
 * kind, makes sure the span covers L + 2 bytes, and compares FrameCheckByte with byte L - 1. The
 * caller then passes the same head and wire bytes to DeviceFrame::Store, which writes the 32-bit
 * head fields at fixed offsets.
 */
#include "ostaline/records/device/DeviceFrame.h"

#include <algorithm>
#include <cstring>

// Example: length bytes 07 00 and payload FE 3A give a sum of 0x3F and an exclusive-or of 0xC3, so
// the check byte is 0xFC.
std::uint8_t FrameCheckByte(std::uint8_t lengthLow, std::uint8_t lengthHigh, std::span<const std::uint8_t> payload) {
    std::uint8_t sum = static_cast<std::uint8_t>(lengthLow + lengthHigh);
    std::uint8_t exclusive = static_cast<std::uint8_t>(lengthLow ^ lengthHigh);
    for (std::uint8_t b : payload) {
        sum = static_cast<std::uint8_t>(sum + b);
        exclusive ^= b;
    }
    return static_cast<std::uint8_t>(exclusive ^ sum);
}

FrameStatus ParseFrameHead(std::span<const std::uint8_t, kFramePrefixSize> prefix, FrameHead& head) {
    if (prefix[0] != kFrameStart || prefix[1] != kFrameMark) return FrameStatus::BadStart;
    head.length = static_cast<std::uint16_t>(prefix[2] | prefix[3] << 8);
    if (head.length < kMinFrameLength || head.length > kMaxFrameLength) return FrameStatus::BadLength;
    // Any frame of length 7 whose sixth byte is ':' counts as a control frame; for a data frame
    // head.code keeps whatever value it had.
    if (head.length == kControlFrameLength && prefix[5] == kControlMark) {
        head.code = prefix[4];
        head.kind = head.code == kEndOfShotCode ? FrameKind::End : FrameKind::SectionStart;
    } else {
        head.kind = FrameKind::Data;
    }
    return FrameStatus::Good;
}

FrameStatus ParseFrame(std::span<const std::uint8_t> bytes, FrameHead& head, std::span<const std::uint8_t>& payload) {
    if (bytes.size() < kFramePrefixSize) return FrameStatus::Truncated;
    const FrameStatus status = ParseFrameHead(bytes.first<kFramePrefixSize>(), head);
    if (status != FrameStatus::Good) return status;
    // On any failure payload is left unchanged, while head may already hold the parsed length.
    if (bytes.size() < head.WireSize()) return FrameStatus::Truncated;
    const std::span<const std::uint8_t> body = bytes.subspan(4, head.PayloadLength());
    if (FrameCheckByte(bytes[2], bytes[3], body) != bytes[head.length - 1u]) return FrameStatus::BadCheck;
    payload = body;
    return FrameStatus::Good;
}

void DeviceFrame::Store(const FrameHead& head, std::span<const std::uint8_t> wire) {
    Set(0, static_cast<std::uint32_t>(head.kind));
    if (head.kind != FrameKind::Data) Set(4, head.code);
    Set(8, static_cast<std::uint32_t>(head.PayloadLength()));
    // Payload, check byte and the two further bytes: bytes 4 to L + 1 of the frame.
    const std::span<const std::uint8_t> rest = wire.subspan(4, head.WireSize() - 4);
    // wire must hold at least L + 2 bytes. For L = 7, the five bytes at offsets 4 to 8 land at
    // buffer offsets 12 to 16.
    std::copy(rest.begin(), rest.end(), bytes_.begin() + kFrameHeadSize);
}

std::uint32_t DeviceFrame::Get(std::size_t offset) const {
    std::uint32_t value;
    // memcpy reads the field in the machine's own byte order, whatever the buffer's alignment.
    std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
}

void DeviceFrame::Set(std::size_t offset, std::uint32_t value) {
    std::memcpy(bytes_.data() + offset, &value, sizeof value);
}
