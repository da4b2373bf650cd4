#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/image/bmp.h"
#include "platform/image/cairo_image.h"
#include "platform/image/image.h"
#include "platform/image/image_file.h"
#include "testsupport/common/temp_dir.h"

namespace platform::image {
namespace {

// 3 x 2, so every 24-bit row needs padding (9 bytes -> 12).
Image SmallPicture() {
    Image image(3, 2);
    const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
    for (int i = 0; i < 6; ++i) image.pixels[i] = colours[i];
    return image;
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    return std::vector<std::uint8_t>(values.begin(), values.end());
}

void AppendLe(std::vector<std::uint8_t>& out, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}

// A file header and a 40-byte info header, as Windows writes them.
std::vector<std::uint8_t> BmpHeaders(int width, int height, int bits, std::uint32_t pixelOffset,
                                     std::uint32_t paletteEntries = 0) {
    std::vector<std::uint8_t> out = Bytes({'B', 'M'});
    AppendLe(out, 0, 4);
    AppendLe(out, 0, 4);
    AppendLe(out, pixelOffset, 4);
    AppendLe(out, 40, 4);
    AppendLe(out, static_cast<std::uint32_t>(width), 4);
    AppendLe(out, static_cast<std::uint32_t>(height), 4);
    AppendLe(out, 1, 2);
    AppendLe(out, bits, 2);
    AppendLe(out, 0, 4);
    AppendLe(out, 0, 4);
    AppendLe(out, 0, 4);
    AppendLe(out, 0, 4);
    AppendLe(out, paletteEntries, 4);
    AppendLe(out, 0, 4);
    return out;
}

TEST(Bmp, WritesBottomUp24BitRowsPaddedToFourBytes) {
    const auto bytes = EncodeBmp(SmallPicture());
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(bytes[28], 24);                     // bits per pixel
    EXPECT_EQ(bytes[10], 54);                     // pixel offset
    // First stored row is the bottom row: 0x123456 as B, G, R.
    EXPECT_EQ(bytes[54], 0x56);
    EXPECT_EQ(bytes[55], 0x34);
    EXPECT_EQ(bytes[56], 0x12);
    // Second stored row starts after the padding: pure red.
    EXPECT_EQ(bytes[66 + 2], 0xFF);

    const auto decoded = DecodeBmp(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, SmallPicture().pixels);
}

// A picture saved as a BMP file is written a band of rows at a time: the file
// holds the bytes EncodeBmp makes, across several bands, the last one short,
// and with padded rows.
TEST(Bmp, ASavedFileHoldsTheEncodedBytes) {
    Image picture(1021, 50);
    std::uint32_t seed = 11;
    for (std::uint32_t& pixel : picture.pixels) pixel = (seed = seed * 1664525u + 1013904223u) & 0xFFFFFF;
    testsupport::TempDir dir;
    const std::string path = dir / "page.bmp";
    ASSERT_TRUE(SaveImageFile(picture, path, FileFormat::Bmp));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(saved, EncodeBmp(picture));
}

TEST(Bmp, ReadsPalettedAndTopDown32BitFiles) {
    // 8-bit, two palette entries, 2 x 2, bottom-up: bottom row 1 0, top row 0 1.
    auto paletted = BmpHeaders(2, 2, 8, 54 + 8, 2);
    AppendLe(paletted, 0x00112233, 4);  // entry 0: B G R 0 -> 0x112233
    AppendLe(paletted, 0x00AABBCC, 4);
    for (int v : {1, 0, 0, 0, 0, 1, 0, 0}) paletted.push_back(v);
    auto image = DecodeBmp(paletted);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(0, 0), 0x112233u);
    EXPECT_EQ(image->At(1, 0), 0xAABBCCu);
    EXPECT_EQ(image->At(0, 1), 0xAABBCCu);

    // 32-bit with a negative height: rows stored from the top.
    auto topDown = BmpHeaders(1, -2, 32, 54);
    AppendLe(topDown, 0x00FF0000, 4);
    AppendLe(topDown, 0x000000FF, 4);
    image = DecodeBmp(topDown);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(0, 0), 0xFF0000u);
    EXPECT_EQ(image->At(0, 1), 0x0000FFu);
}

