#pragma once
// What the simulator programs (hc_instrument_sim, hc_timer_sim) share: their
// sample records, reading their count options, and serving until interrupted
// with the port announced.

#include <signal.h>

#include <string>

#include "testsupport/simulator/instrument_simulator.h"

namespace testsupport {

// shotCount sample shots (numbered from 1, at most 999) and two sample plans.
void AddSampleRecords(InstrumentSimulator& simulator, long shotCount);

// A count given on the command line: whole decimal text, not negative. False,
// and value untouched, for anything else.
bool ParseCount(const char* text, long* value);

// Blocks SIGINT and SIGTERM in this thread and every thread made after it, so
// that WaitUntilInterrupted takes them, never a serving thread. Call it before
// the serving thread starts.
sigset_t BlockStopSignals();

// Prints the device path, announces it in the user's runtime folder so that
// the programs list it after the system's serial ports, and waits for one of
// the stop signals; the announcement goes with the return. 0.
int ServeUntilInterrupted(const char* program, const std::string& devicePath, const sigset_t& stopSignals);

}  // namespace testsupport
