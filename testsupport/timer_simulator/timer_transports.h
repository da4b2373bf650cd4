#pragma once
// The timer simulator behind a serial cable (a pseudo-terminal served by a
// thread) or on the fake HID bus.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "platform/hid/fake_hid.h"
#include "testsupport/simulator/pty_pair.h"
#include "testsupport/timer_simulator/timer_simulator.h"

namespace testsupport {

class TimerPty {
public:
    // Starts serving at once; the simulator must outlive this object.
    explicit TimerPty(TimerSimulator& simulator);
    ~TimerPty();
    TimerPty(const TimerPty&) = delete;
    TimerPty& operator=(const TimerPty&) = delete;

    bool ok() const { return pty_.ok(); }
    const std::string& DevicePath() const { return pty_.SlavePath(); }

    // Runs f on the simulator while the serving thread keeps off it.
    template <typename F>
    auto With(F f) {
        std::lock_guard<std::mutex> lock(mutex_);
        return f(simulator_);
    }

private:
    void Serve();

    TimerSimulator& simulator_;
    PtyPair pty_;
    std::mutex mutex_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Plugs a device with the maker's identifiers into the bus; each output
// report's data goes to the simulator at once and its answer is queued as
// input reports. The simulator and the bus must outlive the device.
platform::FakeHidDevice& PlugTimerHid(TimerSimulator& simulator, platform::FakeHidBackend& bus);

}  // namespace testsupport
