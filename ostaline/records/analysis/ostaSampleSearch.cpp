#include "ostaline/records/analysis/ostaSampleSearch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEndWindow = 10;          // near the channel's end a window of this many samples will do
constexpr int kLevelScale = 16;         // byte samples compared on a 12-bit scale
constexpr double kFineRateMs = 0.05;    // the rate the windows are given for
constexpr double kSettleFloorMs = 10.0; // at the slow rates no window is shorter: a bounce lasts a few ms
constexpr int kSettleAtFineRate = 112;  // 5.6 ms: longer than any bounce

// The window in effect at sample i: shorter where fewer samples remain.
int WindowAt(int window, int n, int i) { return n - 1 - i < window ? std::min(window, kEndWindow) : window; }

// The first sample from `start` from which `meets` holds for the window, or
// -1. A run that reaches the channel's last sample counts.
template <class Meets>
int SettledFrom(const Meets& meets, int n, int window, int start) {
    int runStart = -1;
    for (int i = std::max(start, 0); i < n; ++i) {
        if (!meets(i)) {
            runStart = -1;
            continue;
        }
        if (runStart < 0) runStart = i;
        if (i - runStart + 1 >= WindowAt(window, n, i) || i == n - 1) return runStart;
    }
    return -1;
}

// A crossing at `index` out of a state that began at the record's start is an
// operation only when that state held there for the settle window: a contact
// that reaches its state within the first samples was already there when the
// record began, and a glitch or bounce at the start is no operation.
bool HeldFromStart(int index, int settleWindow) { return index >= settleWindow; }

int WindowAtRate(int windowAtFineRate, int divisor, double periodMs) {
    int window = std::max(1, windowAtFineRate / std::max(1, divisor));
    if (periodMs > kFineRateMs) window = std::max(window, static_cast<int>(std::ceil(kSettleFloorMs / periodMs)));
    return window;
}

}  // namespace

SearchWindows WindowsAtRate(int runAtFineRate, int divisor, double periodMs) {
    return {WindowAtRate(runAtFineRate, divisor, periodMs),
            WindowAtRate(std::min(runAtFineRate, kSettleAtFineRate), divisor, periodMs)};
}

CrossingScan ScanCrossing(const std::uint8_t* samples, int n, const SearchWindows& windows, bool forward, int start,
                          int level, bool above) {
    CrossingScan scan;
    if (n <= 0) return scan;
    const auto meets = [&](int i) { return above ? samples[i] >= level : samples[i] <= level; };
    const auto leaves = [&](int i) { return !meets(i); };
    const int window = std::max(windows.run, 1);
    const int settle = std::clamp(windows.settle, 1, window);
    if (forward) {
        start = std::max(start, 0);
        if (start >= n - 1) return scan;
        const int settled = SettledFrom(meets, n, window, start);
        if (settled < 0) return scan;
        scan.found = true;
        scan.index = settled;
        scan.timed = settled > 0 && (start > 0 || HeldFromStart(settled, settle));
        return scan;
    }
    const bool fromEnd = start <= 0 || start > n - 1;
    if (fromEnd) start = n - 1;
    // Back to the last run of the window's length in the state searched for:
    // shorter runs of it are glitches or bounces inside the state after it.
    int last = start;
    bool changed = false;
    bool reachedStart = false;
    for (int i = start; i >= 0 && !scan.found; --i) {
        if (!meets(i)) {
            last = i;
            changed = true;
        } else if (last - i >= window || i == 0) {
            scan.found = true;
            reachedStart = i == 0 && last - i < window;
        }
    }
    if (!scan.found) return scan;
    if (!changed) {
        scan.unchanged = fromEnd;
        return scan;
    }
    // The operation that ended it: where the other state then holds.
    const int settled = SettledFrom(leaves, n, settle, last);
    if (settled < 0) {
        scan.unchanged = fromEnd;  // only glitches followed: the channel ends in that state
        return scan;
    }
    scan.index = settled;
    scan.timed = settled > 0 && (!reachedStart || HeldFromStart(last, settle));
    return scan;
}

CrossingScan ScanOperationFromEnd(const std::uint8_t* samples, int n, const SearchWindows& windows, int from, int level,
                                  bool above) {
    const CrossingScan back = ScanCrossing(samples, n, windows, false, 0, level, above);
    if (!back.unchanged) return back;
    CrossingScan forward = ScanOperationForward(samples, n, windows, from, level, above);
    forward.found = true;  // the channel was read and its state found, as by the backward search
    return forward;
}

CrossingScan ScanOperationForward(const std::uint8_t* samples, int n, const SearchWindows& windows, int from, int level,
                                  bool above) {
    // The complement of the condition: the state the operation leads to.
    return ScanCrossing(samples, n, windows, true, from, above ? level - 1 : level + 1, !above);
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
