#pragma once
// The hand-written XML reports of the tests and small helpers around them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/common/temp_dir.h"

namespace report_fixtures {

// One per test-type family; the last is the older form without printtestplan,
// iskr3100g3 and the transition elements.
inline const char* const kReports[] = {"close_noresistors.xml", "open_resistors.xml", "oco_resistors.xml",
                                       "tickwell_co.xml"};

inline std::string DataPath(const std::string& name) { return std::string(HC_REPORT_TEST_DATA) + "/" + name; }
inline std::string SchemaPath() { return std::string(HC_INSTALL_DIR) + "/ostareport.xsd"; }
inline std::string TemplatePath() { return std::string(HC_INSTALL_DIR) + "/ostareport.mrt"; }

inline std::string LoadReport(const std::string& name) {
    const std::string text = testsupport::ReadFile(DataPath(name));
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

// The text with the one occurrence of `from` replaced; a fixture that does
// not hold `from` exactly once is a fault of the test.
inline std::string ReplaceOnce(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "not in the fixture: " << from;
    if (at == std::string::npos) return text;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << "more than once in the fixture: " << from;
    std::string result = text;
    result.replace(at, from.size(), to);
    return result;
}

inline void Put32(std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP file of the given pixels (0xRRGGBB, top row first) with a 40-byte
// info header, stored bottom-up unless topDown; 24 or 32 bits a pixel.
inline std::vector<std::uint8_t> MakeBmp(int width, int height, int bits, const std::vector<std::uint32_t>& rgb,
                                         bool topDown = false) {
    const int stride = (width * bits + 31) / 32 * 4;
    std::vector<std::uint8_t> f(54 + static_cast<std::size_t>(stride * height), 0);
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 2, static_cast<std::uint32_t>(f.size()));
    Put32(f, 10, 54);
    Put32(f, 14, 40);
    Put32(f, 18, static_cast<std::uint32_t>(width));
    Put32(f, 22, static_cast<std::uint32_t>(topDown ? -height : height));
    f[26] = 1;
    f[28] = static_cast<std::uint8_t>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = rgb[static_cast<std::size_t>(y * width + x)];
            const int row = topDown ? y : height - 1 - y;
            std::uint8_t* d = &f[54 + static_cast<std::size_t>(row * stride + x * bits / 8)];
            d[0] = p & 0xFF;
            d[1] = (p >> 8) & 0xFF;
            d[2] = (p >> 16) & 0xFF;
        }
    return f;
}

// Writes a small graph-page-like picture (a frame and a diagonal) as a BMP.
inline std::string WritePageBmp(const testsupport::TempDir& dir, const std::string& name) {
    const int w = 88, h = 68;
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(w * h), 0xFFFFFF);
    for (int x = 0; x < w; ++x) rgb[static_cast<std::size_t>(x)] = rgb[static_cast<std::size_t>((h - 1) * w + x)] = 0x1F3A5F;
    for (int y = 0; y < h; ++y) rgb[static_cast<std::size_t>(y * w + y * w / h)] = 0xCC0000;
    const std::vector<std::uint8_t> bytes = MakeBmp(w, h, 24, rgb);
    return dir.WriteFile(name, std::string(bytes.begin(), bytes.end()));
}

}  // namespace report_fixtures
