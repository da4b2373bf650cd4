// hc_timer_sim: the timer simulator as a program, for trying Tickwell without
// a timer. Like hc_instrument_sim it holds a few sample shots and plans,
// answers on a pseudo-terminal, prints the serial device path and announces it
// in the user's runtime folder, so that Tickwell's port list offers it after
// the system's serial devices; it runs until interrupted.

#include <cstdio>
#include <string>

#include "testsupport/simulator/sim_program.h"
#include "testsupport/timer_simulator/timer_transports.h"

namespace {

void Usage() {
    std::fprintf(stderr, "usage: hc_timer_sim [--rev TEXT] [--shots N] [--silent] [--baud RATE]\n");
}

}  // namespace

int main(int argc, char** argv) {
    testsupport::TimerSimulator timer;
    long shotCount = 3;
    long baud = 0;  // answers at once
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (option == "--rev" && value) {
            timer.revisionLine = value;
            ++i;
        } else if (option == "--shots" && value && testsupport::ParseCount(value, &shotCount)) {
            ++i;
        } else if (option == "--baud" && value && testsupport::ParseCount(value, &baud)) {
            ++i;
        } else if (option == "--silent") {
            timer.instrument.faults.silent = true;
        } else {
            Usage();
            return 2;
        }
    }
    testsupport::AddSampleRecords(timer.instrument, shotCount);
    const sigset_t stopSignals = testsupport::BlockStopSignals();
    testsupport::TimerPty pty(timer, baud);
    if (!pty.ok()) {
        std::fprintf(stderr, "hc_timer_sim: no pseudo-terminal available\n");
        return 1;
    }
    return testsupport::ServeUntilInterrupted("hc_timer_sim", pty.DevicePath(), stopSignals);
}
