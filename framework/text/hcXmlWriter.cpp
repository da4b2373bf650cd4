#include "framework/text/hcXmlWriter.h"


#include "platform/text/cp1252.h"

namespace {

bool IsKeptByte(unsigned char c) {
    if (c >= 0x80) return true;
    return (c >= 0x20 && c <= 0x7E) || c == '\n' || c == '\r';
}

}  // namespace

std::string EscapeXmlUtf8(const std::string& source) {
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

std::string EscapeXml(const std::string& source) { return platform::Cp1252ToUtf8(EscapeXmlUtf8(source)); }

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
