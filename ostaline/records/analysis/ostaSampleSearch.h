#pragma once
// The sample searches both programs' analyses share: the crossing search of
// the contact analysis and the run search of the probe (coil) start and the
// coded contacts. Each stays inside the channel's own samples, whatever the
// rate and the record's length; times are each program's (IndexToTime).
//
// A contact's operation is where it settled in its new state: a crossing
// counts only when the new state then holds for the search's window, so a
// glitch or a bounce back into the old state is never an operation, and the
// time is the first sample of the state that then holds (after the last
// bounce), whichever direction the search runs.

#include <cstdint>

// What one crossing search met.
struct CrossingScan {
    bool found = false;  // the search met the state it looks for, held for its window
    int index = 0;       // the first sample of the settled new state
    bool timed = false;  // index is an operation's time: not the first sample, nor a state held from the record's start
    bool unchanged = false;  // backward from the channel's end: the channel ends in the state searched for
};

// A search's windows in samples: the run its state must hold, and the
// shorter one in which the state after the crossing of a backward search must
// settle (the time between two operations may be shorter than a long run).
struct SearchWindows {
    int run = 1;
    int settle = 1;
};

// A search run given for the 0.05 ms rate, at a rate `divisor` times slower
// whose samples are `periodMs` long: at least one sample, and at the slow
// rates at least a floor in milliseconds, so that a bounce of a few
// milliseconds (a handful of samples there) never holds for a window. The
// settling window is the shorter of the run and 112 samples (5.6 ms) at the
// fine rate, at the rate alike.
SearchWindows WindowsAtRate(int runAtFineRate, int divisor, double periodMs);

// The crossing search over n samples with a run of `windows.run` samples. A
// sample meets the condition when it is >= level (above) or <= level.
// Forward from start (at least 0): the first sample from which the condition
// holds for the window; near the channel's end a window of 10 will do, and a
// run that reaches the last sample counts. Backward from start (0 or out of
// range: the last sample): the last run of the run's length that meets the
// condition (a run that reaches sample 0 counts), and then the first sample
// after it from which the condition no longer holds for the settling window:
// the operation that ended that state. The first sample is never a time, nor a
// crossing out of a state that held for less than the window from the
// record's start (the contact was already in its new state).
CrossingScan ScanCrossing(const std::uint8_t* samples, int n, const SearchWindows& windows, bool forward, int start, int level,
                          bool above);

// The time of an operation searched backward from the channel's end for the
// state the operation leaves (level, above). Where the channel ends in the
// state the operation leads to, that search is the answer. Where it ends in
// the state it left (the contact returned, or never moved), the operation's
// time is the first crossing, forward from `from`, into the state it leads
// to that holds for the window; none when the contact never got there.
CrossingScan ScanOperationFromEnd(const std::uint8_t* samples, int n, const SearchWindows& windows, int from, int level, bool above);
// The forward half of it alone: the first crossing from `from` out of the
// state the operation leaves (level, above) that holds for the window.
CrossingScan ScanOperationForward(const std::uint8_t* samples, int n, const SearchWindows& windows, int from, int level, bool above);

// The first run of more than minRun samples above level (byte x 16, a 12-bit
// scale). Forward: the run's first sample. Backward (scanning from the last
// sample): the sample after the run's last one, when the run stops before
// the channel's end. -1 when there is none.
int FindRunAbove(const std::uint8_t* samples, int n, int level, int minRun, bool backward);
