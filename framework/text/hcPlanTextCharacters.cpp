/*
 * Finds the first character of a UTF-8 text that a round trip through Windows-1252 changes, and
 * words the refusal that names it.
 */
#include "framework/text/hcPlanTextCharacters.h"

#include "platform/text/cp1252.h"

std::string PlanTextRefusal(std::string_view utf8) {
    const std::string valid = platform::ToValidUtf8(utf8);
    const std::string kept = platform::Cp1252ToUtf8(platform::Utf8ToCp1252(valid));
    // The first character that does not come back from the code page.
    std::size_t at = 0;
    while (at < valid.size() && at < kept.size() && valid[at] == kept[at]) ++at;
    if (at == valid.size()) return {};
    while (at > 0 && (static_cast<unsigned char>(valid[at]) & 0xC0) == 0x80) --at;
    // The comparison can stop inside a multi-byte character, so the loop above steps back to its
    // lead byte and the whole character is quoted.
    const std::string character = platform::Utf8Left(std::string_view(valid).substr(at), 1);
    return "The character \"" + character +
           "\" cannot be kept in a test plan text. Plan texts hold the letters and signs of Western European "
           "languages only.";
}
