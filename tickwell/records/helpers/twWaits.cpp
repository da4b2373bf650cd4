/*
 * Provides time-outs measured on the platform millisecond clock, an abortable wait built on them,
 * an event pump and a counted wait cursor. A TimeoutClock must be filled by StartTimeout before
 * TimedOut reads it. The file-local count and handler tie BeginWait, EndWait and
 * SetWaitCursorHandler together.
 */
#include "tickwell/records/helpers/twWaits.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/uiservices/ui_services.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

std::int32_t ClockReading() { return static_cast<std::int32_t>(platform::SystemClock().TickMs()); }

int g_waitCount = 0;
void (*g_waitCursorHandler)(bool busy) = nullptr;

}  // namespace

int StartTimeout(TimeoutClock& clock, std::int32_t ms) {
    clock.expired = 0;
    clock.timeoutMs = ms;
    clock.startReading = ClockReading();
    clock.lastReading = clock.startReading;
    return 1;
}

int TimedOut(TimeoutClock& clock) {
    if (clock.expired) return 1;
    clock.lastReading = ClockReading();
    // The difference in unsigned arithmetic, read as signed: a wrap of the clock is harmless.
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(clock.lastReading) -
                                                   static_cast<std::uint32_t>(clock.startReading));
    // The comparison is strict. With ms = 100, expiry comes at the first reading at least 101 ms
    // after the start. A negative ms expires on the first check.
    clock.expired = elapsed > clock.timeoutMs;
    return clock.expired;
}

int WaitMsAbortable(std::int32_t ms) {
    TimeoutClock clock;
    StartTimeout(clock, ms);
    for (;;) {
        // The time-out is tested before g_abort, so a wait whose time has already run out returns
        // 1 even when the abort flag is set.
        if (TimedOut(clock)) return 1;
        if (g_abort) return 0;
        // Sleeps to the time-out, looking at the abort flag every 10 ms.
        const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(clock.lastReading) -
                                                       static_cast<std::uint32_t>(clock.startReading));
        // Each sleep runs to just past the time-out but lasts at most 10 ms. With ms = 25 and 20
        // ms elapsed, 25 - 20 + 1 = 6 ms is slept. At 0 ms elapsed, 26 is clamped to 10.
        platform::SystemClock().SleepMs(static_cast<std::uint32_t>(std::clamp(ms - elapsed + 1, 1, 10)));
    }
}

void PumpAllMessages() {
    platform::UiServices& ui = platform::Ui();
    while (ui.HasPendingEvent()) ui.DispatchOneEvent();
}

void BeginWait() {
    // The post-increment compares the old count, so only the step from 0 to 1 shows the cursor;
    // nested calls just count.
    if (g_waitCount++ == 0 && g_waitCursorHandler) g_waitCursorHandler(true);
}

void EndWait() {
    // An EndWait without a matching BeginWait is ignored, so the count never goes below zero.
    if (g_waitCount == 0) return;
    if (--g_waitCount == 0 && g_waitCursorHandler) g_waitCursorHandler(false);
}

// Installing a handler does not replay the current count. The new handler is first called at the
// next change between zero and nonzero.
void SetWaitCursorHandler(void (*handler)(bool busy)) { g_waitCursorHandler = handler; }
