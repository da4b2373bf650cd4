#pragma once
// The warning box with which the framework and the product code report a failure.

// Formats printf-style (at most 1023 characters; a longer text is cut) and
// shows it with the caption "Warning" and an OK button, no icon. Returns when
// the user has closed the box.
void ShowWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
