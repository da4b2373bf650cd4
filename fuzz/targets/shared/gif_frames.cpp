// The animated picture's GIF guard: which part of a GIF file may be handed to
// the decoder. What it keeps is itself a GIF of whole frames: trimmed again,
// it stays as it is.

#include <cstddef>
#include <cstdint>

#include "framework/controls/CPictureExGif.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WholeGifFrames whole = TrimGifToWholeFrames(data, size);
    if ((whole.frames == 0) != whole.data.empty()) fuzz::Fail("frame count and kept bytes disagree");
    if (whole.frames == 0) return 0;
    if (whole.data.back() != 0x3B) fuzz::Fail("kept bytes do not end with the trailer");
    const WholeGifFrames again = TrimGifToWholeFrames(whole.data.data(), whole.data.size());
    if (again.frames != whole.frames || again.data != whole.data) fuzz::Fail("trimming the kept bytes changed them");
    return 0;
}
