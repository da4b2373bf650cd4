#pragma once
// A time-out on the program's 32-bit millisecond tick. Elapsed time is
// computed in unsigned 32-bit arithmetic, so a wrap of the tick counter is
// harmless; the time-out has passed when the elapsed time is strictly greater
// than it (a time-out of 0 expires as soon as the tick moves on).

#include <cstdint>

class CTimer {
public:
    // Not started: IsExpired stays false until Start.
    CTimer() = default;
    // Started at once with the given time-out.
    explicit CTimer(std::uint32_t timeoutMs) { Start(timeoutMs); }
    virtual ~CTimer() = default;

    void Start(std::uint32_t timeoutMs);
    // True once the time-out has passed, and from then on.
    bool IsExpired();
    std::uint32_t ElapsedMs() const;
    // Milliseconds until the time-out passes (1 when it passes at the next
    // tick), 0 once it has.
    std::uint32_t RemainingMs() const;

private:
    std::uint32_t start_ = 0;
    std::uint32_t timeout_ = 0;
    bool started_ = false;
    bool expired_ = false;
};
