/*
 * Splits a copied line in place: each delimiter found becomes a NUL, and the token start offsets
 * are recorded for GetToken to turn into pointers.
 */
#include "framework/text/hcTokens.h"

hcTokens::hcTokens(const char* delimiters) : delimiters_(delimiters ? delimiters : "") {}

int hcTokens::Tokenize(const char* text, const char* delimiters) {
    count_ = 0;
    if (!text) return 0;
    starts_.clear();
    if (delimiters) delimiters_ = delimiters;
    work_ = text;

    std::size_t position = 0;
    while (static_cast<int>(starts_.size()) < kMaxTokens) {
        starts_.push_back(position);
        std::size_t end = work_.find_first_of(delimiters_, position);
        if (end == std::string::npos) break;
        work_[end] = '\0';
        position = end + 1;
    }
    count_ = static_cast<int>(starts_.size());
    // For "a,b," the starts are 0, 2 and 4; the last one sits at the string's end, so two tokens
    // are counted.
    if (count_ > 0 && work_[starts_.back()] == '\0') --count_;  // the trailing empty token
    return count_;
}

const char* hcTokens::GetToken(int index) const {
    if (index < 0 || index >= static_cast<int>(starts_.size())) return "";
    return work_.c_str() + starts_[index];
}
