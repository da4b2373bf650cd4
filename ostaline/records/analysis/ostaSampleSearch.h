#pragma once
// The sample searches both programs' analyses share: the crossing search of
// the contact analysis and the run search of the probe (coil) start and the
// coded contacts. Each stays inside the channel's own samples, whatever the
// rate and the record's length; times are each program's (IndexToTime).

#include <cstdint>

// What one crossing search met.
struct CrossingScan {
    bool found = false;  // a run of samples that meet the condition was met
    int index = 0;       // the last sample before the run (backward: the first after it)
    bool timed = false;  // index is a time: not the first sample, nor the end of a channel that never changed
    bool unchanged = false;  // backward from the channel's end: its last sample already meets the condition
};

// A search run given for the 0.05 ms rate, at a rate `divisor` times slower:
// at least one sample.
int RunAtRate(int runAtFineRate, int divisor);

// The crossing search over n samples. A sample meets the condition when it is
// >= level (above) or <= level. Forward from start (at least 0): the last
// sample that does not meet it before a run of `run` samples that do; near
// the channel's end a run of 10 will do, and a run that reaches the last
// sample counts. Backward from start (0 or out of range: the last sample):
// the first sample after such a run; a run that reaches sample 0 counts.
// The first sample is never a time; neither is the last sample of a backward
// search from the end that met its condition there without a change.
CrossingScan ScanCrossing(const std::uint8_t* samples, int n, int run, bool forward, int start, int level,
                          bool above);

// The time of an operation searched backward from the channel's end for the
// state the operation leaves (level, above). Where the channel ends in the
// state the operation leads to, that search is the answer. Where it ends in
// the state it left (the contact returned, or never moved), the operation's
// time is the first crossing, forward from `from`, into the state it leads
// to that holds for the run; none when the contact never got there.
CrossingScan ScanOperationFromEnd(const std::uint8_t* samples, int n, int run, int from, int level, bool above);
// The forward half of it alone: the first crossing from `from` out of the
// state the operation leaves (level, above) that holds for the run.
CrossingScan ScanOperationForward(const std::uint8_t* samples, int n, int run, int from, int level, bool above);

// The first run of more than minRun samples above level (byte x 16, a 12-bit
// scale). Forward: the run's first sample. Backward (scanning from the last
// sample): the sample after the run's last one, when the run stops before
// the channel's end. -1 when there is none.
int FindRunAbove(const std::uint8_t* samples, int n, int level, int minRun, bool backward);
