/*
 * Serves the process-wide clock through a global pointer that starts at the steady clock, so
 * SystemClock works before anything is installed.
 */
#include "platform/clock/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

SteadyClock g_steady;
Clock* g_clock = &g_steady;

}  // namespace

std::uint32_t SteadyClock::TickMs() {
    // The steady clock's epoch is unspecified, so only differences between two ticks carry
    // meaning.
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return static_cast<std::uint32_t>(ms);  // keeps the low 32 bits: wraps like a tick counter
}

void SteadyClock::SleepMs(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Clock& SystemClock() { return *g_clock; }

void SetSystemClock(Clock* clock) { g_clock = clock ? clock : &g_steady; }

}  // namespace platform
