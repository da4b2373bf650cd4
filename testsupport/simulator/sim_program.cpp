/*
 * Fills a simulator with sample records, parses non-negative decimal options, blocks the stop
 * signals, and serves by announcing the port and waiting for a stop signal.
 */
#include "testsupport/simulator/sim_program.h"

#include <cstdio>
#include <cstdlib>

#include "framework/link/hcPortList.h"
#include "testsupport/simulator/sim_shot.h"

namespace testsupport {

void AddSampleRecords(InstrumentSimulator& simulator, long shotCount) {
    // Stops at 999 whatever shotCount says; the test type is n % 5, so shots 1 to 5 get 1, 2, 3, 4
    // and then 0.
    for (long n = 1; n <= shotCount && n <= 999; ++n) {
        simulator.shots.push_back(MakeSampleShot(static_cast<int>(n), static_cast<std::uint8_t>(n % 5)));
    }
    for (int n = 1; n <= 2; ++n) {
        SimPlan plan;
        plan.number = n;
        plan.SetTexts("SB-145", "Sample Breakers", "Sample plan " + std::to_string(n));
        simulator.plans.push_back(plan);
    }
}

bool ParseCount(const char* text, long* value) {
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    // Rejects trailing text such as "12x" and negative numbers, leaving value untouched.
    if (!end || *end != '\0' || parsed < 0) return false;
    *value = parsed;
    return true;
}

sigset_t BlockStopSignals() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    return stopSignals;
}

int ServeUntilInterrupted(const char* program, const std::string& devicePath, const sigset_t& stopSignals) {
    hcPortAnnouncement announcement(AnnouncedPortsFolder(), devicePath);
    std::printf("%s\n", devicePath.c_str());
    if (announcement.ok()) {
        std::printf("Listed as the last serial port in the programs' settings while this runs (Ctrl+C ends it).\n");
    } else {
        std::fprintf(stderr, "%s: cannot announce the port in the runtime folder\n", program);
    }
    std::fflush(stdout);
    int signal = 0;
    // Returns only once SIGINT or SIGTERM arrives, which requires BlockStopSignals to have blocked
    // them first; the signal number is not used.
    sigwait(&stopSignals, &signal);
    return 0;
}

}  // namespace testsupport
