// PNG pictures (report logos): a picture read is whole and within the size
// the decoders allow.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/image/cairo_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::image;
    const auto image = DecodePng({data, size});
    if (!image) return 0;
    if (image->empty() || image->pixels.size() != static_cast<std::size_t>(image->width) * image->height ||
        static_cast<std::int64_t>(image->pixels.size()) > kMaxPixels)
        fuzz::Fail("decoded PNG and its size differ");
    return 0;
}
