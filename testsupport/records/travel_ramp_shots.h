#pragma once
// OPEN shots whose travel T1 moves at one known speed over the whole record,
// for both programs' travel-point tables: every record length (full, 12000
// samples, low-rate 8000 and 10000, old-format 8000 and 10000) at every rate,
// with contact 1 opening before and after 1000 ms and a few samples before the
// record's end, and the analysis points CT and CT + a time that lies inside
// the record, on its end, within two samples either side of its last sample
// or past it. Whatever the points, the velocity between them is the ramp's:
// a channel that fills its cap ends with a copy of the sample before (the
// loader's rule), and a point held at the end reads the last recorded one.

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/records/shot_file_builder.h"

namespace testsupport {

// T1 rises (or falls) this many counts a sample, from its first sample to its last.
inline constexpr int kRampCountsPerSample = 2;

struct TravelRampShot {
    std::string name;
    int samples;
    std::uint8_t rateFlags;
    bool oldFormat;
    bool falling;
    double period;  // ms a sample, as the program times the record
    int contactSample;
    double secondPointOffset;  // ms after CT

    // The ramp's speed in ft/s (200 counts an inch).
    double Speed() const { return kRampCountsPerSample / 200.0 / 12.0 / (period / 1000.0); }
    // The shot in the program's form: contact 1 opens at contactSample, the
    // open operation's points are CT and CT + secondPointOffset.
    ShotFileBuilder File(ShotFileBuilder::Form form) const;
};

// Every case; oldLowRatePeriod is the period the program gives a low-rate
// old-format record whatever its rate (0: the period of its rate, doubled).
std::vector<TravelRampShot> TravelRampShots(double oldLowRatePeriod);

}  // namespace testsupport
