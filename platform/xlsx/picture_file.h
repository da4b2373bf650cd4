#pragma once
// Picture files a worksheet takes (PNG and BMP): the file's bytes, checked
// and measured before they go into a workbook. Only the headers are read; the
// pixels travel into the workbook as they are.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/large_pages.h"

namespace platform::xlsx {

enum class PictureFormat { Png, Bmp };

// A picture file's bytes. Page pictures run to megabytes, which large memory
// pages fill far more cheaply than small ones (large_pages.h).
using PictureBytes = std::vector<std::uint8_t, image::LargePageAllocator<std::uint8_t>>;

struct PictureImage {
    PictureFormat format = PictureFormat::Png;
    PictureBytes bytes;  // the file as stored in the workbook
    int widthPx = 0;
    int heightPx = 0;
    // Resolution the workbook sizes the picture by: a PNG's pHYs chunk when
    // it gives one in pixels per metre, else 96 (BMP always 96).
    double dpiX = 96.0;
    double dpiY = 96.0;
    // The bytes are the file's own, not turned into another row order.
    bool asStored = true;
};

// Largest picture file and side taken; anything bigger is refused.
inline constexpr std::size_t kMaxPictureFileBytes = 256u * 1024u * 1024u;
inline constexpr int kMaxPictureSide = 100000;

// Checks the header of PNG or BMP bytes and measures the picture. A BMP stored
// top-down is turned into the usual bottom-up order (rows reversed, height made
// positive), since the workbook writer reads the height as unsigned. Nullopt
// with the reason when the bytes are not a picture we take.
std::optional<PictureImage> DecodePicture(PictureBytes bytes, std::string* reason);

// Reads a picture file and decodes it as above.
std::optional<PictureImage> ReadPictureFile(const std::string& path, std::string* reason);

}  // namespace platform::xlsx
