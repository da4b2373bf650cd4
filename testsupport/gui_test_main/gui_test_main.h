#pragma once
// For GUI tests: whether a display could be opened. Tests that need one
// skip with this reason when it could not.

namespace testsupport {
bool HasDisplay();
}

#define HC_REQUIRE_DISPLAY()                                                   \
    do {                                                                       \
        if (!::testsupport::HasDisplay()) GTEST_SKIP() << "no display (run under Xvfb)"; \
    } while (0)
