#pragma once
// A whole number typed into a field, read as the C library reads one:
// leading blanks, a sign, then digits; what follows the digits is ignored.
// The number is taken only within the field's range: a text that starts with
// no digit, or a number outside the range (however long, even past the
// range of long), is refused rather than wrapped onto a number inside it.

#include <optional>
#include <string_view>

std::optional<long> TypedWholeNumber(std::string_view text, long low, long high);
