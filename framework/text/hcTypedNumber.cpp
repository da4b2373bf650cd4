#include "framework/text/hcTypedNumber.h"

#include <cctype>
#include <charconv>

std::optional<long> TypedWholeNumber(std::string_view text, long low, long high) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    // One sign: from_chars reads a '-' but not a '+'.
    const bool plus = at < text.size() && text[at] == '+';
    if (plus) ++at;
    const std::size_t digits = !plus && at < text.size() && text[at] == '-' ? at + 1 : at;
    if (digits >= text.size() || !std::isdigit(static_cast<unsigned char>(text[digits]))) return std::nullopt;
    long value = 0;
    // A number past long's range is past the field's range too.
    if (std::from_chars(text.data() + at, text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}
