#pragma once
// A device's answers taken from a fuzz input, one part for each thing the
// computer writes: the input split at kAnswerSeparator, the first part
// answering the first write, the second the second, and so on; writes after
// the last part get no answer. So a purge between two commands cannot drop
// the answer to the later one, as one block queued at the start would be.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

inline constexpr std::string_view kAnswerSeparator = "#NEXT#";

class AnswerChunks {
public:
    AnswerChunks(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size), more_(size > 0) {}

    // The answer to the next write; empty once the parts are used up.
    std::string_view Next() {
        if (!more_) return {};
        const std::size_t end = rest_.find(kAnswerSeparator);
        const std::string_view part = rest_.substr(0, end);
        more_ = end != std::string_view::npos;
        rest_ = more_ ? rest_.substr(end + kAnswerSeparator.size()) : std::string_view{};
        return part;
    }
    bool UsedUp() const { return !more_; }

private:
    std::string_view rest_;
    bool more_;
};

}  // namespace fuzz
