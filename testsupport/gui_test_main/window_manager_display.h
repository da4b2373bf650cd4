#pragma once
// What the tests ask of the window manager on a display of their own (see
// test_display.h).

class wxWindow;

namespace testsupport {

// Asks the window manager to close the top-level window, as a click on the
// close button of its frame does; false when it is not on screen.
bool CloseFromWindowFrame(wxWindow& window);

}  // namespace testsupport
