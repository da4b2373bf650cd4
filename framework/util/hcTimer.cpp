/*
 * Implements the tick-based time-out: Start records the tick, each query measures from it, and
 * IsExpired latches once passed.
 */
#include "framework/util/hcTimer.h"

#include "platform/clock/clock.h"

void CTimer::Start(std::uint32_t timeoutMs) {
    start_ = platform::SystemClock().TickMs();
    timeout_ = timeoutMs;
    started_ = true;
    expired_ = false;
}

std::uint32_t CTimer::ElapsedMs() const {
    return static_cast<std::uint32_t>(platform::SystemClock().TickMs() - start_);
}

std::uint32_t CTimer::RemainingMs() const {
    const std::uint32_t elapsed = ElapsedMs();
    // Time-out 100 at elapsed 100 leaves 1, since expiry needs 101.
    return elapsed > timeout_ ? 0 : timeout_ - elapsed + 1;
}

bool CTimer::IsExpired() {
    if (!expired_ && started_ && ElapsedMs() > timeout_) expired_ = true;
    return expired_;
}
