#include "ostaline/records/analysis/ostaSampleSearch.h"

#include <algorithm>

namespace {

constexpr int kEndRun = 10;      // near the channel's end a run of this many samples will do
constexpr int kLevelScale = 16;  // byte samples compared on a 12-bit scale

}  // namespace

int RunAtRate(int runAtFineRate, int divisor) { return std::max(1, runAtFineRate / std::max(1, divisor)); }

CrossingScan ScanCrossing(const std::uint8_t* samples, int n, int run, bool forward, int start, int level,
                          bool above) {
    CrossingScan scan;
    if (n <= 0) return scan;
    const auto meets = [&](int i) { return above ? samples[i] >= level : samples[i] <= level; };
    run = std::max(run, 1);
    if (forward) {
        start = std::max(start, 0);
        if (start >= n - 1) return scan;
        int last = start;
        for (int i = start; i < n && !scan.found; ++i) {
            if (n - 1 - i < run) run = std::min(run, kEndRun);
            if (!meets(i)) {
                last = i;
            } else if (i - last >= run || i == n - 1) {
                scan.found = true;
            }
        }
        scan.index = last;
        scan.timed = scan.found && last > 0;
        return scan;
    }
    const bool fromEnd = start <= 0 || start > n - 1;
    if (fromEnd) start = n - 1;
    int last = start;
    bool changed = false;
    for (int i = start; i >= 0 && !scan.found; --i) {
        if (!meets(i)) {
            last = i;
            changed = true;
        } else if (last - i >= run || i == 0) {
            scan.found = true;
        }
    }
    scan.index = last;
    scan.unchanged = scan.found && fromEnd && !changed;
    scan.timed = scan.found && last > 0 && !scan.unchanged;
    return scan;
}

CrossingScan ScanOperationFromEnd(const std::uint8_t* samples, int n, int run, int from, int level, bool above) {
    const CrossingScan back = ScanCrossing(samples, n, run, false, 0, level, above);
    if (!back.unchanged) return back;
    CrossingScan forward = ScanOperationForward(samples, n, run, from, level, above);
    forward.found = true;  // the channel was read and its state found, as by the backward search
    return forward;
}

CrossingScan ScanOperationForward(const std::uint8_t* samples, int n, int run, int from, int level, bool above) {
    // The complement of the condition: the state the operation leads to.
    return ScanCrossing(samples, n, run, true, from, above ? level - 1 : level + 1, !above);
}

int FindRunAbove(const std::uint8_t* samples, int n, int level, int minRun, bool backward) {
    int run = 0;
    for (int k = 0; k < n; ++k) {
        const int i = backward ? n - 1 - k : k;
        run = samples[i] * kLevelScale > level ? run + 1 : 0;
        if (run <= minRun) continue;
        if (!backward) return i - minRun;
        const int after = i + minRun + 1;
        return after < n ? after : -1;  // a run up to the last sample never stopped
    }
    return -1;
}
