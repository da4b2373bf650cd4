#pragma once
// Windows-1252, the 8-bit code page of every text in records and files, and
// its conversion to and from UTF-8 at the UI, XML and spreadsheet boundaries.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of a Windows-1252 byte. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of
// the same value, as the Windows conversion does, so every byte round-trips.
char32_t Cp1252ToCodePoint(unsigned char byte);

std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 back to Windows-1252; a character the code page lacks, or a byte that
// is not valid UTF-8, becomes '?'.
std::string Utf8ToCp1252(std::string_view text);

bool IsValidUtf8(std::string_view text);

// Text for the display: valid UTF-8 (paths, program texts) stands as it is;
// anything else is taken as Windows-1252 and converted.
std::string ToDisplayText(std::string_view text);

// Valid UTF-8: each sequence of the text that is valid UTF-8 stands as it is,
// each other byte becomes its Windows-1252 character (its Latin-1 one from
// 0xA0). For names that are bytes, such as file names, in reports and lists.
std::string ToValidUtf8(std::string_view text);

// ToValidUtf8, holding only characters XML allows: control characters but
// tab, LF and CR are dropped, U+FFFE and U+FFFF become U+FFFD. For every text
// from a file or a user that goes into an XML report or a workbook, or is
// drawn with cairo, which refuses U+FFFE and U+FFFF.
std::string ToXmlSafeUtf8(std::string_view text);

// A file or folder name as a reader sees it, the one conversion of a name
// wherever it is shown or written into a text: ToValidUtf8 (stray bytes as
// their Windows-1252 characters), each control character as its visible mark
// from Unicode's control pictures (TAB as U+2409, CR as U+240D, DEL as
// U+2421), so that a name never splits a line, a row or a tab-separated
// column. The name on disk keeps its bytes.
std::string NameForDisplay(std::string_view name);

// The characters of a UTF-8 text (its bytes but continuation bytes).
std::size_t Utf8Length(std::string_view text);

// The first count characters of a UTF-8 text (never cut inside a character).
std::string Utf8Left(std::string_view text, std::size_t count);

// The longest start of a text that is at most maxBytes bytes and ends at a
// whole UTF-8 character, for a text cut to a buffer's size.
std::string Utf8LeftBytes(std::string_view text, std::size_t maxBytes);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform
