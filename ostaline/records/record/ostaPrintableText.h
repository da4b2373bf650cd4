#pragma once
// The check both programs make on the texts of a plan file before they trust it.

#include <algorithm>
#include <string_view>

// True when every character is printable in the C character classes
// (0x20-0x7E); an empty text is printable.
inline bool IsPrintableText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}
