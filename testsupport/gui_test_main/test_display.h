#pragma once
// An X display of the test program's own, started before the toolkit
// connects and ended after the run. Each GUI test program that CTest starts
// has one, so GUI tests run beside one another without sharing a screen,
// the keyboard focus, the pointer or the clipboard. Tests of what a window
// manager decides (which new window is made active and takes the keys) get
// one with a window manager (openbox) on it.

#include <sys/types.h>

namespace testsupport {

class TestDisplay {
public:
    TestDisplay() = default;
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    // Starts an X server on a free display and points DISPLAY at it, and
    // the window manager when asked; true once the server listens and the
    // manager has taken the screen.
    bool Start(bool withWindowManager);

private:
    pid_t server_ = -1;
    pid_t manager_ = -1;
};

}  // namespace testsupport
