// hc_instrument_sim: the instrument simulator as a program. It holds a few
// sample shots and plans, answers on a pseudo-terminal, prints the serial
// device path and announces it in the user's runtime folder, so that the
// programs' port lists offer it after the system's serial devices; it runs
// until interrupted, and the announcement goes with it.

#include <cstdio>
#include <cstring>
#include <string>

#include "testsupport/simulator/pty_instrument.h"
#include "testsupport/simulator/sim_program.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: hc_instrument_sim [--model TEXT] [--shots N] [--bad-check N] [--refuse-upload]\n"
                 "                         [--silent] [--cut-after BYTES] [--baud RATE]\n"
                 "                         [--operate at-once|status|trigger-error]\n");
}

}  // namespace

int main(int argc, char** argv) {
    testsupport::InstrumentSimulator simulator;
    long shotCount = 3;
    long baud = 0;  // answers at once
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long number = 0;
        if (option == "--model" && value) {
            simulator.identification = value;
        } else if (option == "--shots" && value && testsupport::ParseCount(value, &number)) {
            shotCount = number;
        } else if (option == "--bad-check" && value && testsupport::ParseCount(value, &number)) {
            simulator.faults.badCheckFrames = static_cast<int>(number);
        } else if (option == "--baud" && value && testsupport::ParseCount(value, &number)) {
            baud = number;
        } else if (option == "--cut-after" && value && testsupport::ParseCount(value, &number)) {
            simulator.faults.cutAfterBytes = number;
        } else if (option == "--operate" && value && std::strcmp(value, "at-once") == 0) {
            simulator.operateAnswer = testsupport::OperateAnswer::ShotAtOnce;
        } else if (option == "--operate" && value && std::strcmp(value, "status") == 0) {
            simulator.operateAnswer = testsupport::OperateAnswer::StatusThenShot;
        } else if (option == "--operate" && value && std::strcmp(value, "trigger-error") == 0) {
            simulator.operateAnswer = testsupport::OperateAnswer::TriggerError;
        } else if (option == "--refuse-upload") {
            simulator.faults.refusePlanUpload = true;
            continue;
        } else if (option == "--silent") {
            simulator.faults.silent = true;
            continue;
        } else {
            Usage();
            return 2;
        }
        ++i;  // the option's value
    }
    testsupport::AddSampleRecords(simulator, shotCount);
    const sigset_t stopSignals = testsupport::BlockStopSignals();
    testsupport::PtyInstrument instrument(simulator, baud);
    if (!instrument.ok()) {
        std::fprintf(stderr, "hc_instrument_sim: no pseudo-terminal available\n");
        return 1;
    }
    return testsupport::ServeUntilInterrupted("hc_instrument_sim", instrument.DevicePath(), stopSignals);
}
