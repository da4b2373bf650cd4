/*
 * Copies text between fixed-width character fields and strings, and picks single fields out of
 * tab-separated lines. Each function works only on its arguments and shares no state.
 */
#include "tickwell/records/helpers/twStrings.h"

#include <algorithm>
#include <cstring>

char* CopyField(char* dest, const char* src, std::size_t n) {
    if (n == 0) return dest;
    const std::size_t length = strnlen(src, n);
    std::memcpy(dest, src, length);
    std::memset(dest + length, 0, n - length);
    // When src has n or more characters, this overwrites the last one copied. For example, with n
    // = 4 and src "ABCDE", strnlen gives 4, "ABCD" is copied, and dest ends up as "ABC".
    dest[n - 1] = '\0';
    return dest;
}

void SetTextFromField(const char* field, std::size_t n, std::string& text) {
    text.assign(field, strnlen(field, std::min<std::size_t>(n, 131)));
}

std::string GetTabField(std::string_view line, int n) {
    line = line.substr(0, std::min<std::size_t>(line.size(), 519));
    // find returns npos when there is no NUL, so min leaves the line at its full length.
    line = line.substr(0, std::min(line.size(), line.find('\0')));
    for (int field = 0; field < n; ++field) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return {};
        line.remove_prefix(tab + 1);
    }
    return std::string(line.substr(0, line.find('\t')));
}
