/*
 * Converts between bytes and hexadecimal text, two characters per byte, reading each pair as "%x"
 * would within the pair and writing upper-case digits.
 */
#include "tickwell/records/helpers/twHex.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The blanks of isspace in the C locale: space and tab through carriage return.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

void HexToBytes(const char* hex, std::uint8_t* out, std::size_t length) {
    for (std::size_t i = 0; i < length / 2; ++i) {
        const char* pair = hex + 2 * i;
        int at = 0;
        while (at < 2 && IsBlank(pair[at])) ++at;
        unsigned value = 0;
        // Digits are read until a non-digit or the pair's end, so "1g" gives 1; at most two digits
        // keep the value within 0xFF.
        for (int digit; at < 2 && (digit = HexDigit(pair[at])) >= 0; ++at) value = value * 16 + digit;
        out[i] = static_cast<std::uint8_t>(value);
    }
}

void BytesToHex(const std::uint8_t* bytes, std::size_t count, char* out) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < count; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
}
