#include "framework/text/hcXmlWriter.h"


#include "platform/text/cp1252.h"

namespace {

constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

bool IsKeptByte(unsigned char c) {
    if (c >= 0x80) return true;
    return (c >= 0x20 && c <= 0x7E) || c == '\n' || c == '\r';
}

}  // namespace

namespace {

// & < > ' and " as their entities; false for any other character.
bool AppendEntity(std::string& out, char c) {
    switch (c) {
        case '&': out += "&amp;"; return true;
        case '<': out += "&lt;"; return true;
        case '>': out += "&gt;"; return true;
        case '\'': out += "&apos;"; return true;
        case '"': out += "&quot;"; return true;
        default: return false;
    }
}

// & < > ' and " as entities, control bytes but LF and CR dropped; the bytes
// from 0x80 up kept as they are.
std::string EscapeXmlBytes(const std::string& source) {
    std::string escaped;
    escaped.reserve(source.size() + 16);
    for (char c : source) {
        if (!AppendEntity(escaped, c) && IsKeptByte(static_cast<unsigned char>(c))) escaped += c;
    }
    return escaped;
}

}  // namespace

// A file name is bytes and need not be UTF-8: a stray byte is written as its
// character, so the report stays UTF-8 throughout. TAB, LF and CR are written
// as character references, which a reader gives back as they are (a CR
// written raw would read back as LF); every other character XML 1.0 cannot
// hold, even as a reference, becomes U+FFFD.
std::string EscapeXmlUtf8(const std::string& source) {
    const std::string valid = platform::ToValidUtf8(source);
    std::string escaped;
    escaped.reserve(valid.size() + 16);
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        if (AppendEntity(escaped, c)) continue;
        switch (c) {
            case '\t': escaped += "&#9;"; break;
            case '\n': escaped += "&#10;"; break;
            case '\r': escaped += "&#13;"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    escaped += kReplacementCharacter;
                } else if (valid.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < valid.size() &&
                           (valid[i + 2] == '\xBE' || valid[i + 2] == '\xBF')) {
                    escaped += kReplacementCharacter;  // U+FFFE, U+FFFF
                    i += 2;
                } else {
                    escaped += c;
                }
        }
    }
    return escaped;
}

bool ReadsBackFromXmlAsWritten(const std::string& source) { return platform::ToXmlSafeUtf8(source) == source; }

std::string EscapeXml(const std::string& source) { return platform::Cp1252ToUtf8(EscapeXmlBytes(source)); }

void EscapeXml(const char* source, std::string& result) { result = EscapeXml(std::string(source ? source : "")); }

void hcXmlWriter::Indent() {
    if (depth_ > 0) output_->append(static_cast<std::size_t>(depth_), '\t');
}

void hcXmlWriter::OpenTag(const std::string& tag) {
    Indent();
    *output_ += "<" + tag + ">\r\n";
    ++depth_;
}

void hcXmlWriter::CloseTag(const std::string& tag) {
    --depth_;
    Indent();
    *output_ += "</" + tag + ">\r\n";
}

void hcXmlWriter::WriteEscaped(const std::string& tag, const std::string& escaped) {
    Indent();
    *output_ += "<" + tag + ">" + escaped + "</" + tag + ">\r\n";
}

void hcXmlWriter::WriteElement(const std::string& tag, const std::string& value) { WriteEscaped(tag, EscapeXml(value)); }

void hcXmlWriter::WriteUtf8Element(const std::string& tag, const std::string& value) {
    WriteEscaped(tag, EscapeXmlUtf8(value));
}

void hcXmlWriter::WriteElementInt(const std::string& tag, int value) {
    WriteElement(tag, std::to_string(value));
}
