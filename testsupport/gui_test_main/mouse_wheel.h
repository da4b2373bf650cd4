#pragma once
// For GUI tests: the mouse wheel turned over a window as a mouse turns it:
// the pointer moved there, and the wheel's event handed to the toolkit's
// window under the pointer, so the toolkit's own handling of the wheel runs.

class wxWindow;

namespace testsupport {

// Moves the pointer to the middle of the window and turns the wheel one
// notch (away from the user when up). False when no pointer or window under
// it is found. The caller waits for what the wheel does.
bool TurnWheelOver(wxWindow& window, bool up);

}  // namespace testsupport
