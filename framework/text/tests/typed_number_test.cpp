/*
 * Checks TypedWholeNumber against a table of typed texts with the range -3 to 100. A value comes
 * back only when leading blanks, at most one sign and then digits give a number inside the range,
 * whatever follows the digits. Anything else gives no value, including numbers that would overflow
 * or wrap.
 */
#include "framework/text/hcTypedNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

TEST(TypedWholeNumber, TakesANumberOnlyWithinTheRange) {
    const struct {
        const char* text;
        std::optional<long> expected;
    } cases[] = {
        {"10", 10},
        {"  +7 ms", 7},  // blanks and a sign before, anything after the digits
        {"-3", -3},
        {"0", 0},
        {"100", 100},
        {"101", std::nullopt},
        {"-4", std::nullopt},
        {"4294967306", std::nullopt},  // 2^32 + 10: refused, never wrapped onto 10
        {"-4294967286", std::nullopt},
        {"99999999999999999999999", std::nullopt},  // past long's range
        {"-99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"+-0", std::nullopt},
        {"-+0", std::nullopt},
        {" x5", std::nullopt},
    };
    // The text is streamed after each check, so a failing case names its own input.
    for (const auto& c : cases) EXPECT_EQ(TypedWholeNumber(c.text, -3, 100), c.expected) << '"' << c.text << '"';
    // With the full long range as bounds, the lowest long must still come back, although its
    // magnitude has no positive long.
    EXPECT_EQ(TypedWholeNumber("-9223372036854775808", LONG_MIN, LONG_MAX), LONG_MIN);
}

}  // namespace
