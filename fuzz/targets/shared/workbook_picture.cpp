// Pictures the workbook takes (report logos and page pictures), checked as
// the workbook writer will read them: a PNG taken is walked as the writer
// walks it, stepping over each chunk by its length plus 4 in 32-bit
// arithmetic (a length past the end wraps, or lands beyond the file and ends
// the walk), reading 8 bytes of each IHDR and 9 of each pHYs. Checks: the
// writer meets one header, whose size is the one the checker measured, and
// takes the resolution the checker took; every picture taken has a size
// within the bounds the checker allows and a resolution.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "platform/xlsx/picture_file.h"

namespace {

using platform::xlsx::PictureBytes;

// What the writer reads of a PNG.
struct WriterView {
    int headers = 0;
    std::uint32_t width = 0, height = 0;
    double dpiX = 96.0, dpiY = 96.0;
};

// The writer's walk: a position in a file, reads that end the walk when the
// bytes run out, and seeks that may pass the end.
class WriterWalk {
public:
    explicit WriterWalk(const PictureBytes& bytes) : bytes_(bytes) {}

    bool Read32(std::uint32_t& value) {
        if (at_ > bytes_.size() || bytes_.size() - at_ < 4) return false;
        value = static_cast<std::uint32_t>(bytes_[at_]) << 24 | bytes_[at_ + 1] << 16 | bytes_[at_ + 2] << 8 |
                bytes_[at_ + 3];
        at_ += 4;
        return true;
    }
    bool Read8(std::uint8_t& value) {
        if (at_ >= bytes_.size()) return false;
        value = bytes_[at_++];
        return true;
    }
    void Skip(std::uint32_t count) { at_ += count; }

private:
    const PictureBytes& bytes_;
    std::uint64_t at_ = 8;  // past the signature
};

WriterView WriterReads(const PictureBytes& bytes) {
    WriterView view;
    double dpiX = 96.0, dpiY = 96.0;
    WriterWalk walk(bytes);
    for (;;) {
        std::uint32_t length = 0, type = 0;
        if (!walk.Read32(length) || !walk.Read32(type)) break;
        std::uint32_t skip = length + 4;  // wraps as the writer's does
        if (type == 0x49484452) {          // IHDR
            if (!walk.Read32(view.width) || !walk.Read32(view.height)) break;
            ++view.headers;
            skip -= 8;
        }
        if (type == 0x70485973) {  // pHYs
            std::uint32_t x = 0, y = 0;
            std::uint8_t unit = 0;
            if (!walk.Read32(x) || !walk.Read32(y) || !walk.Read8(unit)) break;
            if (unit == 1) {
                dpiX = x * 0.0254;
                dpiY = y * 0.0254;
            }
            skip -= 9;
        }
        if (type == 0x49454E44) break;  // IEND
        walk.Skip(skip);
    }
    view.dpiX = dpiX != 0.0 ? dpiX : 96.0;
    view.dpiY = dpiY != 0.0 ? dpiY : 96.0;
    return view;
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
    if (image->format != PictureFormat::Png) return 0;
    const WriterView writer = WriterReads(image->bytes);
    if (writer.headers != 1) fuzz::Fail("a PNG taken has another header the writer would read");
    if (writer.width != static_cast<std::uint32_t>(image->widthPx) ||
        writer.height != static_cast<std::uint32_t>(image->heightPx))
        fuzz::Fail("the writer reads another size of a PNG taken");
    if (writer.dpiX != image->dpiX || writer.dpiY != image->dpiY)
        fuzz::Fail("the writer reads another resolution of a PNG taken");
    return 0;
}
