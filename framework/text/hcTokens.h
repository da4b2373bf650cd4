#pragma once
// Splits one line of text at a set of delimiter characters into numbered
// tokens. Every delimiter ends a token, so two in a row give an empty token;
// there is no quoting. One trailing empty token is dropped. At most
// kMaxTokens tokens come from one split.

#include <string>
#include <vector>

class hcTokens {
public:
    static constexpr int kMaxTokens = 102400;

    explicit hcTokens(const char* delimiters = nullptr);
    virtual ~hcTokens() = default;

    // Splits text; given delimiters replace the stored set for this and later
    // splits. A null text returns 0 and leaves the last split as it was.
    int Tokenize(const char* text, const char* delimiters = nullptr);
    // The token at index; "" when the index lies outside the last split.
    const char* GetToken(int index) const;
    int GetCount() const { return count_; }

private:
    std::vector<std::size_t> starts_;  // offsets of the tokens in work_
    int count_ = 0;
    std::string delimiters_;
    std::string work_;  // the text split, each ending delimiter overwritten by NUL
};
