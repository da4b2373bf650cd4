#pragma once
// The GIF rules of the animated picture that need no display: which part of a
// GIF file the decoder may safely be given, and how long a frame stays.

#include <cstddef>
#include <cstdint>
#include <vector>

// The part of a GIF made of whole blocks: the header, the global colour table
// and every block up to the end of the last whole image, closed with a
// trailer. Data cut short, or a block that cannot be read (an unknown block, an
// image larger than the logical screen or with an impossible code size), ends the
// walk: the frames before it are kept. frames == 0 when not even one image is
// whole (or the data is no GIF); data is then empty.
struct WholeGifFrames {
    std::vector<std::uint8_t> data;
    std::size_t frames = 0;
};
WholeGifFrames TrimGifToWholeFrames(const std::uint8_t* data, std::size_t size);

// Delay of a frame that has no graphic control extension: it holds until the
// animation stops.
inline constexpr std::uint32_t kFrameWithoutDelay = 0xFFFFFFFF;

// Milliseconds a frame stays: 100 when its delay (hundredths of a second) is
// below 5, else delay x 10 in unsigned 32-bit arithmetic (a frame without
// delay gives 4,294,967,286 ms).
inline constexpr std::uint32_t PictureFrameDelayMs(std::uint32_t delayHundredths) {
    return delayHundredths < 5 ? 100u : delayHundredths * 10u;
}
