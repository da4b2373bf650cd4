#pragma once
// The read-out's rule for the samples under the cursor, for both programs'
// graph views. A page's sample buffer may be longer than the channel's
// recording (zero past its end) or shorter; a cursor past the last recorded
// sample reads nothing, and its cells are left blank instead of showing a
// value made from the buffer's padding.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

// The part of buffer that holds recorded samples: the first sampleCount
// samples of bytesPerSample bytes (1 for current and voltage, 2 for travel
// and resistance), no more than the buffer holds; empty for a count of 0 or
// less.
inline std::span<const std::uint8_t> RecordedSamples(std::span<const std::uint8_t> buffer, int sampleCount,
                                                     int bytesPerSample) {
    if (sampleCount <= 0 || bytesPerSample <= 0) return {};
    const std::size_t bytes = static_cast<std::size_t>(sampleCount) * static_cast<std::size_t>(bytesPerSample);
    return buffer.first(bytes < buffer.size() ? bytes : buffer.size());
}

// Whether the time's sample number is past what the 16 bits it is kept in can
// name. On an overlay's time axis, longer than a short shot, that number would
// wrap a time past the shot's end onto an early sample; the read-out takes
// such a time as past the end.
inline bool PastSixteenBitSampleNumbers(double ms, double samplePeriod) {
    return std::trunc(ms / samplePeriod) > 0xFFFF;
}
