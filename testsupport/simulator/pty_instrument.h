#pragma once
// The simulator behind a serial cable: a pseudo-terminal whose slave path the
// program opens as its serial device, served by a thread that feeds every byte
// to the simulator and writes its answers back. A cut link closes the master.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "testsupport/simulator/instrument_simulator.h"
#include "testsupport/simulator/pty_pair.h"

namespace testsupport {

class PtyInstrument {
public:
    // Starts serving at once; the simulator must outlive this object.
    explicit PtyInstrument(InstrumentSimulator& simulator);
    ~PtyInstrument();
    PtyInstrument(const PtyInstrument&) = delete;
    PtyInstrument& operator=(const PtyInstrument&) = delete;

    bool ok() const { return pty_.ok(); }
    const std::string& DevicePath() const { return pty_.SlavePath(); }

    // Runs f on the simulator while the serving thread keeps off it: to set
    // faults or read what it heard.
    template <typename F>
    auto With(F f) {
        std::lock_guard<std::mutex> lock(mutex_);
        return f(simulator_);
    }

private:
    void Serve();

    InstrumentSimulator& simulator_;
    PtyPair pty_;
    std::mutex mutex_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace testsupport