TEST(Bmp, RefusesEveryCutAndBadHeaderCleanly) {
    const auto good = EncodeBmp(SmallPicture());
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(DecodeBmp(std::span(good.data(), n), &error)) << "length " << n;
        EXPECT_FALSE(error.empty());
    }
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> badIndex = BmpHeaders(1, 1, 8, 54 + 4, 1);
    AppendLe(badIndex, 0, 4);
    AppendLe(badIndex, 5, 4);  // index 5 with one palette entry
    const Case cases[] = {
        {"huge", BmpHeaders(1 << 20, 1 << 20, 24, 54)},
        {"zero width", BmpHeaders(0, 1, 24, 54)},
        {"16-bit", BmpHeaders(1, 1, 16, 54)},
        {"offset past end", BmpHeaders(1, 1, 24, 1000)},
        {"palette index", badIndex},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeBmp(c.bytes)) << c.what;
}

TEST(Bmp, SurvivesDamagedHeadersAndPixels) {
    // Deterministic damage to a valid 24-bit file and a valid 4-bit paletted
    // one: whatever the bytes say, decoding reads nothing outside them and a
    // picture it returns has all its pixels (the sanitizer build checks reads).
    auto paletted = BmpHeaders(3, 2, 4, 54 + 64, 16);
    for (int i = 0; i < 16; ++i) AppendLe(paletted, 0x00101010u * i, 4);
    for (int i = 0; i < 8; ++i) paletted.push_back(static_cast<std::uint8_t>(0x12 * i));
    std::uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const auto& good : {EncodeBmp(SmallPicture()), paletted}) {
        for (int round = 0; round < 3000; ++round) {
            std::vector<std::uint8_t> bytes = good;
            for (int n = 1 + next() % 4; n > 0; --n) bytes[next() % bytes.size()] = static_cast<std::uint8_t>(next() >> 24);
            if (const auto image = DecodeBmp(bytes)) {
                EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width) * image->height);
            }
        }
    }
}

TEST(Image, RotatesAQuarterTurnClockwise) {
    const Image rotated = Rotate90Clockwise(SmallPicture());
    ASSERT_EQ(rotated.width, 2);
    ASSERT_EQ(rotated.height, 3);
    // The old top row (red, green, blue) is the new right column.
    EXPECT_EQ(rotated.At(1, 0), 0xFF0000u);
    EXPECT_EQ(rotated.At(1, 2), 0x0000FFu);
    // The old bottom-left pixel is the new top-left.
    EXPECT_EQ(rotated.At(0, 0), 0x123456u);

    const Image page = Rotate90Clockwise(Image(1280, 1024));
    EXPECT_EQ(page.width, 1024);
    EXPECT_EQ(page.height, 1280);
}

// A surface copied turned in one pass is the copy turned, also across the
// edges of the tiles the copy works in (sides that are no multiple of them).
TEST(Image, ASurfaceCopiedTurnedIsTheCopyTurned) {
    Image picture(131, 70);
    std::uint32_t seed = 7;
    for (std::uint32_t& pixel : picture.pixels) pixel = (seed = seed * 1664525u + 1013904223u) & 0xFFFFFF;
    cairo_surface_t* surface = ToCairoSurface(picture);
    const Image turned = FromCairoSurfaceTurned(surface);
    EXPECT_EQ(turned.width, 70);
    EXPECT_EQ(turned.height, 131);
    EXPECT_EQ(turned.pixels, Rotate90Clockwise(FromCairoSurface(surface)).pixels);
    cairo_surface_destroy(surface);
}

TEST(Png, RoundTripsAndFlattensTransparencyOnWhite) {
    const auto png = EncodePng(SmallPicture());
    ASSERT_TRUE(png);
    const auto decoded = DecodePng(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, SmallPicture().pixels);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_paint(cr);
    cairo_destroy(cr);
    const auto halfBlack = DecodePng(*EncodePng(surface));
    cairo_surface_destroy(surface);
    ASSERT_TRUE(halfBlack);
    const std::uint32_t grey = halfBlack->At(0, 0);
    EXPECT_NEAR(static_cast<int>(grey & 0xFF), 128, 2);

    for (std::size_t n : {std::size_t{0}, std::size_t{8}, png->size() / 2}) {
        EXPECT_FALSE(DecodePng(std::span(png->data(), n))) << "length " << n;
    }
}

