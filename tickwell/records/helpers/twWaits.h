#pragma once
// Tickwell's own time-outs and waits. Unlike the framework's waits (hcWait.h),
// WaitMsAbortable dispatches nothing and PumpAllMessages empties the whole
// queue. Readings come from the program's millisecond clock.

#include <cstdint>

struct TimeoutClock {
    std::int32_t expired;    // 0 or 1; stays 1 once set
    std::int32_t timeoutMs;
    std::int32_t startReading;
    std::int32_t lastReading;
};

// Starts the clock with a time-out of ms; returns 1.
int StartTimeout(TimeoutClock& clock, std::int32_t ms);
// 1 once more than the time-out has passed since the start (signed 32-bit
// difference of the readings), and from then on.
int TimedOut(TimeoutClock& clock);

// Waits ms milliseconds: 1 when the time is up; 0 at once when g_abort is
// set. Dispatches no events (so g_abort can only be set before the call); the
// processor is given away 1 ms at a time instead of spinning.
int WaitMsAbortable(std::int32_t ms);

// Dispatches events until none is pending; any command may run meanwhile.
void PumpAllMessages();

// The application's wait cursor, counted: on at the first BeginWait, off when
// as many EndWait calls have followed. The application installs the handler
// that shows and hides it; without one the count is kept and nothing shown.
void BeginWait();
void EndWait();
void SetWaitCursorHandler(void (*handler)(bool busy));
