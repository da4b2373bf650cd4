// The plan record's layout and defaults, the default plan file, the time
// conversions and the record's value semantics.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <iterator>
#include <memory>
#include <vector>

#include "ostaline/records/record/ostaDefaultPlanPath.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_builder.h"

using testsupport::ByteImage;
using testsupport::PlanBuilder;
using testsupport::ReadFile;
using testsupport::TempDir;

namespace {

// The builder writes each field at a raw byte offset in an image the size of the record. The
// memcpy then reads the image back through the struct, so each check ties one offset to one
// member, and a shifted or resized member fails here.
TEST(PlanRecord, FieldsLieAtTheDocumentedOffsets) {
    PlanBuilder bytes;
    bytes.Manufacturer("Maker").Model("M-1").Comment1("first").Units(2).StateThreshold(17).ContactLimit(0, 1.5)
        .ContactLimit(11, 2.5).IntervalLimit(7, 3.5).TravelPoint(1, 2, 6, 4.0, 5.0).ManualStroke(3.25)
        .Encoder(128, 0.75).WipeOverride(24, 0.125).WipeTravelChannel(24, 6).PassFailCheck(1).HeaderFlags(2);
    // Offsets are a block start plus index times element size. 6 * 199 + 4 is the traceOption of
    // the 6-byte channelDisplay entry 199. 1200 + 38 * 3 + 2 * 18 is the 16-bit entry 18 of page
    // row 3, with rows 38 bytes apart.
    bytes.U16(6 * 199 + 4, 0x1234).U16(1200 + 38 * 3 + 2 * 18, 6).U8(2519, 4).U16(2520, 50).U32(3891 + 4 * 199, 7);
    bytes.U16(2835 + 2 * 23, 1).F64(3315 + 288 + 8 * 23, 9.5).U32(5499 + 12, 3);

    TestPlanRecord plan;
    // The memcpy copies the image straight into the struct, so the two sizes must match exactly.
    ASSERT_EQ(bytes.size(), sizeof plan);
    std::memcpy(&plan, bytes.bytes().data(), sizeof plan);
    EXPECT_EQ(FieldText(plan.manufacturer), "Maker");
    EXPECT_EQ(FieldText(plan.model), "M-1");
    EXPECT_EQ(FieldText(plan.comment1), "first");
    // Unary plus makes a plain value, so gtest never binds a reference to the member itself and
    // 8-bit members print as numbers.
    EXPECT_EQ(+plan.unitSystem, 2);
    EXPECT_EQ(+plan.stateThreshold, 17);
    EXPECT_EQ(+plan.ctOpenLow, 1.5);
    EXPECT_EQ(+plan.ctCloseResDelta, 2.5);
    EXPECT_EQ(+plan.ctDeadResHigh, 3.5);
    EXPECT_EQ(+plan.closeTravel.point2.kind, 6);
    EXPECT_EQ(+plan.closeTravel.point2.valueA, 4.0);
    EXPECT_EQ(+plan.closeTravel.point2.valueB, 5.0);
    // The builder's ManualStroke sets the on-flag along with the value, so the flag reads 1.
    EXPECT_EQ(+plan.manualStroke, 1);
    EXPECT_EQ(+plan.manualStrokeValue, 3.25);
    EXPECT_EQ(+plan.encoderMode, 128);
    EXPECT_EQ(+plan.encoderScale, 0.75);
    // The builder's wipe setters count channels from 1, so channel 24 lands in index 23.
    EXPECT_EQ(+plan.wipeOverrideOn[23], 1);
    EXPECT_EQ(+plan.wipeOverride[23], 0.125);
    EXPECT_EQ(+plan.wipeTravelChannel[23], 6u);
    EXPECT_EQ(+plan.passFailCheck, 1u);
    EXPECT_EQ(+plan.headerFlags, 2);
    EXPECT_EQ(+plan.channelDisplay[199].traceOption, 0x1234);
    EXPECT_EQ(+plan.pageChannels[3][18], 6);
    EXPECT_EQ(+plan.testType, 4);
    EXPECT_EQ(+plan.delay2, 50);
    EXPECT_EQ(+plan.customColour[199], 7u);
    // Overrides(n) picks operation n's override block; the raw writes above put a flag and a
    // double at index 23 of two different blocks.
    EXPECT_EQ(+plan.Overrides(1).ctOverrideOn[23], 1);
    EXPECT_EQ(+plan.Overrides(2).resOverride[23], 9.5);
    EXPECT_EQ(+plan.pageVoltage3[3], 3u);
}

TEST(PlanRecord, DefaultsAreSavedAtTheirOffsets) {
    TempDir dir;
    auto record = std::make_unique<ostaGlobals>();
    // SavePlan returns 1 on success. A fresh record holds only built-in defaults, so the saved
    // file pins those defaults byte by byte.
    ASSERT_EQ(record->SavePlan(dir / "defaults.set"), 1);
    ByteImage saved;
    saved.Bytes(0, ReadFile(dir / "defaults.set"));
    ASSERT_EQ(saved.size(), 5516u);

    // Each pin is an offset, a width of 2 or 4 bytes, and the value the defaults must leave there.
    struct Pin { std::size_t offset; int width; std::uint32_t value; };
    const Pin pins[] = {
        {6 * 0, 2, 1},      {6 * 0 + 2, 2, 7},       // code 0: {1, 7, 0}
        {6 * 1, 2, 1},      {6 * 1 + 2, 2, 0xFFFF},  // contacts use their custom colour
        {6 * 25, 2, 0},     {6 * 26, 2, 0},          // V1, V2 not on/off traces
        {6 * 27, 2, 1},     {6 * 33 + 2, 2, 0xFFFF}, {6 * 34 + 2, 2, 7}, {6 * 97 + 2, 2, 0xFFFF},
        {1200, 2, 1},       {1210, 2, 6},            {1212, 2, 0},  // page 1 contacts 1-6
        {1224, 2, 1},       {1226, 2, 2},            {1228, 2, 1}, {1230, 2, 0}, {1232, 2, 1},
        {1238, 2, 0},                                // page 2 empty
        {1352, 2, 20},      {1354, 2, 220},          {1356, 2, 10}, {1358, 2, 5},
        {1726, 2, 1},       {1744, 2, 1},            {1826, 2, 1}, {1844, 2, 1},  // points of kind 1
        {1926, 2, 0},
        {3891 + 4 * 24, 4, 0xFF}, {3891 + 4 * 27, 4, 0xFF00}, {3891 + 4 * 33, 4, 0xFF0000},
        {3891 + 4 * 96, 4, 0xFFFF00}, {3891 + 4 * 98, 4, 0},
        {5491, 4, 1},       {5495, 4, 0},
    };
    for (const Pin& pin : pins) {
        // The width picks a 16- or 32-bit read, and both widen to 32 bits to compare with the pin.
        const std::uint32_t value = pin.width == 2 ? saved.GetU16(pin.offset) : saved.GetU32(pin.offset);
        EXPECT_EQ(value, pin.value) << "at offset " << pin.offset;
    }
    // Each travel point is 18 bytes: a 16-bit kind, then two doubles. The kind at 1726 has its
    // values at 1728 and 1736, the next point's kind is at 1744, and 1846 is the first value of
    // the point whose kind is at 1844.
    EXPECT_EQ(saved.GetF64(1728), 25.0);
    EXPECT_EQ(saved.GetF64(1736), 25.0);
    EXPECT_EQ(saved.GetF64(1846), 50.0);
    EXPECT_EQ(saved.GetF64(1630), 0.0);
}

// The Tickwell file holds only kTickwellPlanSize bytes. Loading it must leave every byte from
// there up to kTestPlanSize zero.
TEST(PlanRecord, TickwellPlanLoadsWithOstalinesTailZero) {
    TempDir dir;
    // The image carries Ostaline's tail; the file ends before it.
    PlanBuilder bytes;
    // The tail fields are made non-zero in the image, so a zero tail after loading shows that none
    // of it came through the file.
    bytes.Model("TW").PassFailCheck(1).HeaderFlags(2).U32(5495, 1).U32(5499, 2);
    const std::string path = bytes.WriteTickwellSet(dir / "tw.set");
    auto record = std::make_unique<ostaGlobals>();
    // LoadPlan returns 1 on success.
    ASSERT_EQ(record->LoadPlan(path), 1);
    EXPECT_EQ(FieldText(record->plan.model), "TW");
    const auto* loaded = reinterpret_cast<const unsigned char*>(&record->plan);
    // Each tail byte is checked on its own, and every byte that is not zero is reported with its
    // offset.
    for (std::size_t i = kTickwellPlanSize; i < kTestPlanSize; ++i) EXPECT_EQ(loaded[i], 0) << "byte " << i;
}

// The file sets six fields. The manufacturer, the contact threshold and the unit system come from
// it, while stateThreshold stays at its built-in 20, wipeTravelChannel at 0 and passFailCheck at
// 1.
TEST(PlanRecord, InitDefaultsReadsTheDefaultPlanButKeepsThreeFields) {
    TempDir dir;
    const std::string defaultSet = PlanBuilder()
                                       .Units(kUnitsMetric)
                                       .Manufacturer("From file")
                                       .StateThreshold(15)
                                       .ContactThreshold(190)
                                       .WipeTravelChannel(3, 2)
                                       .PassFailCheck(0)
                                       .WriteSet(dir / "default.set");

    auto record = std::make_unique<ostaGlobals>();  // no source installed: built-in defaults
    EXPECT_EQ(+record->plan.contactThreshold, 220);
    EXPECT_STREQ(record->distanceUnitText, "in.");

    // The lambda captures the path by reference, so the source is cleared right after the call.
    // This keeps later tests from using this file or a string that has gone.
    SetDefaultPlanPathSource([&] { return defaultSet; });
    record->InitDefaults();
    SetDefaultPlanPathSource({});
    EXPECT_EQ(FieldText(record->plan.manufacturer), "From file");
    EXPECT_EQ(+record->plan.contactThreshold, 190);
    // "mm" shows that InitDefaults applies the file's Metric units after loading it.
    EXPECT_STREQ(record->distanceUnitText, "mm");
    EXPECT_EQ(+record->plan.stateThreshold, 20);
    EXPECT_EQ(+record->plan.wipeTravelChannel[2], 0u);
    EXPECT_EQ(+record->plan.passFailCheck, 1u);

    // With an explicit path that does not exist, InitDefaults falls back to the built-in defaults.
    // It clears the manufacturer loaded before instead of keeping it.
    record->InitDefaults(dir / "missing.set");
    EXPECT_EQ(FieldText(record->plan.manufacturer), "");
    EXPECT_EQ(+record->plan.contactThreshold, 220);
    EXPECT_EQ(+record->plan.openTravel.point2.valueA, 50.0);
}

// Copy construction and assignment must duplicate the sample buffers and the path, so a write to
// one record never shows in the other.
TEST(PlanRecord, CopiesShareNoBuffer) {
    auto original = std::make_unique<ostaGlobals>();
    original->graphWork.currentSamples.assign(16, 1);
    original->samples[0] = 5;
    original->path = "a.dat";
    auto copy = std::make_unique<ostaGlobals>(*original);
    copy->graphWork.currentSamples[0] = 9;
    copy->samples[0] = 6;
    copy->path = "b.dat";
    EXPECT_EQ(+original->graphWork.currentSamples[0], 1);
    EXPECT_EQ(+original->samples[0], 5);
    EXPECT_EQ(original->path, "a.dat");
    *copy = *original;
    EXPECT_EQ(+copy->graphWork.currentSamples[0], 1);
}

// FindChannel scans only the first channelCount directory rows and reports the lowest row whose
// code matches.
TEST(PlanRecord, FindChannelGivesTheFirstRowWithTheCode) {
    auto record = std::make_unique<ostaGlobals>();
    record->shot.channelCount = 3;
    record->shot.channels[0].code = 1;
    record->shot.channels[1].code = 28;
    record->shot.channels[2].code = 28;
    record->shot.channels[3].code = 96;  // beyond channelCount
    int index = -1;
    // Code 28 is in rows 1 and 2, and the first one wins.
    EXPECT_EQ(record->FindChannel(28, &index), 1);
    EXPECT_EQ(index, 1);
    // A miss returns 0 and leaves the index as it was, so callers must check the return before
    // using the index.
    EXPECT_EQ(record->FindChannel(96, &index), 0);
    EXPECT_EQ(index, 1);  // untouched
    EXPECT_EQ(record->FindChannel(1), 1);
    record->shot.channelCount = 1000;  // a damaged count reads no further than the directory
    // Code 2 is in no row, so the scan must stop at the end of the channels array and return 0.
    EXPECT_EQ(record->FindChannel(2, &index), 0);
}

// One row of the rate table: the plan's rate flags, the shot's low-rate flag, and the sample
// period they must give.
struct RateCase {
    std::uint8_t rateFlags;
    bool lowRate;
    double period;
};

class SampleTime : public ::testing::TestWithParam<RateCase> {};

TEST_P(SampleTime, FollowsTheRateFlagsAndTheLowRateFlag) {
    const RateCase& c = GetParam();
    auto record = std::make_unique<ostaGlobals>();
    record->plan.rateFlags = c.rateFlags;
    record->shot.lowRate = c.lowRate;
    EXPECT_DOUBLE_EQ(record->SamplePeriod(), c.period);
    // A normal shot times sample i at (i + 1) periods; a low-rate shot times it at i periods.
    EXPECT_DOUBLE_EQ(record->IndexToTime(0), c.lowRate ? 0.0 : c.period);
    EXPECT_DOUBLE_EQ(record->IndexToTime(9), (c.lowRate ? 9 : 10) * c.period);
    EXPECT_EQ(record->TimeToIndex(0.0), 0);
    // TimeToIndex gives 3 for 4 periods whatever the low-rate flag, which is why a low-rate round
    // trip comes back one short.
    EXPECT_EQ(record->TimeToIndex(4 * c.period), 3);
    // 65537 periods give a count of 65536, whose low 16 bits are 0.
    EXPECT_EQ(record->TimeToIndex(65537 * c.period), 0);  // only the low 16 bits of the count
    // A normal shot gets an index back from its time; a low-rate shot one less.
    EXPECT_EQ(record->TimeToIndex(record->IndexToTime(100)), c.lowRate ? 99 : 100);
}

// Bit 0x01 alone gives 1.0, and 0x40 gives 0.5 with or without 0x01. Bit 0x80 changes nothing, and
// a low-rate shot doubles each period.
INSTANTIATE_TEST_SUITE_P(RateFlags, SampleTime,
                         ::testing::Values(RateCase{0x00, false, 0.05}, RateCase{0x01, false, 1.0},
                                           RateCase{0x40, false, 0.5}, RateCase{0x41, false, 0.5},
                                           RateCase{0x80, false, 0.05}, RateCase{0x00, true, 0.1},
                                           RateCase{0x01, true, 2.0}, RateCase{0x40, true, 1.0},
                                           RateCase{0x41, true, 1.0}));

// A fresh record has no rate flags and is not low-rate, so its period is 0.05.
TEST(SampleTime, EachSamplesOwnTimeReadsThatSampleAtTheShortPeriod) {
    auto record = std::make_unique<ostaGlobals>();
    // 0.2 is 4 periods, so it gives index 3.
    EXPECT_EQ(record->TimeToIndex(0.2), 3);
    // 43 x 0.05 / 0.05 lies just below 43 in floating point: still sample 42.
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(record->TimeToIndex(record->IndexToTime(i)), i) << i;
    // 2.149 / 0.05 is 42.98 periods, which truncates to 42 and gives index 41: a time is never
    // rounded up to the next sample.
    EXPECT_EQ(record->TimeToIndex(record->IndexToTime(42) - 0.001), 41);  // a typed time just before it
    // -1.0 is -20 periods, which gives index -21, and its low 16 bits are 65515.
    EXPECT_EQ(record->TimeToIndex(-1.0), 65515);  // the count's low 16 bits, as stored results have it
}

// A plan number is one a form prints with at most 14 integer digits, in every
// format the forms use; any other (not finite, or longer) is none.
TEST(PlanNumber, IsNoneWhenNotFiniteOrPastFourteenIntegerDigits) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double printable[] = {0.0, -0.0, 1.5, -2.25, 99999999999999.0, -99999999999999.0, 99999999999999.25};
    // 99999999999999.5 prints under %.0f as 100000000000000, fifteen integer digits, while
    // 99999999999999.25 above prints with fourteen.
    const double none[] = {nan, inf, -inf, 1e14, -1e14, 99999999999999.5, 1e303, 1e306, -1e306};
    for (const double v : printable) {
        EXPECT_TRUE(TestPlanRecord::IsPlanNumber(v)) << v;
        EXPECT_EQ(TestPlanRecord::PlanNumber(v), v);
        for (const char* format : {"%.0f", "%.1f", "%.2f", "%.3f"}) {
            char text[400];
            std::snprintf(text, sizeof text, format, std::fabs(v));
            // strcspn up to the point counts the integer digits, and fabs keeps the sign out of
            // that count.
            EXPECT_LE(std::strcspn(text, "."), 14u) << format << " " << text;
        }
    }
    for (const double v : none) {
        EXPECT_FALSE(TestPlanRecord::IsPlanNumber(v)) << v;
        EXPECT_TRUE(std::isnan(TestPlanRecord::PlanNumber(v))) << v;
    }

