#pragma once
// Bytes as hexadecimal text, the form in which the timer sends frames and
// plans and receives operation blocks.

#include <cstddef>
#include <cstdint>

// Converts length / 2 pairs of characters (an odd last character is
// ignored), each read as "%x" reads it: leading blanks skipped, then up to the
// pair's end in hexadecimal digits. A pair without a digit gives 0.
void HexToBytes(const char* hex, std::uint8_t* out, std::size_t length);

// Writes each byte as two upper-case hexadecimal characters; 2 x count
// characters, no terminating zero.
void BytesToHex(const std::uint8_t* bytes, std::size_t count, char* out);
