#pragma once
// Waits that keep the user interface alive during instrument exchanges. Any
// command or timer of the program may run inside them; callers accept that.

#include <cstdint>

// At most this many events are dispatched in one turn, so that a flood of
// events cannot hold a wait past its time.
inline constexpr int kMaxEventsPerPump = 12;

// Dispatches pending events, at most kMaxEventsPerPump; never blocks.
void PumpMessages();

// Waits until more than ms milliseconds have passed. With pump set, each turn
// dispatches events as PumpMessages does. When nothing is pending the wait
// sleeps up to 1 ms instead of spinning the processor.
void WaitMs(std::uint32_t ms, bool pump);
