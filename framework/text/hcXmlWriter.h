#pragma once
// The indenting XML text writer of the reports. It writes elements only (no
// declaration, no attributes), one per line ended by CR LF, indented with one
// TAB per nesting level, into a string the caller owns.

#include <string>

// Makes an 8-bit (Windows-1252) text safe as element content: keeps letters,
// figures, printable punctuation, space, LF, CR and every byte from 0x80 up,
// drops the other control bytes (TAB and 0x7F among them), replaces & < > '
// and " by their entities, and converts the result to UTF-8.
std::string EscapeXml(const std::string& source);
void EscapeXml(const char* source, std::string& result);
// The same for a name (a path or file name), which is bytes: escaped, not
// converted; a byte that is not part of valid UTF-8 is written as its
// Windows-1252 character, so the result is always UTF-8. TAB, LF and CR are
// written as &#9;, &#10; and &#13;, so they read back as written; the other
// characters XML 1.0 cannot hold become U+FFFD (in the XML only).
std::string EscapeXmlUtf8(const std::string& source);
// Whether a name reads back from the report as it is: valid UTF-8 of
// characters XML 1.0 can hold.
bool ReadsBackFromXmlAsWritten(const std::string& source);

class hcXmlWriter {
public:
    explicit hcXmlWriter(std::string* output) : output_(output) {}

    void OpenTag(const std::string& tag);
    void CloseTag(const std::string& tag);
    void WriteElement(const std::string& tag, const std::string& value);
    // An element whose value is already UTF-8: paths and file names.
    void WriteUtf8Element(const std::string& tag, const std::string& value);
    void WriteElementInt(const std::string& tag, int value);
    int Depth() const { return depth_; }

private:
    void Indent();
    void WriteEscaped(const std::string& tag, const std::string& escaped);

    std::string* output_;
    int depth_ = 0;  // more closes than opens make it negative: no TABs then
};
