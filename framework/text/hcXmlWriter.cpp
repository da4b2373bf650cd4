#include "framework/text/hcXmlWriter.h"


#include "platform/text/cp1252.h"

namespace {

bool IsKeptByte(unsigned char c) {
    if (c >= 0x80) return true;
    return (c >= 0x20 && c <= 0x7E) || c == '\n' || c == '\r';
}

}  // namespace

namespace {

// & < > ' and " as entities, control bytes but LF and CR dropped; the bytes
// from 0x80 up kept as they are.
std::string EscapeXmlBytes(const std::string& source) {
    std::string escaped;
    escaped.reserve(source.size() + 16);
    for (char c : source) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '\'': escaped += "&apos;"; break;
            case '"': escaped += "&quot;"; break;
            default:
                if (IsKeptByte(static_cast<unsigned char>(c))) escaped += c;
        }
    }
    return escaped;
}

}  // namespace

// A file name is bytes and need not be UTF-8: a stray byte is written as its
// character, so the report stays UTF-8 throughout, and a character XML does
// not allow is not written.
std::string EscapeXmlUtf8(const std::string& source) { return EscapeXmlBytes(platform::ToXmlSafeUtf8(source)); }

bool ReadsBackFromXmlAsWritten(const std::string& source) {
    return source.find_first_of("\t\r") == std::string::npos && platform::ToXmlSafeUtf8(source) == source;
}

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
