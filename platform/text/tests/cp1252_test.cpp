#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Cp1252, ConvertsHighBytesToUtf8) {
    // e-acute (Latin-1 range), euro sign and trademark (0x80-0x9F range), ASCII.
    EXPECT_EQ(Cp1252ToUtf8("caf\xE9 \x80 \x99 A"), "caf\xC3\xA9 \xE2\x82\xAC \xE2\x84\xA2 A");
    EXPECT_EQ(Cp1252ToUtf8(std::string("\x81", 1)), "\xC2\x81");  // undefined byte keeps its value
}

TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, UnmappableOrMalformedBecomesQuestionMark) {
    EXPECT_EQ(Utf8ToCp1252("\xE2\x86\x92"), "?");      // arrow: not in the code page
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");            // sequence cut short
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");         // overlong form
}

TEST(Cp1252, DisplayTextKeepsUtf8AndConvertsTheRest) {
    EXPECT_EQ(ToDisplayText("/home/b\xC3\xA9/x.dat"), "/home/b\xC3\xA9/x.dat");
    EXPECT_EQ(ToDisplayText("b\xE9"), "b\xC3\xA9");
}

TEST(Cp1252, NameForDisplayIsValidUtf8WithControlsAsMarks) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Pr\xC3\xBC" "f \xC5\x81 \xE2\x82\xAC", "Pr\xC3\xBC" "f \xC5\x81 \xE2\x82\xAC"},  // UTF-8 stands
        {"Lat\xFCn", "Lat\xC3\xBCn"},                                                    // a stray byte
        {"a\tb\rc\nd", "a\xE2\x90\x89" "b\xE2\x90\x8D" "c\xE2\x90\x8A" "d"},               // visible marks
        {"x\x01\x7F", "x\xE2\x90\x81\xE2\x90\xA1"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameForDisplay(c.name), c.shown) << c.name;
}

TEST(Cp1252, Utf8LengthAndLeftCountCharacters) {
    const std::string text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a ü € 😀 z
    EXPECT_EQ(Utf8Length(text), 5u);
    EXPECT_EQ(Utf8Left(text, 0), "");
    EXPECT_EQ(Utf8Left(text, 2), "a\xC3\xBC");
    EXPECT_EQ(Utf8Left(text, 4), "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8Left(text, 9), text);
}

TEST(Cp1252, Utf8LeftBytesCutsAtAWholeCharacter) {
    const std::string text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a ü € 😀 z: bytes 0, 1-2, 3-5, 6-9, 10
    const std::size_t characterEnds[] = {0, 1, 3, 6, 10, 11};
    for (std::size_t bytes = 0; bytes <= text.size() + 1; ++bytes) {
        std::size_t expected = 0;
        for (std::size_t end : characterEnds) {
            if (end <= bytes) expected = end;
        }
        const std::string cut = Utf8LeftBytes(text, bytes);
        EXPECT_EQ(cut, text.substr(0, expected)) << bytes;
        EXPECT_TRUE(IsValidUtf8(cut)) << bytes;
    }
    // Bytes that are not UTF-8 are cut where the limit falls.
    EXPECT_EQ(Utf8LeftBytes("ab\x80\x80\x80\x80", 4), "ab\x80\x80");
    EXPECT_EQ(Utf8LeftBytes("Lat\xFCn1", 4), "Lat\xFC");
}

}  // namespace
}  // namespace platform
