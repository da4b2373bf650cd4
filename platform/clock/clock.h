#pragma once
// One monotonic millisecond clock for the whole program. Its tick is 32 bits
// wide and wraps after about 49.7 days, so time-outs must compare ticks in
// unsigned arithmetic. Tests install a FakeClock and move time by hand.

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t TickMs() = 0;
    // Gives the processor away for up to ms milliseconds.
    virtual void SleepMs(std::uint32_t ms) = 0;
    // The program waited ms milliseconds on a device, outside the clock: the
    // real clock has moved on by itself, a fake one moves on here.
    virtual void WaitedMs(std::uint32_t /*ms*/) {}
};

class SteadyClock final : public Clock {
public:
    std::uint32_t TickMs() override;
    void SleepMs(std::uint32_t ms) override;
};

// Time stands still until the test moves it; sleeping, or waiting on a
// device that stays silent, moves it by the time slept or waited.
class FakeClock final : public Clock {
public:
    explicit FakeClock(std::uint32_t start = 0) : now_(start) {}
    std::uint32_t TickMs() override { return now_; }
    void SleepMs(std::uint32_t ms) override { now_ += ms; }
    void WaitedMs(std::uint32_t ms) override { now_ += ms; }
    void Advance(std::uint32_t ms) { now_ += ms; }
    void Set(std::uint32_t now) { now_ = now; }

private:
    std::uint32_t now_;
};

// The clock in force (a SteadyClock unless one was installed).
Clock& SystemClock();
// Installs a clock; nullptr restores the steady clock. The caller keeps ownership.
void SetSystemClock(Clock* clock);

// Installs a clock for the lifetime of the guard.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) : previous_(&SystemClock()) { SetSystemClock(&clock); }
    ~ScopedClock() { SetSystemClock(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

}  // namespace platform
