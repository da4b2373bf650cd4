/*
 * Turns one instrument frame's run-coded payload into channel samples. DecodeFramePayload picks a
 * path by channel code: a raw copy, 16-bit word runs, or byte runs. Every path except the raw copy
 * writes through a SampleSink, which appends at the caller's decodedLength and stops at capacity.
 */
#include "ostaline/records/device/ostaFramePayload.h"

#include <algorithm>
#include <cstring>

#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/files/ostaChannelCodec.h"

namespace {

class SampleSink {
public:
    // length_ aliases the caller's decodedLength, so each write the sink makes is seen by the
    // caller directly.
    SampleSink(std::uint8_t* samples, std::size_t capacity, std::uint32_t& decodedLength)
        : samples_(samples), capacity_(capacity), length_(decodedLength) {}
    void Bytes(std::uint8_t value, unsigned times) {
        // A run longer than the room left is cut. With length 6 and capacity 8, a run of 255
        // writes two bytes.
        for (unsigned n = 0; n < times && length_ < capacity_; ++n) samples_[length_++] = value;
    }
    void Words(std::uint16_t value, unsigned times) {
        // A word needs two bytes, so when one byte of room is left, the word is dropped rather
        // than split.
        for (unsigned n = 0; n < times && length_ + 2 <= capacity_; ++n, length_ += 2)
            WriteU16(samples_ + length_, value);
    }

private:
    std::uint8_t* samples_;
    std::size_t capacity_;
    std::uint32_t& length_;
};

bool IsAnalogByteChannel(int code) {
    return (code >= 25 && code <= 27) || (code >= 96 && code <= 100);
}

}  // namespace

void DecodeFramePayload(const std::uint8_t* payload, std::size_t payloadLength, int code, int shotType,
                        std::uint8_t* samples, std::size_t capacity, std::uint32_t& decodedLength) {
    SampleSink sink(samples, capacity, decodedLength);
    const std::uint8_t* end = payload + payloadLength;
    // The raw path writes from the start of samples and sets the length to the bytes copied. It
    // does not append at the old length.
    if (code == 250) {
        const std::size_t copied = std::min(payloadLength, capacity);
        if (copied) std::memcpy(samples, payload, copied);
        decodedLength = static_cast<std::uint32_t>(copied);
        return;
    }
    if (IsWideChannel(code)) {
        const std::uint8_t runMark = code <= 33 ? 0 : 254;
        // An odd trailing byte is not part of any word and is ignored.
        const std::size_t words = payloadLength / 2;
        for (std::size_t i = 0; i < words;) {
            const std::uint16_t word = ReadU16(payload + 2 * i);
            // For 0x0005 0x8000 on code 28: the high byte 0 is the mark, so five samples of 0x8000
            // result. A count of 0 still consumes the value word.
            if (shotType != kShotTypeSlowClose && (word >> 8) == runMark) {
                // A mark in the last word has no value word, so decoding stops.
                if (i + 1 >= words) break;
                sink.Words(ReadU16(payload + 2 * (i + 1)), word & 0xFF);
                i += 2;
            } else {
                sink.Words(word, 1);
                ++i;
            }
        }
        return;
    }
    const bool analog = IsAnalogByteChannel(code);
    // Each step consumes one, two or three bytes. A marker with too few bytes after it ends the
    // loop.
    for (const std::uint8_t* at = payload; at < end;) {
        const std::size_t left = static_cast<std::size_t>(end - at);
        if (analog && at[0] == 254) {
            if (left < 3) break;
            sink.Bytes(at[2], at[1]);
            at += 3;
        } else if (!analog && (at[0] == 1 || at[0] == 3)) {
            if (left < 2) break;
            sink.Bytes(at[0] == 1 ? 0x00 : 0xFF, at[1]);
            at += 2;
        } else if (!analog && at[0] == 2) {
            if (left < 3) break;
            sink.Bytes(at[2], at[1]);
            at += 3;
        } else {
            sink.Bytes(at[0], 1);
            ++at;
        }
    }
}
