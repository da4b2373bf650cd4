#pragma once
// The wildcards of file choosers.

#include <string>
#include <string_view>

namespace platform {

// A chooser's wildcard ("Text (*.txt)|*.txt|...", wx form) whose patterns
// match letters in either case: each letter of a pattern becomes a class of
// both cases ("*.txt" gives "*.[tT][xX][tT]"); the descriptions stay as they
// are. A chooser that matches patterns case-sensitively then lists X.TXT too.
std::string CaseBlindWildcard(std::string_view wildcard);

}  // namespace platform
