// Pictures the workbook takes (report logos and page pictures), checked as
// the workbook writer will read them: a picture taken has a header the writer
// finds first and last, and a size within the bounds the checker allows.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "platform/xlsx/picture_file.h"

namespace {

std::uint32_t Be32(const platform::xlsx::PictureBytes& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
}

// The number of PNG header chunks the writer meets walking the chunks to IEND.
int PngHeaderChunks(const platform::xlsx::PictureBytes& bytes) {
    int headers = 0;
    for (std::size_t at = 8; bytes.size() - at >= 8;) {
        if (std::memcmp(&bytes[at + 4], "IHDR", 4) == 0) ++headers;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) break;
        const std::uint64_t next = at + 12ull + Be32(bytes, at);
        if (next > bytes.size()) break;
        at = static_cast<std::size_t>(next);
    }
    return headers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::xlsx;
    const auto image = DecodePicture(PictureBytes(data, data + size), nullptr);
    if (!image) return 0;
    if (image->widthPx <= 0 || image->heightPx <= 0 || image->widthPx > kMaxPictureSide ||
        image->heightPx > kMaxPictureSide)
        fuzz::Fail("a picture taken has a size out of range");
    if (!(image->dpiX > 0 && image->dpiY > 0)) fuzz::Fail("a picture taken has no resolution");
    if (image->format == PictureFormat::Png && PngHeaderChunks(image->bytes) != 1)
        fuzz::Fail("a PNG taken has another header the writer would read");
    return 0;
}
