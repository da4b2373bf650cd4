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

}  // namespace
}  // namespace platform
