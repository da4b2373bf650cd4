#pragma once
// A display of the test's own with a window manager on it (openbox), for the
// tests of what a window manager decides: which new window is made active and
// takes the keys. Started before the toolkit connects, ended after the run;
// the shared test display, which has none, is left alone.

#include <sys/types.h>

class wxWindow;

namespace testsupport {

// Asks the window manager to close the top-level window, as a click on the
// close button of its frame does; false when it is not on screen.
bool CloseFromWindowFrame(wxWindow& window);

class WindowManagerDisplay {
public:
    WindowManagerDisplay() = default;
    ~WindowManagerDisplay();
    WindowManagerDisplay(const WindowManagerDisplay&) = delete;
    WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

    // Starts an X server on a free display, points DISPLAY at it and starts
    // the window manager there; true once the manager has taken the screen.
    bool Start();

private:
    pid_t server_ = -1;
    pid_t manager_ = -1;
};

}  // namespace testsupport
