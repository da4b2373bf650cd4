/*
 * Tests the BMP decoder. It checks that 24- and 32-bit files decode rows top first, whatever their
 * stored row order. It checks that every truncated prefix of a valid file is refused with a
 * message, and that headers with unsupported or out-of-range fields are refused. It also checks
 * that the installed logo reads. Test files are built by the fixture MakeBmp and then patched at
 * byte offsets with Put32 or a single byte write.
 */
#include "tools/hcReportExport/bmp_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/hcReportExport/tests/report_fixtures.h"

namespace {

using report_fixtures::MakeBmp;
using report_fixtures::Put32;

// A 3 by 2 picture: the first three values form the top row.
const std::vector<std::uint32_t> kPixels = {0xFF0000, 0x00FF00, 0x0000FF,   // top row
                                            0x123456, 0xFFFFFF, 0x000000};  // bottom row

TEST(BmpImage, DecodesRowsTopFirstFromBothOrdersAndDepths) {
    for (const auto& [bits, topDown] : {std::pair{24, false}, {24, true}, {32, false}, {32, true}}) {
        report::Bitmap bitmap;
        std::string error;
        ASSERT_TRUE(report::DecodeBmp(MakeBmp(3, 2, bits, kPixels, topDown), bitmap, error)) << bits << " " << error;
        EXPECT_EQ(bitmap.width, 3);
        EXPECT_EQ(bitmap.height, 2);
        std::vector<std::uint32_t> expected;
        // The decoded pixels carry 0xFF in their top byte, so the expected values get it added.
        for (std::uint32_t p : kPixels) expected.push_back(0xFF000000u | p);
        EXPECT_EQ(bitmap.pixels, expected) << bits << (topDown ? " top-down" : " bottom-up");
    }
}

TEST(BmpImage, RefusesEveryTruncation) {
    const std::vector<std::uint8_t> full = MakeBmp(3, 2, 24, kPixels);
    // Every prefix from zero bytes up to one byte short of the whole file must fail and leave a
    // message.
    for (std::size_t length = 0; length < full.size(); ++length) {
        report::Bitmap bitmap;
        std::string error;
        EXPECT_FALSE(report::DecodeBmp(std::span(full.data(), length), bitmap, error)) << length;
        EXPECT_FALSE(error.empty());
    }
}

TEST(BmpImage, RefusesWhatItCannotDraw) {
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    // The offsets are the standard BMP header fields: 10 pixel data offset, 14 info header size,
    // 18 width, 22 height, 28 bits per pixel, 30 compression. 0xFFFFFFFF is -1 read as a signed
    // width.
    const Case cases[] = {
        {"8 bits per pixel", 28, 8},       {"RLE compression", 30, 1},     {"zero width", 18, 0},
        {"negative width", 18, 0xFFFFFFFF}, {"huge height", 22, 1u << 30}, {"pixels beyond the end", 10, 0x10000},
        {"pixels inside the header", 10, 20}, {"tiny info header", 14, 12},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file = MakeBmp(3, 2, 24, kPixels);
        // Bits per pixel is a 16-bit field; writing one byte at 28 leaves the compression field at
        // 30 untouched.
        if (c.at == 28)
            file[28] = static_cast<std::uint8_t>(c.value);
        else
            Put32(file, c.at, c.value);
        report::Bitmap bitmap;
        std::string error;
        EXPECT_FALSE(report::DecodeBmp(file, bitmap, error)) << c.what;
    }
}

TEST(BmpImage, ReadsTheInstalledLogo) {
    report::Bitmap logo;
    std::string error;
    ASSERT_TRUE(report::ReadBmp(HC_INSTALL_DIR "/report_logo.bmp", logo, error)) << error;
    EXPECT_GT(logo.width, logo.height);
    // The pixel vector holds exactly width times height entries.
    EXPECT_EQ(logo.pixels.size(), static_cast<std::size_t>(logo.width * logo.height));
}

}  // namespace
