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

bool CTimer::IsExpired() {
    if (!expired_ && started_ && ElapsedMs() > timeout_) expired_ = true;
    return expired_;
}
