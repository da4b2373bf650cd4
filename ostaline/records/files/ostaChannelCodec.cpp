/*
 * Compresses and expands channel sample streams with run-length escapes. An 8-bit stream marks a
 * run with the bytes FF 00, a 16-bit count and the value; a 16-bit stream marks it with the word
 * 0x00FF, a count word and the value word. The encoders write through CodedOutput, which keeps
 * counting past its capacity, so callers learn of overflow from Fits() rather than by writing past
 * the buffer. The encoders also report the smallest and largest sample. A channel code selects 8-
 * or 16-bit coding, and code 250 is copied byte for byte. DecodeChannel writes at most cap samples
 * but returns the full count the stream describes.
 */
#include "ostaline/records/files/ostaChannelCodec.h"

#include <algorithm>
#include <limits>

#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/ostaBytes.h"

namespace {

// A coded length is stored as a 16-bit number, so no coded channel may be longer than 65535 bytes.
constexpr std::size_t kMaxStoredLength = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint32_t kMaxRun = 0xFFFF;  // a run length is one 16-bit number
constexpr std::uint16_t kWordEscape = 0x00FF;
constexpr int kRawBlockCode = 250;  // an SCR shot's raw block, stored as it is

// The index-th 16-bit word of a byte buffer, so index 3 reads bytes 6 and 7.
std::uint16_t Word(const std::uint8_t* bytes, std::size_t index) { return ReadU16(bytes + 2 * index); }

// Appends to the coded output while it has room; Fits() tells whether all did.
class CodedOutput {
public:
    // Capacity is clamped to kMaxStoredLength, so an output that fits always has a length that
    // fits in 16 bits.
    CodedOutput(std::uint8_t* out, std::size_t capacity)
        : out_(out), capacity_(std::min(capacity, kMaxStoredLength)) {}
    // Bytes past capacity are counted but not written, so size() tells how many bytes the whole
    // coding would need.
    void Byte(std::uint8_t value) {
        if (size_ < capacity_) out_[size_] = value;
        ++size_;
    }
    void Word(std::uint16_t value) {
        Byte(static_cast<std::uint8_t>(value));
        Byte(static_cast<std::uint8_t>(value >> 8));
    }
    bool Fits() const { return size_ <= capacity_; }
    std::size_t size() const { return size_; }

private:
    std::uint8_t* out_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

// Equal values from index on, at most limit.
template <typename Get>
std::uint32_t RunLength(Get get, std::size_t index, std::size_t count, std::uint32_t limit) {
    // Counts equal neighbours starting from index; for 7 5 5 5 at index 1 the result is 3, and
    // limit keeps it within the 16-bit count field.
    std::uint32_t run = 1;
    while (index + run < count && run < limit && get(index + run) == get(index)) ++run;
    return run;
}

void Encode8(const std::uint8_t* samples, std::size_t count, CodedOutput& out, EncodedChannel& result) {
    auto get = [samples](std::size_t i) { return samples[i]; };
    for (std::size_t i = 0; i < count && out.Fits();) {
        const std::uint8_t value = samples[i];
        const std::uint32_t run = RunLength(get, i, count, kMaxRun);
        result.minSample = std::min<std::uint16_t>(result.minSample, value);
        result.maxSample = std::max<std::uint16_t>(result.maxSample, value);
        // A run of 6 or more becomes the 5-byte escape; ten 0x20 samples become FF 00 0A 00 20,
        // with the count written low byte first.
        if (run >= 6) {
            out.Byte(0xFF);
            out.Byte(0x00);
            out.Word(static_cast<std::uint16_t>(run));
            out.Byte(value);
            i += run;
        } else if (value == 0xFF && i + 1 < count && samples[i + 1] == 0x00) {
            // A literal FF followed by 00 would decode as an escape, so each of the two bytes is
            // sent as its own run of one, which costs 10 bytes.
            for (std::uint8_t single : {std::uint8_t{0xFF}, std::uint8_t{0x00}}) {
                out.Byte(0xFF);
                out.Byte(0x00);
                out.Word(1);
                out.Byte(single);
            }
            // The 0x00 sample is consumed here without passing through the min/max update at the
            // top of the loop, so the minimum is set to 0 directly.
            result.minSample = 0;
            i += 2;
        } else {
            out.Byte(value);
            ++i;
        }
    }
}

void Encode16(const std::uint8_t* samples, std::size_t count, CodedOutput& out, EncodedChannel& result) {
    auto get = [samples](std::size_t i) { return Word(samples, i); };
    for (std::size_t i = 0; i < count && out.Fits();) {
        const std::uint16_t value = Word(samples, i);
        const std::uint32_t run = RunLength(get, i, count, kMaxRun);
        result.minSample = std::min(result.minSample, value);
        result.maxSample = std::max(result.maxSample, value);
        // Runs of 4 or more pay for the 3-word escape; shorter runs are written word by word.
        if (run >= 4) {
            out.Word(kWordEscape);
            out.Word(static_cast<std::uint16_t>(run));
            out.Word(value);
            i += run;
        } else if (value == kWordEscape) {  // also each word of a run of two or three
            out.Word(kWordEscape);
            out.Word(1);
            out.Word(kWordEscape);
            ++i;
        } else {
            out.Word(value);
            ++i;
        }
    }
}

}  // namespace

// Channels with these codes hold 16-bit samples; all other codes are coded byte by byte.
bool IsWideChannel(int code) { return (code >= 28 && code <= 33) || code == 251 || code == 252; }

bool StoreRawChannel(const std::uint8_t* samples, std::size_t byteCount, std::uint8_t* out, std::size_t outCapacity,
                     EncodedChannel& result) {
    result = EncodedChannel{};
    // Fails, writing nothing, when the bytes exceed the buffer or the 16-bit length field.
    if (byteCount > outCapacity || byteCount > std::numeric_limits<std::uint16_t>::max()) return false;
    std::copy_n(samples, byteCount, out);
    result.length = static_cast<std::uint16_t>(byteCount);
    for (std::size_t i = 0; i < byteCount; ++i) {
        result.minSample = std::min<std::uint16_t>(result.minSample, samples[i]);
        result.maxSample = std::max<std::uint16_t>(result.maxSample, samples[i]);
    }
    return true;
}

bool CodeRawStoredChannel(int code, const std::uint8_t* stored, std::size_t length, int cap, std::uint8_t* out,
                          std::size_t outCapacity, EncodedChannel& result) {
    if (code == kRawBlockCode) return StoreRawChannel(stored, length, out, outCapacity, result);
    return EncodeChannel(IsWideChannel(code), stored, length, cap, out, outCapacity, result);
}

bool CodeRawStoredRow(ChannelEntry& row, const std::uint8_t* stored, int cap, std::uint8_t* out,
                      std::size_t outCapacity) {
    EncodedChannel coded;
    // On failure the row's length and range stay as they were, although out may already hold
    // partial output.
    if (!CodeRawStoredChannel(row.code, stored, row.length, cap, out, outCapacity, coded)) return false;
    row.length = coded.length;
    row.minSample = coded.minSample;
    row.maxSample = coded.maxSample;
    return true;
}

bool EncodeChannel(bool wide, const std::uint8_t* samples, std::size_t byteCount, int cap, std::uint8_t* out,
                   std::size_t outCapacity, EncodedChannel& result) {
    result = EncodedChannel{};
    CodedOutput coded(out, outCapacity);
    if (wide) {
        // cap limits only the 16-bit path, counted in words (a negative cap gives 0); an 8-bit
        // channel codes all of its byteCount bytes.
        Encode16(samples, std::min(byteCount / 2, static_cast<std::size_t>(std::max(cap, 0))), coded, result);
    } else {
        Encode8(samples, byteCount, coded, result);
    }
    // Encoding stops at the first step that overflows, so a failed result has no usable length.
    if (!coded.Fits()) return false;
    result.length = static_cast<std::uint16_t>(coded.size());
    return true;
}

std::uint32_t DecodeChannel(bool wide, const std::uint8_t* coded, std::size_t length, int cap, std::uint8_t* dest) {
    // dest must hold cap samples, which is 2 × cap bytes for a wide channel.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::max(cap, 0));
    std::uint64_t count = 0;
    auto put = [&](std::uint16_t value, std::uint64_t times) {
        for (std::uint64_t n = 0; n < times && count + n < limit; ++n) {
            if (wide) {
                WriteU16(dest + 2 * (count + n), value);
            } else {
                dest[count + n] = static_cast<std::uint8_t>(value);
            }
        }
        // count grows by the full run even past limit, so the returned value is the sample count
        // the stream describes, not the number written.
        count += times;
    };
    if (wide) {
        const std::size_t words = length / 2;
        for (std::size_t i = 0; i < words;) {
            const std::uint16_t word = Word(coded, i);
            // Once limit is reached, an escape word is no longer expanded and counts as one
            // sample.
            if (word == kWordEscape && count < limit) {
                // Fewer than three words left: the trailing words are dropped.
                if (i + 2 >= words) break;  // escape cut short
                put(Word(coded, i + 2), Word(coded, i + 1));
                i += 3;
            } else {
                put(word, 1);
                ++i;
            }
        }
    } else {
        for (std::size_t i = 0; i < length;) {
            if (coded[i] == 0xFF && i + 1 < length && coded[i + 1] == 0x00 && count + 1 < limit) {
                if (i + 4 >= length) break;  // escape cut short
                // FF 00 03 00 41 expands to three 0x41 samples.
                put(coded[i + 4], static_cast<std::uint16_t>(coded[i + 2] | coded[i + 3] << 8));
                i += 5;
            } else {
                put(coded[i], 1);
                ++i;
            }
        }
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, 0xFFFFFFFFu));
}