    // The plan values read through the rule: a contact or resistor override,
    // a wipe override and the encoder scale (shown x10 in a metric plan) that
    // is none is no override and no scale; one that is a plan number stands.
    auto plan = std::make_unique<TestPlanRecord>();
    // This is the time the accessors must fall back to when an override is none.
    const double measured = 33.3;
    for (const bool isNumber : {true, false}) {
        for (const double v : isNumber ? std::vector<double>(std::begin(printable), std::end(printable))
                                       : std::vector<double>(std::begin(none), std::end(none))) {
            SCOPED_TRACE(v);
            // Operations 0 to 2 each have their own override block, and each must follow the same
            // rule.
            for (int operation = 0; operation < 3; ++operation) {
                ContactOverride& overrides = plan->Overrides(operation);
                overrides.ctOverrideOn[2] = 1;
                overrides.resOverrideOn[2] = 1;
                overrides.ctOverride[2] = v;
                overrides.resOverride[2] = v;
                // With the flag on, MainTime and ResistorTime return the override only when it is
                // a plan number; otherwise they return the measured time.
                const double main = overrides.MainTime(2, measured);
                const double resistor = overrides.ResistorTime(2, measured);
                EXPECT_EQ(main, isNumber ? v : measured);
                EXPECT_EQ(resistor, isNumber ? v : measured);
            }
            plan->wipeOverrideOn[4] = 1;
            plan->wipeOverride[4] = v;
            // A wipe override that is none counts as not overridden, even with its flag on.
            EXPECT_EQ(plan->WipeOverridden(4), isNumber);
            plan->encoderScale = v;
            // A factor of 1.0 shows the stored scale unchanged, so the shown value is either v
            // itself or NaN.
            const double shown = plan->EncoderScaleShown(1.0);
            if (isNumber) {
                EXPECT_EQ(shown, v);
            } else {
                EXPECT_TRUE(std::isnan(shown));
            }
        }
    }
    plan->encoderScale = 2e13;  // 2e14 mm shown: 15 integer digits
    // The rule is applied to the shown value: a stored 2e13 passes, but shown at x10 it becomes
    // 2e14 and gives NaN.
    EXPECT_TRUE(std::isnan(plan->EncoderScaleShown(10.0)));
}

}  // namespace
