#include <gtest/gtest.h>

#include "ostaline/app/shell/OstaWindowSize.h"

namespace {

// The usual size where it fits, the work area's size where that is smaller;
// centred in the work area either way.
TEST(OstaWindowSizeTest, TheFirstWindowFitsTheWorkAreaOfItsScreen) {
    const struct {
        ScreenRect area;
        ScreenRect window;
    } cases[] = {
        {{0, 0, 1600, 1200}, {210, 200, 1180, 800}},
        {{0, 0, 1366, 768}, {93, 0, 1180, 768}},
        {{0, 27, 1366, 741}, {93, 27, 1180, 741}},
        {{1920, 0, 1024, 600}, {1920, 0, 1024, 600}},
    };
    for (const auto& c : cases) {
        const ScreenRect window = FirstWindowRect(c.area);
        EXPECT_EQ(window.x, c.window.x) << c.area.width << "x" << c.area.height;
        EXPECT_EQ(window.y, c.window.y) << c.area.width << "x" << c.area.height;
        EXPECT_EQ(window.width, c.window.width) << c.area.width << "x" << c.area.height;
        EXPECT_EQ(window.height, c.window.height) << c.area.width << "x" << c.area.height;
    }
}

}  // namespace
