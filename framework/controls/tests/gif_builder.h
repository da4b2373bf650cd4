#pragma once
// Builds GIF files byte by byte for the picture tests: frames with chosen
// positions, delays and disposal methods, which no image library writes on
// demand. The image data is LZW-coded with a clear code often enough that the
// code width never grows, which every decoder accepts.

#include <cstdint>
#include <vector>

namespace giftest {

struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height palette indexes, row by row
    int delay = -1;                    // hundredths of a second; -1: no graphic control extension
    int disposal = 0;                  // 0-7, written into the graphic control extension
    int transparentIndex = -1;         // -1: none
};

// palette: 0x00RRGGBB entries, at most 256; screen size and frames as given.
std::vector<std::uint8_t> BuildGif(int width, int height, const std::vector<std::uint32_t>& palette,
                                   const std::vector<Frame>& frames);

// A frame of one colour.
Frame SolidFrame(int left, int top, int width, int height, std::uint8_t index, int delay,
                 int disposal = 0);

}  // namespace giftest
