/*
 * Checks the tokenizer's splitting rules, empty and trailing tokens, indexes outside the split,
 * stored delimiters and the token limit.
 */
#include "framework/text/hcTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies each token into a string, because GetToken points into the tokenizer's buffer, which ends
// with this function.
std::vector<std::string> Split(const char* text, const char* delimiters) {
    hcTokens tokens;
    int count = tokens.Tokenize(text, delimiters);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(tokens.GetToken(i));
    return out;
}

using Tokens = std::vector<std::string>;

TEST(Tokens, SplitsAtEveryDelimiter) {
    const struct {
        const char* text;
        const char* delimiters;
        Tokens expected;
    } cases[] = {
        {"a,b", ",", {"a", "b"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"a,b,", ",", {"a", "b"}},       // one trailing empty token is dropped
        {"a,,", ",", {"a", ""}},         // only one
        {"", ",", {}},
        {"x\ty,z", "\t,", {"x", "y", "z"}},
        {"C:\\a\\b\\", "\\", {"C:", "a", "b"}},
        {"a,b", "", {"a,b"}},            // no delimiters: one token
    };
    // For "a,," the starts are 0, 2 and 3; only the last one, at the end, is dropped, which leaves
    // "a" and the empty token between the commas.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Split(c.text, c.delimiters), c.expected);
    }
}

TEST(Tokens, IndexesOutsideTheSplitGiveEmptyText) {
    hcTokens tokens(",");
    ASSERT_EQ(tokens.Tokenize("a,b"), 2);
    EXPECT_STREQ(tokens.GetToken(2), "");
    EXPECT_STREQ(tokens.GetToken(-1), "");
    EXPECT_EQ(tokens.Tokenize(nullptr), 0);
}

TEST(Tokens, LaterSplitsReuseTheStoredDelimiters) {
    hcTokens tokens;
    EXPECT_EQ(tokens.Tokenize("a;b", ";"), 2);
    EXPECT_EQ(tokens.Tokenize("c;d;e"), 3);
    EXPECT_STREQ(tokens.GetToken(2), "e");
}

// The split stops at kMaxTokens starts before it reaches the text's end, yet the comma after the
// last kept token is still overwritten, so that token reads as its number alone.
TEST(Tokens, StopsAtTheTokenLimit) {
    std::string text;
    for (int i = 0; i < hcTokens::kMaxTokens + 5; ++i) text += std::to_string(i) + ",";
    hcTokens tokens(",");
    EXPECT_EQ(tokens.Tokenize(text.c_str()), hcTokens::kMaxTokens);
    EXPECT_EQ(std::string(tokens.GetToken(hcTokens::kMaxTokens - 1)),
              std::to_string(hcTokens::kMaxTokens - 1));
}

}  // namespace
