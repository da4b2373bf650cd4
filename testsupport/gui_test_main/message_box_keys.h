#pragma once
// For GUI tests: answering the toolkit's own message box from the keyboard.

#include <functional>
#include <string>

namespace testsupport {

// Runs show(), which shows a message box modally; once the box stands on the
// screen and has the keyboard, presses the Enter key on it. A box the key has
// not closed within the time limit is cancelled, so nothing waits for ever.
// What went wrong; empty when the key closed the box.
std::string PressEnterOnMessageBox(const std::function<void()>& show);

}  // namespace testsupport