TEST(Png, RefusesSizesBeyondTheLimitWithoutOverflow) {
    const auto png = EncodePng(SmallPicture());
    ASSERT_TRUE(png);
    // Width and height are big-endian at 16 and 20 (the IHDR chunk).
    const struct {
        std::uint32_t width, height;
    } cases[] = {{0xFFFFFFFF, 0xFFFFFFFF}, {0x80000000, 0x80000000}, {1, 0xFFFFFFFF}, {0, 5}, {8193, 8193}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = *png;
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = static_cast<std::uint8_t>(c.width >> (24 - 8 * i));
            bytes[20 + i] = static_cast<std::uint8_t>(c.height >> (24 - 8 * i));
        }
        std::string error;
        EXPECT_FALSE(DecodePng(bytes, &error)) << c.width << " x " << c.height;
        EXPECT_EQ(error, "PNG size out of range") << c.width << " x " << c.height;
    }
}

TEST(ImageFile, SavesAndLoadsByContentAndKeepsTheOldFileOnFailure) {
    testsupport::TempDir dir;
    const std::string bmpPath = dir / "page.png";  // a misleading name: content decides
    ASSERT_TRUE(SaveImageFile(SmallPicture(), bmpPath, FileFormat::Bmp));
    auto loaded = LoadImageFile(bmpPath);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixels, SmallPicture().pixels);

    const std::string pngPath = dir / "page.bmp";
    ASSERT_TRUE(SaveImageFile(SmallPicture(), pngPath, FileFormat::Png));
    loaded = LoadImageFile(pngPath);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixels, SmallPicture().pixels);

    std::string error;
    EXPECT_FALSE(SaveImageFile(SmallPicture(), dir / "missing/x.bmp", FileFormat::Bmp, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(LoadImageFile(dir / "none.bmp"));
    const std::string text = dir.WriteFile("text.bmp", "hello");
    EXPECT_FALSE(LoadImageFile(text));
}

// A writer that writes the file itself replaces the target only when it
// succeeds; a failure or an exception leaves the old file and no temporary one.
TEST(ImageFile, AFileWrittenByItsWriterReplacesTheTargetOnlyOnSuccess) {
    testsupport::TempDir dir;
    const std::string target = dir.WriteFile("report.pdf", "old");
    const auto writeNew = [](std::FILE* file) { return std::fputs("new", file) >= 0; };
    const auto failAfterWriting = [](std::FILE* file) {
        std::fputs("half", file);
        return false;
    };
    const auto throwAfterWriting = [](std::FILE* file) -> bool {
        std::fputs("half", file);
        throw std::runtime_error("writer failed");
    };
    EXPECT_FALSE(WriteFileReplacingWith(target, failAfterWriting));
    EXPECT_THROW(WriteFileReplacingWith(target, throwAfterWriting), std::runtime_error);
    EXPECT_EQ(testsupport::ReadFile(target), "old");
    EXPECT_TRUE(WriteFileReplacingWith(target, writeNew));
    EXPECT_EQ(testsupport::ReadFile(target), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace platform::image

// Pictures of 2 MB and more start on a large page, so that the kernel can back
// them with large pages; smaller ones are ordinary blocks. Either way the
// memory holds what is written.
TEST(LargePages, LargeBlocksStartOnALargePage) {
    for (std::size_t bytes : {std::size_t{100}, platform::image::kLargePageBytes, std::size_t{5} << 20}) {
        SCOPED_TRACE(bytes);
        std::vector<std::uint8_t, platform::image::LargePageAllocator<std::uint8_t>> block(bytes, 0x5A);
        if (bytes >= platform::image::kLargePageBytes) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % platform::image::kLargePageBytes, 0u);
        }
        EXPECT_EQ(block.front(), 0x5A);
        EXPECT_EQ(block.back(), 0x5A);
    }
    platform::image::Image picture(1024, 1280);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(picture.pixels.data()) % platform::image::kLargePageBytes, 0u);
    EXPECT_EQ(picture.At(1023, 1279), 0xFFFFFFu);
}
