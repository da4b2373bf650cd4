#pragma once
// The refusal of a command that would write over a file open in a window:
// the window would go on showing, and at its next save write back, what the
// command replaced. The question whether a file is open is the caller's (the
// program's answer is IsFileOpenInWindow), so the commands run without a
// display in tests.

#include <functional>
#include <string>

// Whether the file at path is open in a window.
using FileOpenCheck = std::function<bool(const std::string& path)>;

// When isOpen (if given) says the file at path is open: tells the user so,
// naming the file, in a box captioned caption, and returns true.
bool RefuseFileOpenInWindow(const FileOpenCheck& isOpen, const std::string& caption, const std::string& path);
