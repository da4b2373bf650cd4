/*
 * Tests the XML text helpers and the writer. EscapeXml turns Windows-1252 text into escaped UTF-8
 * and drops control bytes. EscapeXmlUtf8 keeps valid UTF-8, reads stray bytes as Windows-1252 and
 * writes TAB, LF and CR as references. Also covered are PlanTextRefusal, the writer's tab
 * indentation and CR LF line ends, and the fixed-field record reader. One test writes file names
 * through the writer and parses them back with pugixml.
 */
#include "framework/text/hcFixedField.h"
#include "framework/text/hcPlanTextCharacters.h"
#include "framework/text/hcXmlWriter.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstring>

namespace {

TEST(EscapeXml, ReplacesSpecialCharactersAndDropsControls) {
    EXPECT_EQ(EscapeXml("a<b & \"c\" 'd'>"), "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;");
    // TAB, DEL and other control bytes vanish from EscapeXml's output, while CR and LF in the next
    // case pass through unchanged.
    EXPECT_EQ(EscapeXml("tab\there\x7F\x01"), "tabhere");
    EXPECT_EQ(EscapeXml("line\r\nnext"), "line\r\nnext");
    EXPECT_EQ(EscapeXml("&amp;"), "&amp;amp;");  // an entity in the source is text
}

TEST(EscapeXml, ConvertsWindows1252ToUtf8) {
    EXPECT_EQ(EscapeXml("25\xB0" "C \x80"), "25\xC2\xB0" "C \xE2\x82\xAC");
    std::string result = "old";
    // The overload that writes into a string replaces what it held rather than appending to it.
    EscapeXml("x", result);
    EXPECT_EQ(result, "x");
    // Each of the ten thousand bytes above 0x7F becomes two UTF-8 bytes, so the output is twice as
    // long.
    EXPECT_EQ(EscapeXml(std::string(10000, '\xE9')).size(), 20000u);  // no fixed buffer
}

TEST(EscapeXmlUtf8, KeepsUtf8WritesStrayBytesAsTheirCharactersAndOnlyWhatXmlAllows) {
    const struct {
        const char* source;
        const char* escaped;
    } cases[] = {
        {"Pr\xC3\xBC" "fung & <b>.DAT", "Pr\xC3\xBC" "fung &amp; &lt;b&gt;.DAT"},  // UTF-8 stands
        {"Pr\xFC" "fung.DAT", "Pr\xC3\xBC" "fung.DAT"},                               // a Latin-1 byte
        {"\xC3\xBC\xFC\xC3", "\xC3\xBC\xC3\xBC\xC3\x83"},                          // mixed, cut at the end
        {"\x80\x81", "\xE2\x82\xAC\xC2\x81"},
        // TAB, LF and CR as references, which read back as they are.
        {"a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
        // Characters XML 1.0 cannot hold even as references become U+FFFD.
        {"a\xEF\xBF\xBE" "b\xEF\xBF\xBF" "c\x01\x1F" "d", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD" "d"},
    };
    // In the third case the valid pair stays and the lone 0xFC becomes its two-byte form. The
    // final 0xC3, cut off from any continuation, is read as a Windows-1252 character too.
    for (const auto& c : cases) EXPECT_EQ(EscapeXmlUtf8(c.source), c.escaped) << c.source;
}

TEST(EscapeXmlUtf8, ANameHoldingTabLfOrCrReadsBackAsWritten) {
    for (const std::string name : {"a\tb.DAT", "a\rb.DAT", "a\r\nb\n.DAT", "Pr\xC3\xBC" "f\xC5\x81.DAT"}) {
        std::string out;
        hcXmlWriter writer(&out);
        writer.OpenTag("report");
        writer.WriteUtf8Element("filename", name);
        writer.CloseTag("report");
        pugi::xml_document document;
        // A parse failure ends the checks for this name, and the written XML is shown.
        ASSERT_TRUE(document.load_string(out.c_str())) << out;
        EXPECT_EQ(std::string(document.child("report").child_value("filename")), name);
        // The predicate must agree with the real round trip through the parser for each of these
        // names.
        EXPECT_TRUE(ReadsBackFromXmlAsWritten(name));
    }
    // A control byte cannot be stored in XML 1.0, and a lone Latin-1 byte is rewritten as UTF-8,
    // so neither text reads back as written.
    EXPECT_FALSE(ReadsBackFromXmlAsWritten("a\x01" "b"));
    EXPECT_FALSE(ReadsBackFromXmlAsWritten("Lat\xFCn"));
}

TEST(PlanTextRefusal, RefusesTheFirstCharacterWindows1252Lacks) {
    const struct {
        const char* typed;
        const char* refused;  // null: kept
    } cases[] = {
        {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC ?", nullptr},  // ü ß € and a question mark fit
        {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xC5\x81x", "\"\xC5\x81\""},
        {"\xCE\xA9", "\"\xCE\xA9\""},
        {"a\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
    };
    for (const auto& c : cases) {
        const std::string refusal = PlanTextRefusal(c.typed);
        if (!c.refused) {
            EXPECT_EQ(refusal, "") << c.typed;
        } else {
            // A refusal need only quote the offending character somewhere in its message.
            EXPECT_NE(refusal.find(c.refused), std::string::npos) << refusal;
        }
    }
}

TEST(XmlWriter, IndentsOneTabPerLevel) {
    std::string out;
    hcXmlWriter writer(&out);
    writer.OpenTag("report");
    writer.OpenTag("shot");
    writer.WriteElement("name", "A<B");
    writer.WriteElementInt("count", -3);
    writer.CloseTag("shot");
    writer.WriteElement("empty", "");
    writer.CloseTag("report");
    EXPECT_EQ(out,
              "<report>\r\n"
              "\t<shot>\r\n"
              "\t\t<name>A&lt;B</name>\r\n"
              "\t\t<count>-3</count>\r\n"
              "\t</shot>\r\n"
              "\t<empty></empty>\r\n"
              "</report>\r\n");
    EXPECT_EQ(writer.Depth(), 0);
}

TEST(XmlWriter, MoreClosesThanOpensWriteNoTabs) {
    std::string out;
    hcXmlWriter writer(&out);
    writer.CloseTag("a");
    writer.WriteElement("b", "1");
    // A close with no open tag writes no indentation, and the next element starts at the left
    // margin.
    EXPECT_EQ(out, "</a>\r\n<b>1</b>\r\n");
}

TEST(FixedField, ReadsUpToNulWithoutTrailingBlanks) {
    std::uint8_t record[44] = {};
    std::memcpy(record + 2, "ABC   ", 6);
    std::memcpy(record + 22, "12345678901234567890XY", 22);  // fills the field and runs on
    hcFixedFieldReader reader(record, sizeof record);
    std::string field = "old";
    reader.GetFixedField(2, field);
    EXPECT_EQ(field, "ABC");
    reader.GetFixedField(22, field);
    EXPECT_EQ(field, "12345678901234567890");
    // Only two bytes remain after offset 42 in the 44-byte record.
    reader.GetFixedField(42, field);  // runs past the record: cut at its end
    EXPECT_EQ(field, "XY");
    // An offset past the record still replaces the old text, here with an empty one.
    reader.GetFixedField(100, field);
    EXPECT_EQ(field, "");
}

}  // namespace
