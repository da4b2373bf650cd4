/*
 * Makes chooser patterns match letters in either case by turning each letter into a two-case
 * bracket class, leaving descriptions as they are.
 */
#include "platform/uiservices/chooser_wildcard.h"

#include <cctype>

namespace platform {

std::string CaseBlindWildcard(std::string_view wildcard) {
    std::string out;
    bool pattern = false;  // the parts alternate: description, pattern, ...
    for (char c : wildcard) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Each bar flips between parts, so in "Text|*.txt" only "*.txt" is rewritten.
        if (c == '|') {
            pattern = !pattern;
            out += c;
        } else if (pattern && std::isalpha(u)) {
            out += '[';
            out += static_cast<char>(std::tolower(u));
            out += static_cast<char>(std::toupper(u));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace platform
