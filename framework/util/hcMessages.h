#pragma once
// The warning box with which the framework and the product code report a
// failure, and the formatting of every message box's text.

#include <cstdarg>
#include <cstddef>
#include <string>

// A message's text formatted printf-style into a buffer of bufferSize bytes:
// at most bufferSize - 1 bytes, cut at a whole UTF-8 character. The pieces are
// UTF-8 already (file names by platform::NameForDisplay, record texts by
// platform::Cp1252ToUtf8); a stray byte still left is shown as its
// Windows-1252 character, so the text is valid UTF-8 and nothing is converted
// twice. Both programs' message boxes format through it.
std::string FormatMessageText(std::size_t bufferSize, const char* format, va_list args);

// Formats printf-style (FormatMessageText, at most 1023 bytes) and
// shows it with the caption "Warning" and an OK button, no icon. Returns when
// the user has closed the box.
void ShowWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
