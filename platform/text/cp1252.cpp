/*
 * Converts between Windows-1252 bytes and UTF-8, and cuts or repairs UTF-8 text. DecodeUtf8 is the
 * strict decoder that the checking and converting functions step through text with. It moves pos
 * only on success, so each caller decides how to skip a bad byte. AppendUtf8 encodes the other
 * way, fed by Cp1252ToCodePoint. ToXmlSafeUtf8 and NameForDisplay first repair the text with
 * ToValidUtf8 and then filter the valid result.
 */
#include "platform/text/cp1252.h"

namespace platform {
namespace {

// Code points of the bytes 0x80-0x9F; the rest of the page equals Latin-1.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Decodes one UTF-8 sequence at text[pos]; returns false on a malformed one.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    int extra;
    char32_t value;
    // Lead byte classes: 0xxxxxxx is one byte, while 110xxxxx, 1110xxxx and 11110xxx start two,
    // three and four bytes; a continuation byte or 0xF8 and above cannot lead.
    if (lead < 0x80) {
        codePoint = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return false;
    }
    // pos + extra is the index of the last byte the sequence needs, so it must lie inside the
    // text.
    if (pos + extra >= text.size()) return false;  // sequence cut short
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return false;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms are rejected by the smallest value each length may carry: C0 80 decodes to 0,
    // below 0x80, and fails. Surrogates and values above 0x10FFFF fail too.
    static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    codePoint = value;
    pos += extra + 1;
    return true;
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Example: U+00E9 takes the two-byte branch, where 0xC0 | (0xE9 >> 6) gives 0xC3 and 0x80 |
    // (0xE9 & 0x3F) gives 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

// Counts every byte that is not 10xxxxxx, so a stray invalid byte counts as one character.
std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string Utf8Left(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // end stops at the lead byte of character count + 1, so everything before it is kept,
        // continuation bytes included; a shorter text is returned whole.
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return std::string(text.substr(0, end));
}

std::string Utf8LeftBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t end = maxBytes;
    // When the first byte left out continues a character, step back to that
    // character's lead byte and cut before it if the character runs past end.
    std::size_t lead = end;
    while (lead > 0 && end - lead < 3 && (byteAt(lead) & 0xC0) == 0x80) --lead;
    // Example: bytes 61 C3 A9 with maxBytes 2. Byte 2 continues, so lead steps back to 1; C3 needs
    // 2 bytes but only 1 fits, so the cut falls at 1 and gives "a".
    if (lead < end) {
        const unsigned char first = byteAt(lead);
        const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (length > end - lead) end = lead;
    }
    return std::string(text.substr(0, end));
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp;
        // pos stays put on failure, so each bad byte becomes one '?' and the next byte is tried
        // afresh.
        if (!DecodeUtf8(text, pos, cp)) {
            out += '?';
            ++pos;
            continue;
        }
        // ASCII and 0xA0–0xFF are their own bytes. Code points from 0x80 to 0x9F and anything
        // higher go out only as the byte whose table entry equals them, else as '?'.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHighControls[i] == cp) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t cp;
    while (pos < text.size()) {
        if (!DecodeUtf8(text, pos, cp)) return false;
    }
    return true;
}

std::string ToValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t pos = 0;
    char32_t cp;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (DecodeUtf8(text, pos, cp)) {
            out.append(text.substr(start, pos - start));
        } else {
            // Example: "a" followed by a lone 0xE9 gives 'a' and then C3 A9, because 0xE9 lacks
            // its continuation bytes and maps to its own code point.
            AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(text[start])));
            pos = start + 1;
        }
    }
    return out;
}

std::string ToXmlSafeUtf8(std::string_view text) {
    const std::string valid = ToValidUtf8(text);
    std::string out;
    out.reserve(valid.size());
    std::size_t pos = 0;
    char32_t cp;
    while (pos < valid.size()) {
        const std::size_t start = pos;
        DecodeUtf8(valid, pos, cp);  // valid throughout
        // Code points below 0x20 other than tab, LF and CR are dropped; DEL and the C1 controls
        // stay.
        if (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') continue;
        if (cp == 0xFFFE || cp == 0xFFFF) {
            AppendUtf8(out, 0xFFFD);
            continue;
        }
        out.append(valid, start, pos - start);
    }
    return out;
}

std::string NameForDisplay(std::string_view name) {
    const std::string valid = ToValidUtf8(name);
    std::string out;
    out.reserve(valid.size());
    for (char c : valid) {
        const auto byte = static_cast<unsigned char>(c);
        // Testing single bytes works because in valid UTF-8 every byte below 0x20 is a whole ASCII
        // character; TAB 0x09 becomes U+2409.
        if (byte < 0x20) {
            AppendUtf8(out, 0x2400 + byte);
        } else if (byte == 0x7F) {
            AppendUtf8(out, 0x2421);
        } else {
            out += c;
        }
    }
    return out;
}

// The whole text is judged at once: one invalid byte converts every byte as Windows-1252, valid
// multibyte sequences included, unlike ToValidUtf8.
std::string ToDisplayText(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
}

}  // namespace platform
