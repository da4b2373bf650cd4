#pragma once
// The hand-written XML reports of the tests and small helpers around them.

#include <gtest/gtest.h>

#include <string>

#include "platform/image/image_file.h"

#include "testsupport/common/temp_dir.h"

namespace report_fixtures {

// One per test-type family; the last is the older form without printtestplan,
// iskr3100g3 and the transition elements.
inline const char* const kReports[] = {"close_noresistors.xml", "open_resistors.xml", "oco_resistors.xml",
                                       "tickwell_co.xml"};

inline std::string DataPath(const std::string& name) {
    return std::string(HC_REPORT_TEST_DATA) + "/" + name;
}
inline std::string SchemaPath() {
    return std::string(HC_INSTALL_DIR) + "/ostareport.xsd";
}
inline std::string TemplatePath() {
    return std::string(HC_INSTALL_DIR) + "/ostareport.mrt";
}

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

// Writes a small graph-page-like picture (a frame and a diagonal) as a BMP.
inline void WritePageBmp(const testsupport::TempDir& dir, const std::string& name) {
    platform::image::Image picture(88, 68);
    for (int x = 0; x < picture.width; ++x) picture.At(x, 0) = picture.At(x, picture.height - 1) = 0x1F3A5F;
    for (int y = 0; y < picture.height; ++y) picture.At(y * picture.width / picture.height, y) = 0xCC0000;
    std::string error;
    EXPECT_TRUE(platform::image::SaveImageFile(picture, dir / name, platform::image::FileFormat::Bmp, &error)) << error;
}

}  // namespace report_fixtures
