/*
 * Tests DecodePicture and ReadPictureFile on files built by the fixtures. They cover measured
 * sizes and resolutions, a top-down BMP turned bottom-up, refusal of broken or foreign bytes and
 * of every truncation, and reading from disk. The fixtures return plain byte vectors, and Stored
 * and Plain copy them into and out of the large-page vector the decoder takes, so results compare
 * byte for byte.
 */
#include "platform/xlsx/picture_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/xlsx/testing/picture_fixtures.h"
#include "testsupport/common/temp_dir.h"

namespace {

using platform::xlsx::DecodePicture;
using platform::xlsx::PictureFormat;
using platform::xlsx::ReadPictureFile;
using platform::xlsx::PictureBytes;
using Bytes = std::vector<std::uint8_t>;

PictureBytes Stored(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }
Bytes Plain(const PictureBytes& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(PictureFile, MeasuresBmpAndPng) {
    struct Case {
        const char* name;
        Bytes bytes;
        PictureFormat format;
        int width, height;
        double dpi;
    };
    // 2835 pixels a metre times 0.0254 metres an inch is about 72.01 dpi, and the case expects
    // exactly that product.
    const Case cases[] = {
        {"24-bit BMP", xlsx_testing::MakeBmp(7, 5, 24), PictureFormat::Bmp, 7, 5, 96.0},
        {"32-bit BMP", xlsx_testing::MakeBmp(3, 9, 32), PictureFormat::Bmp, 3, 9, 96.0},
        {"PNG", xlsx_testing::MakePng(12, 4), PictureFormat::Png, 12, 4, 96.0},
        {"PNG at 72 dpi", xlsx_testing::MakePng(12, 4, 2835), PictureFormat::Png, 12, 4, 2835 * 0.0254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        auto image = DecodePicture(Stored(c.bytes), &reason);
        ASSERT_TRUE(image) << reason;
        EXPECT_EQ(image->format, c.format);
        EXPECT_EQ(image->widthPx, c.width);
        EXPECT_EQ(image->heightPx, c.height);
        EXPECT_DOUBLE_EQ(image->dpiX, c.dpi);
        EXPECT_DOUBLE_EQ(image->dpiY, c.dpi);
        // Every picture here other than a top-down BMP comes back byte for byte unchanged.
        EXPECT_EQ(Plain(image->bytes), c.bytes);
    }
}

TEST(PictureFile, TopDownBmpBecomesBottomUp) {
    Bytes topDown = xlsx_testing::MakeBmp(2, 3, 24, true);
    auto image = DecodePicture(Stored(topDown), nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->heightPx, 3);
    // Height now positive, and the rows (first byte = stored row number) reversed.
    Bytes expected = xlsx_testing::MakeBmp(2, 3, 24, false);
    // Rows of 2 pixels at 24 bits take 6 bytes, padded to 8.
    const int stride = 8;
    // Pixel 0's first byte is at the row start and pixel 1's at offset 3; the top-down file stored
    // rows 0, 1, 2 from the top, so once reversed they read 2, 1, 0.
    for (int row = 0; row < 3; ++row) expected[54 + row * stride] = static_cast<std::uint8_t>(2 - row);
    for (int row = 0; row < 3; ++row) expected[54 + row * stride + 3] = static_cast<std::uint8_t>(2 - row);
    EXPECT_EQ(Plain(image->bytes), expected);
}

TEST(PictureFile, RefusesBrokenOrForeignBytes) {
    auto withByte = [](Bytes bytes, std::size_t at, std::uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    Bytes bmp = xlsx_testing::MakeBmp(4, 4);
    Bytes png = xlsx_testing::MakePng(4, 4);
    // A second header chunk, of a huge picture, before the chunk at `at`: the
    // workbook writer would take its size.
    auto withSecondHeader = [&png](std::size_t at) {
        // Bytes 8 to 32 are the whole IHDR chunk (4 length, 4 type, 13 data, 4 checksum); byte 8
        // of it is the top byte of the width.
        Bytes header(png.begin() + 8, png.begin() + 33);
        header[8] = 0x7F;
        Bytes bytes = png;
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), header.begin(), header.end());
        return bytes;
    };
    // A chunk inserted before the closing one: the writer steps over it by
    // its length (plus 4, in 32 bits) and reads on from where that lands.
    auto withChunkBeforeEnd = [&png](Bytes chunk) {
        Bytes bytes = png;
        // The closing IEND chunk is the last 12 bytes.
        bytes.insert(bytes.end() - 12, chunk.begin(), chunk.end());
        return bytes;
    };
    // A pHYs chunk needs 9 data bytes (two 4-byte values and a unit), as MakePng writes it; this
    // one declares 1.
    const Bytes endlessChunk = {0xFF, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't', 0, 0, 0, 0};
    const Bytes shortResolution = {0, 0, 0, 1, 'p', 'H', 'Y', 's', 1, 0, 0, 0, 0};
    // In the 4 x 4 BMP, offset 11 is in the data offset (54 + 0x4000 lies past a 102-byte file),
    // 14 the info header size, 18 the width, 26 the planes, 28 the bits and 30 the compression. In
    // the PNG, 23 is the low byte of the height and 33 the first length byte of the chunk after
    // IHDR.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"BMP of width 0", withByte(bmp, 18, 0)},
        {"BMP of 3 planes", withByte(bmp, 26, 3)},
        {"BMP of 7 bits", withByte(bmp, 28, 7)},
        {"BMP compressed as JPEG", withByte(bmp, 30, 4)},
        {"BMP core header", withByte(bmp, 14, 12)},
        {"BMP data offset past the end", withByte(bmp, 11, 0x40)},
        {"PNG of height 0", withByte(png, 23, 0)},
        {"PNG chunk longer than the file", withByte(png, 33, 0x7F)},
        {"PNG with a second header before its image data", withSecondHeader(33)},
        {"PNG with a second header after its image data", withSecondHeader(png.size() - 12)},
        {"PNG with a chunk of length 0xFFFFFFFF after its image data", withChunkBeforeEnd(endlessChunk)},
        {"PNG with a resolution chunk of one byte", withChunkBeforeEnd(shortResolution)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::string reason;
        EXPECT_FALSE(DecodePicture(Stored(bytes), &reason));
        // Each refusal must come with a reason.
        EXPECT_FALSE(reason.empty());
    }
    // Every file cut short is refused: the BMP loses pixels, the PNG its image
    // data (only the headers are read, so a PNG cut in its closing chunk passes).
    for (const Bytes* whole : {&bmp, &png}) {
        std::size_t checked = whole == &png ? png.size() - 12 : bmp.size();
        for (std::size_t length = 0; length < checked; ++length) {
            Bytes cut(whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(DecodePicture(Stored(cut), nullptr)) << "length " << length;
        }
    }
}

TEST(PictureFile, ReadsFilesAndRefusesWhatIsNoPicture) {
    testsupport::TempDir dir;
    Bytes png = xlsx_testing::MakePng(5, 6);
    std::string path = dir.WriteFile("p.png", std::string(png.begin(), png.end()));
    auto image = ReadPictureFile(path, nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(Plain(image->bytes), png);

    std::string reason;
    EXPECT_FALSE(ReadPictureFile(dir / "missing.png", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(ReadPictureFile(dir.path(), nullptr));
    EXPECT_FALSE(ReadPictureFile(dir.WriteFile("text.bmp", "not a picture"), nullptr));
}

}  // namespace
