// Windows bitmaps (report logos, page pictures): a picture read is whole, and
// written again and read back it is the same picture.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/image/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::image;
    const auto image = DecodeBmp({data, size});
    if (!image) return 0;
    if (image->empty() || image->pixels.size() != static_cast<std::size_t>(image->width) * image->height)
        fuzz::Fail("decoded bitmap and its size differ");
    const auto again = DecodeBmp(EncodeBmp(*image));
    if (!again || again->width != image->width || again->height != image->height || again->pixels != image->pixels)
        fuzz::Fail("bitmap written and read back differs");
    return 0;
}
