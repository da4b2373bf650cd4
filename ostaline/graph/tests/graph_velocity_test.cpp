// Velocities of travel traces and the amplitude scale of currents.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ostaline/graph/ostaGraphPages.h"

namespace {

// A record holding a travel of count samples that rises by step counts a
// sample, English units, 0.05 ms sampling.
std::unique_ptr<ostaGlobals> RampRecord(int count, int step) {
    auto record = std::make_unique<ostaGlobals>();
    record->plan.unitSystem = 0;
    record->SetUnits();
    record->strokeScale = 1.0;
    record->shot.sampleCount = count;
    for (int i = 0; i < count; ++i) SetSample16(record->samples.data(), i, static_cast<std::uint16_t>(1000 + step * i));
    return record;
}

// ft/s of a move of counts over h samples of 0.05 ms (200 counts an inch).
double Velocity(double counts, int h) { return counts / 200.0 / 12.0 / (h * 0.05 / 1000.0); }

TEST(GraphVelocity, DifferencesOverTwoSamplesOrThirtyTwoOnLongTraces) {
    struct {
        int count, h;
    } const cases[] = {{12000, 2}, {12001, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const auto record = RampRecord(c.count, 1);
        EXPECT_NEAR(VelocityAt(*record, 500, kVelocityTravel1), Velocity(c.h, c.h), 1e-9);
        EXPECT_NEAR(AverageVelocity(*record, 500, kVelocityTravel1), Velocity(c.h, c.h), 1e-9);
        EXPECT_EQ(VelocityAt(*record, -1, kVelocityTravel1), 0.0);
        EXPECT_EQ(VelocityAt(*record, c.count, kVelocityTravel1), 0.0);
    }
}

// At sample 0 only the forward difference moves: v(0) = u, v(1) = 1.5u,
// v(2) = 2u (u one count's velocity); the two missing left neighbours
// repeat the centre: (3u + 1.5u + 2u) / 5.
TEST(GraphVelocity, TheMeanRepeatsTheNearerValuePastTheEnds) {
    const auto record = RampRecord(1000, 1);
    const double u = Velocity(1, 2);
    EXPECT_NEAR(AverageVelocity(*record, 0, kVelocityTravel1), 6.5 * u / 5, 1e-9);
    // At the last sample the right neighbours repeat the centre likewise.
    EXPECT_NEAR(AverageVelocity(*record, 999, kVelocityTravel1), 6.5 * u / 5, 1e-9);
}

TEST(GraphVelocity, BuffersByKindAndTheOverlayBufferWhenSet) {
    const auto record = RampRecord(1000, 1);
    EXPECT_EQ(VelocityAt(*record, 500, kVelocityTravel2), 0.0) << "no second travel loaded";
    record->graphWork.travel2Samples.assign(kChannelBufferSize, 0);
    for (int i = 0; i < 1000; ++i) SetSample16(record->graphWork.travel2Samples.data(), i, static_cast<std::uint16_t>(3 * i));
    EXPECT_NEAR(VelocityAt(*record, 500, kVelocityTravel2), Velocity(6, 2), 1e-9);

    std::vector<std::uint8_t> overlay(kChannelBufferSize, 0);
    for (int i = 0; i < 1000; ++i) SetSample16(overlay.data(), i, static_cast<std::uint16_t>(2 * i));
    record->graphWork.overlayTravelSamples = overlay.data();
    record->graphWork.overlaySampleCount = 1000;
    EXPECT_NEAR(VelocityAt(*record, 500, kVelocityTravel1), Velocity(4, 2), 1e-9);
}

// A manual stroke far out of range scales a steep travel's velocity past
// what a double holds: it reads 0 instead of an infinity.
TEST(GraphVelocity, AVelocityPastWhatADoubleHoldsReadsZero) {
    for (double strokeScale : {1e308, -1e308}) {
        SCOPED_TRACE(strokeScale);
        const auto record = RampRecord(1000, 20);
        record->strokeScale = strokeScale;
        EXPECT_EQ(AverageVelocity(*record, 500, kVelocityTravel1), 0.0);
    }
}

TEST(GraphVelocity, AmplitudeScale) {
    struct {
        int peak;  // deviation from 128 at one sample; -1: no samples
        int scale;
    } const cases[] = {{-1, 30}, {0, 30}, {9, 30}, {10, 11}, {100, 110}, {127, 139}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.peak);
        std::vector<std::uint8_t> samples(100, 128);
        if (c.peak > 0) samples[40] = static_cast<std::uint8_t>(128 - c.peak);
        EXPECT_EQ(AutoScaleAmplitude(samples.data(), c.peak < 0 ? 0 : 100), c.scale);
    }
}

}  // namespace
