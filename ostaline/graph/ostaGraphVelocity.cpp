// Velocities of the travel traces (the velocity curve and the view's cursor
// read-out) and the amplitude scale of the coil current.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "ostaline/graph/ostaGraphPages.h"

namespace {

// The 16-bit travel samples velocities are taken from, cut to what the
// buffer holds.
std::span<const std::uint8_t> TravelBuffer(const ostaGlobals& record, int kind, int& count) {
    const GraphWork& work = record.graphWork;
    std::span<const std::uint8_t> buffer;
    if (work.overlayTravelSamples) {
        buffer = {work.overlayTravelSamples, kChannelBufferSize};
        count = work.overlaySampleCount;
    } else {
        count = record.shot.sampleCount;
        switch (kind) {
            case kVelocityTravel1: buffer = record.samples; break;
            case kVelocityTravel2: buffer = work.travel2Samples; break;
            case kVelocityTravel3: buffer = work.travel3Samples; break;
            default: break;
        }
    }
    count = std::clamp(count, 0, static_cast<int>(buffer.size() / 2));
    return buffer;
}

}  // namespace

double VelocityAt(const ostaGlobals& record, int index, int kind) {
    int count = 0;
    const std::span<const std::uint8_t> buffer = TravelBuffer(record, kind, count);
    if (index < 0 || index >= count) return 0.0;
    if (record.countsPerUnit == 0.0 || record.velocityScale == 0.0) return 0.0;
    const int h = count > 12000 ? 32 : 2;
    const int lo = std::max(index - h, 0);
    const int hi = std::min(index + h, count - 1);
    const int s = GetSample16(buffer.data(), index);
    const int back = std::abs(GetSample16(buffer.data(), lo) - s);
    const int forward = std::abs(GetSample16(buffer.data(), hi) - s);
    // The time of h samples: h periods of the shot's own rate (IndexToTime(h)
    // counts one period more on a shot that is not low-rate).
    const double seconds = h * record.SamplePeriod() / 1000.0;
    if (seconds == 0.0) return 0.0;
    const auto velocity = [&](int counts) {
        return counts / record.countsPerUnit * record.strokeScale / record.velocityScale / seconds;
    };
    return (velocity(back) + velocity(forward)) / 2.0;
}

double AverageVelocity(const ostaGlobals& record, int index, int kind) {
    int count = 0;
    TravelBuffer(record, kind, count);
    const double centre = VelocityAt(record, index, kind);
    double sum = centre;
    // Outward from the centre on each side; past the trace's ends a
    // neighbour repeats the nearer value.
    for (int direction : {-1, 1}) {
        double nearer = centre;
        for (int step = 1; step <= 2; ++step) {
            const int i = index + direction * step;
            if (i >= 0 && i < count) nearer = VelocityAt(record, i, kind);
            sum += nearer;
        }
    }
    // A plan's manual stroke far out of range scales the travel past what a
    // double holds: such a velocity reads 0, as one without units does,
    // instead of an infinity in the read-out and the curve.
    const double mean = sum / 5.0;
    return std::isfinite(mean) ? mean : 0.0;
}

int AutoScaleAmplitude(const std::uint8_t* samples, int count) {
    int peak = 0;
    for (int i = 0; i < count; ++i) peak = std::max(peak, std::abs(samples[i] - 128));
    if (count < 1 || peak < 10) return 30;
    return peak + static_cast<int>(peak * 0.1);
}
