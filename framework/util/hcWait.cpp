#include "framework/util/hcWait.h"

#include "framework/util/hcTimer.h"
#include "platform/clock/clock.h"
#include "platform/uiservices/ui_services.h"

namespace {

// Dispatches up to the per-turn limit; returns whether anything was dispatched.
bool PumpTurn() {
    platform::UiServices& ui = platform::Ui();
    int dispatched = 0;
    while (dispatched < kMaxEventsPerPump && ui.HasPendingEvent()) {
        ui.DispatchOneEvent();
        ++dispatched;
    }
    return dispatched > 0;
}

}  // namespace

void PumpMessages() { PumpTurn(); }

void WaitMs(std::uint32_t ms, bool pump) {
    CTimer timer(ms);
    while (!timer.IsExpired()) {
        if (pump && PumpTurn()) continue;
        platform::SystemClock().SleepMs(1);  // nothing pending: give the core away
    }
}
