// Windows bitmaps (report logos, page pictures) as the program reads them,
// through the image-file loader: a picture read is whole, and saved as a
// bitmap and read again it is the same picture.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckImageFile(data, size, platform::image::FileFormat::Bmp);
    return 0;
}
