#pragma once
// Scans of a form's text for values no form may print: the words printf
// makes of a value that is not a finite number ("inf", "-nan", "INF", ...), and numbers with more integer digits than a value printed with
// two decimals holds exactly. One scan for the tests and the fuzz targets.

#include <cctype>
#include <string_view>
#include <vector>

namespace testsupport {

// The words of text that printf makes of a value that is not a finite
// number, each standing as a word of its own, in either case and with
// either sign: "inf", "infinity", "nan".
inline std::vector<std::string_view> NonFiniteWords(std::string_view text) {
    const auto inWord = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == '_';
    };
    std::vector<std::string_view> found;
    for (std::size_t at = 0; at < text.size();) {
        if (!inWord(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && inWord(text[end])) ++end;
        const std::string_view word = text.substr(at, end - at);
        std::string_view bare = word;
        if (bare[0] == '-' || bare[0] == '+') bare.remove_prefix(1);
        const auto is = [bare](std::string_view name) {
            if (bare.size() != name.size()) return false;
            for (std::size_t i = 0; i < name.size(); ++i)
                if (std::tolower(static_cast<unsigned char>(bare[i])) != name[i]) return false;
            return true;
        };
        if (is("inf") || is("infinity") || is("nan")) found.push_back(word);
        at = end;
    }
    return found;
}

// The decimal numbers of text ("123.45") whose integer part has more than
// maxIntegerDigits digits.
inline std::vector<std::string_view> OverlongNumbers(std::string_view text, std::size_t maxIntegerDigits) {
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::vector<std::string_view> found;
    for (std::size_t at = 0; at < text.size();) {
        if (!digit(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && digit(text[end])) ++end;
        const bool decimal = end + 1 < text.size() && text[end] == '.' && digit(text[end + 1]);
        if (decimal && end - at > maxIntegerDigits) found.push_back(text.substr(at, end - at));
        at = end;
    }
    return found;
}

// The runs of more than maxDigits digits in text, whether a decimal point
// follows them or not.
inline std::vector<std::string_view> LongDigitRuns(std::string_view text, std::size_t maxDigits) {
    std::vector<std::string_view> found;
    for (std::size_t at = 0; at < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end - at > maxDigits) found.push_back(text.substr(at, end - at));
        at = end;
    }
    return found;
}

}  // namespace testsupport
