// The instruments' 256-byte plan: reading it into a plan, writing a plan into
// it, and English plans through the compact form and back.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/records/plan_builder.h"

using testsupport::DevicePlanBuilder;

namespace {

// Copies the builder's bytes over the record, so the builder must hold at least
// sizeof(DevicePlanRecord) bytes.
DevicePlanRecord ToRecord(const DevicePlanBuilder& bytes) {
    DevicePlanRecord device;
    std::memcpy(&device, bytes.bytes().data(), sizeof device);
    return device;
}

// Reads into a zeroed plan; a withTexts of 1 also copies the texts.
TestPlanRecord Read(const DevicePlanBuilder& bytes, int withTexts = 1) {
    TestPlanRecord plan{};
    ostaGlobals::ConvertDevicePlan(ToRecord(bytes), plan, withTexts);
    return plan;
}

// Takes the plan by value because ConvertToDevicePlan converts a metric plan in place, so the
// caller's plan stays as given.
DevicePlanRecord Write(TestPlanRecord plan) {
    DevicePlanRecord device;
    ostaGlobals::ConvertToDevicePlan(plan, device);
    return device;
}

struct ReadCase {
    const char* name;
    DevicePlanBuilder bytes;
    std::function<void(const TestPlanRecord&)> check;
};

// Each case builds a record from words and codes, then checks the plan ConvertDevicePlan reads
// from it.
TEST(DevicePlan, ReadingEdgeCases) {
    const ReadCase cases[] = {
        {"limit word 65535 is not set", DevicePlanBuilder().Word(1, 65535).Word(75, 65535),
         [](const TestPlanRecord& p) {
             // Unary plus passes each field's value rather than a reference to it, and makes small
             // integer fields print as numbers.
             EXPECT_EQ(+p.ctOpenLow, 0.0);
             EXPECT_EQ(+p.ctDeadResHigh, 0.0);
         }},
        {"limit words are tenths of ms", DevicePlanBuilder().Word(1, 123).Word(12, 7).Word(68, 55),
         [](const TestPlanRecord& p) {
             // Word 1 is 123 tenths, or 12.3 ms. Word 12 is the last limit, Resistor On Delta
             // (Close), and word 68 is the first interval.
             EXPECT_DOUBLE_EQ(+p.ctOpenLow, 12.3);
             EXPECT_DOUBLE_EQ(+p.ctCloseResDelta, 0.7);
             EXPECT_DOUBLE_EQ(+p.ctLiveLow, 5.5);
         }},
        {"second point 32/250", DevicePlanBuilder().Point(1, 32, 250),
         [](const TestPlanRecord& p) {
             EXPECT_EQ(+p.openTravel.point2.kind, 0);
             // Code 32 with 250 hundredths of an inch gives kind 0 at 2.5 in.
             EXPECT_DOUBLE_EQ(+p.openTravel.point2.valueB, 2.5);
         }},
        {"second point 32/250 metric", DevicePlanBuilder().Point(3, 32, 250).Metric(),
         [](const TestPlanRecord& p) { EXPECT_DOUBLE_EQ(+p.closeTravel.point2.valueB, 6.35); }},
        {"first point 32/250", DevicePlanBuilder().Point(0, 32, 250).Metric(),
         [](const TestPlanRecord& p) { EXPECT_DOUBLE_EQ(+p.openTravel.point1.valueB, 25.0); }},
        {"percent point clears valueB", DevicePlanBuilder().Point(2, 128, 40),
         [](const TestPlanRecord& p) {
             // Code 128 is kind 1, with the word as a percent in valueA. The starting plan's
             // valueB of 9 must not survive.
             EXPECT_EQ(+p.closeTravel.point1.kind, 1);
             EXPECT_EQ(+p.closeTravel.point1.valueA, 40.0);
             EXPECT_EQ(+p.closeTravel.point1.valueB, 0.0);  // nothing of the plan before
         }},
        {"distance point clears valueA", DevicePlanBuilder().Point(0, 64, 150),
         [](const TestPlanRecord& p) {
             // Code 64 is kind 2 at 150 hundredths, or 1.5 in, and the starting valueA of 1.0 is
             // cleared.
             EXPECT_EQ(+p.openTravel.point1.kind, 2);
             EXPECT_EQ(+p.openTravel.point1.valueA, 0.0);
             EXPECT_DOUBLE_EQ(+p.openTravel.point1.valueB, 1.5);
         }},
        {"unknown code gives no point", DevicePlanBuilder().Point(0, 3, 500),
         [](const TestPlanRecord& p) {
             // Code 3 is no known code, so the point reads as kNoTravelPoint with both values
             // zeroed.
             EXPECT_EQ(+p.openTravel.point1.kind, kNoTravelPoint);
             EXPECT_EQ(+p.openTravel.point1.valueA, 0.0);
             EXPECT_EQ(+p.openTravel.point1.valueB, 0.0);
         }},
        {"manual stroke code", DevicePlanBuilder().VelocityMethod(64).Word(31, 150),
         [](const TestPlanRecord& p) {
             // Code 64 in the method byte sets the manual stroke flag and resets velocityMode from
             // the starting 2 to 0. Word 31 gives the stroke: 150 is 1.5 in.
             EXPECT_EQ(+p.velocityMode, 0);
             EXPECT_EQ(+p.manualStroke, 1);
             EXPECT_DOUBLE_EQ(+p.manualStrokeValue, 1.5);
         }},
        {"metric limits", DevicePlanBuilder().Metric().Word(13, 100).Word(21, 1000).Word(66, 500),
         [](const TestPlanRecord& p) {
             // With the metric bit, word 13 (100 hundredths, 1 in) gives 2.54 cm to both strokes,
             // since both operations share it. Word 21, the closing velocity low of 10 ft/s, is
             // read as m/s. Word 66 (500 thousandths, 0.5 in per degree) becomes 1.27.
             EXPECT_EQ(+p.unitSystem, kUnitsMetric);
             EXPECT_DOUBLE_EQ(+p.openTravel.strokeLow, 2.54);
             EXPECT_DOUBLE_EQ(+p.closeTravel.strokeLow, 2.54);
             EXPECT_DOUBLE_EQ(+p.closeTravel.velocityLow, 10.0 * 0.304878048);
             EXPECT_DOUBLE_EQ(+p.encoderScale, 0.5 * 2.54);
         }},
        {"20-character text without NUL", DevicePlanBuilder().Model("ABCDEFGHIJKLMNOPQRST").Word(46, 0x4141),
         [](const TestPlanRecord& p) { EXPECT_EQ(FieldText(p.model), "ABCDEFGHIJKLMNOPQRST"); }},
    };
    // Every case starts from the same non-zero plan: velocity mode 2 and first points of kind 6
    // with values 1 and 9. The checks therefore show which fields reading overwrites.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlanRecord plan{};
        plan.velocityMode = 2;
        plan.openTravel.point1 = plan.closeTravel.point1 = TravelPoint{6, 1.0, 9.0};
        ostaGlobals::ConvertDevicePlan(ToRecord(c.bytes), plan, 1);
        c.check(plan);
    }
}

// Shot after shot is converted into the same plan: nothing of an earlier
// record may stay in the fields a record gives. Every ordered pair of fixture
// plans, converted one after the other, equals the second converted alone.
TEST(DevicePlan, EachConversionGivesItsFieldsFromTheRecordAlone) {
    // A non-zero start plan with a company text shows whether anything of the start plan or of the
    // first record stays behind.
    TestPlanRecord start{};
    start.velocityMode = 2;
    SetFieldText(start.company, "kept");
    const auto plans = testsupport::FixtureDevicePlans();
    for (int withTexts : {0, 1}) {
        for (const auto& [firstName, first] : plans) {
            for (const auto& [secondName, second] : plans) {
                SCOPED_TRACE(firstName + " then " + secondName + (withTexts ? ", with texts" : ""));
                TestPlanRecord fresh = start;
                ostaGlobals::ConvertDevicePlan(ToRecord(second), fresh, withTexts);
                TestPlanRecord reused = start;
                ostaGlobals::ConvertDevicePlan(ToRecord(first), reused, withTexts);
                ostaGlobals::ConvertDevicePlan(ToRecord(second), reused, withTexts);
                // memcmp compares every byte of the record, so a value left behind anywhere is
                // caught, including in fields the second record does not set.
                EXPECT_EQ(std::memcmp(&reused, &fresh, sizeof fresh), 0);
            }
        }
    }
    // Written back after a manual-stroke plan, the velocity method byte is the plain code again.
    TestPlanRecord plan = start;
    // Reading a manual-stroke record sets the flag.
    ostaGlobals::ConvertDevicePlan(ToRecord(DevicePlanBuilder().VelocityMethod(64).Word(31, 150)), plan, 0);
    ASSERT_EQ(+plan.manualStroke, 1);
    // Reading a code-128 record next must clear the flag, or writing would give the manual stroke
    // code 64.
    ostaGlobals::ConvertDevicePlan(ToRecord(DevicePlanBuilder().VelocityMethod(128)), plan, 0);
    EXPECT_EQ(+Write(plan).velocityMethod, 128);
}

TEST(DevicePlan, TextsAreCopiedOnlyWhenAsked) {
    TestPlanRecord plan{};
    SetFieldText(plan.model, "kept");
    // A withTexts of 0 leaves the model as it was, while Read's default of 1 replaces it.
    ostaGlobals::ConvertDevicePlan(ToRecord(DevicePlanBuilder().Model("new")), plan, 0);
    EXPECT_EQ(FieldText(plan.model), "kept");
    EXPECT_EQ(FieldText(Read(DevicePlanBuilder().Model("new")).model), "new");
}

struct WriteCase {
    const char* name;
    std::function<void(TestPlanRecord&)> setup;
    std::function<void(const DevicePlanRecord&)> check;
};

// Each case writes a zeroed plan with one change and checks the record's fields.
TEST(DevicePlan, WritingEdgeCases) {
    const WriteCase cases[] = {
        {"zero limit is 0, not 65535", [](TestPlanRecord& p) { p.ctOpenLow = 0.0; },
         [](const DevicePlanRecord& d) { EXPECT_EQ(+d.contactLimits[0], 0); }},
        {"12.34 ms is 123", [](TestPlanRecord& p) { p.ctOpenLow = 12.34; },
         [](const DevicePlanRecord& d) { EXPECT_EQ(+d.contactLimits[0], 123); }},
        {"negative values clamp at 0",
         [](TestPlanRecord& p) {
             // Negative times and distances are both written as 0.
             p.ctOpenHigh = -5.0;
             p.openTravel.strokeLow = -1.0;
         },
         [](const DevicePlanRecord& d) {
             EXPECT_EQ(+d.contactLimits[1], 0);
             EXPECT_EQ(+d.strokeLow, 0);
         }},
        {"too large values clamp below not set",
         [](TestPlanRecord& p) {
             // A time limit stops at 65534 because 65535 marks a limit that is not set. A distance
             // has no such mark and stops at 65535.
             p.ctOpenLow = 7000.0;
             p.openTravel.strokeHigh = 700.0;
         },
         [](const DevicePlanRecord& d) {
             EXPECT_EQ(+d.contactLimits[0], 65534);
             EXPECT_EQ(+d.strokeHigh, 65535);
         }},
        {"kind 5 is written as distance from close",
         [](TestPlanRecord& p) { p.openTravel.point2 = TravelPoint{5, 12.0, 1.25}; },
         [](const DevicePlanRecord& d) {
             // Kind 5 keeps only its distance, under code 64 with 1.25 in written as 125; its 12
             // ms time is dropped.
             EXPECT_EQ(+d.pointCode[1], 64);
             EXPECT_EQ(+d.pointValue[1], 125);
         }},
        {"kind outside 0-6 leaves code and word 0",
         [](TestPlanRecord& p) { p.closeTravel.point1 = TravelPoint{9, 12.0, 1.25}; },
         [](const DevicePlanRecord& d) {
             // Kind 9 has no code, so both the code byte and the value word stay 0.
             EXPECT_EQ(+d.pointCode[2], 0);
             EXPECT_EQ(+d.pointValue[2], 0);
         }},
        {"percent is truncated", [](TestPlanRecord& p) { p.openTravel.point1 = TravelPoint{1, 37.9, 0.0}; },
         [](const DevicePlanRecord& d) { EXPECT_EQ(+d.pointValue[0], 37); }},
        {"velocity mode 3 is the manual stroke code", [](TestPlanRecord& p) { p.velocityMode = 3; },
         [](const DevicePlanRecord& d) { EXPECT_EQ(+d.velocityMethod, 64); }},
        {"manual stroke wins over the mode",
         [](TestPlanRecord& p) {
             // The manual stroke flag takes precedence over velocity mode 1.
             p.velocityMode = 1;
             p.manualStroke = 1;
         },
         [](const DevicePlanRecord& d) { EXPECT_EQ(+d.velocityMethod, 64); }},
        {"mode 0 is 128", [](TestPlanRecord&) {}, [](const DevicePlanRecord& d) { EXPECT_EQ(+d.velocityMethod, 128); }},
        {"degrees plan goes out in inches with the metric bit",
         [](TestPlanRecord& p) {
             // A degrees plan is written as metric, with its stored values taken as cm and
             // unitFlags 0x80. So 2.54 becomes 100 hundredths of an inch, 3.048 becomes 1000
             // hundredths of ft/s, and an encoder of 2.54 becomes 1000 thousandths.
             p.unitSystem = kUnitsDegrees;
             p.openTravel.strokeLow = 2.54;
             p.openTravel.velocityLow = 3.048;
             p.encoderScale = 2.54;
         },
         [](const DevicePlanRecord& d) {
             EXPECT_EQ(+d.unitFlags, 0x80);
             EXPECT_EQ(+d.strokeLow, 100);
             EXPECT_EQ(+d.openLimits.velocityLow, 1000);
             EXPECT_EQ(+d.encoderScale, 1000);
         }},
        {"25-character model keeps 20 without NUL",
         [](TestPlanRecord& p) { SetFieldText(p.model, "ABCDEFGHIJKLMNOPQRSTUVWXY"); },
         [](const DevicePlanRecord& d) {
             // The model keeps only its first 20 characters with no NUL, and nothing spills into
             // the manufacturer's first byte.
             EXPECT_EQ(std::string(d.model, 20), "ABCDEFGHIJKLMNOPQRST");
             EXPECT_EQ(+d.manufacturer[0], 0);
         }},
    };
    // Each case starts from a zeroed plan, so the check sees only its own setup.
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlanRecord plan{};
        c.setup(plan);
        c.check(Write(plan));
    }
}

// Mode 3 has no code and goes out as a manual stroke. Kind 5 goes out as a plain distance from
// close.
TEST(DevicePlan, LossyCasesReadBackAsTheyAreKept) {
    TestPlanRecord plan{};
    plan.velocityMode = 3;
    plan.openTravel.point2 = TravelPoint{5, 12.0, 1.25};
    DevicePlanRecord device = Write(plan);
    TestPlanRecord back{};
    ostaGlobals::ConvertDevicePlan(device, back, 1);
    // Read back, the plan has mode 0 with the manual flag set and a stroke of 0, since no stroke
    // value was set.
    EXPECT_EQ(+back.velocityMode, 0);
    EXPECT_EQ(+back.manualStroke, 1);
    EXPECT_EQ(+back.manualStrokeValue, 0.0);
    EXPECT_EQ(+back.openTravel.point2.kind, 2);  // the time part is lost
    EXPECT_DOUBLE_EQ(+back.openTravel.point2.valueB, 1.25);

    plan = TestPlanRecord{};
    plan.unitSystem = kUnitsDegrees;
    plan.openTravel.strokeLow = 2.54;
    // `back` is reused from above; the degrees plan goes out with the metric bit.
    ostaGlobals::ConvertDevicePlan(Write(plan), back, 1);
    // It reads back as metric, its stroke passing through inches and back to within 1e-12.
    EXPECT_EQ(+back.unitSystem, kUnitsMetric);
    EXPECT_NEAR(+back.openTravel.strokeLow, 2.54, 1e-12);
}

// Shows that the conversion changes its plan argument as well as filling the record.
TEST(DevicePlan, ConvertToDevicePlanConvertsAMetricPlanInPlace) {
    TestPlanRecord plan{};
    plan.unitSystem = kUnitsMetric;
    plan.manualStrokeValue = 2.54;
    DevicePlanRecord device;
    ostaGlobals::ConvertToDevicePlan(plan, device);
    // The caller's 2.54 cm has itself become 1.0 in., and the word holds 100.
    EXPECT_NEAR(+plan.manualStrokeValue, 1.0, 1e-8);
    EXPECT_EQ(+device.manualStroke, 100);
}

// English plans whose values the words hold exactly come back unchanged.
TEST(DevicePlan, EnglishPlansRoundTrip) {
    // Each seed's plan uses whole tenths of ms, hundredths of an inch or ft/s, and whole percents,
    // so it comes back bit for bit. 6553.4 ms is the largest limit word.
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        TestPlanRecord plan{};
        SetFieldText(plan.model, "Model " + std::to_string(seed));
        SetFieldText(plan.manufacturer, "Maker");
        SetFieldText(plan.comment1, "Comment");
        plan.ctOpenLow = 10.5 * seed;
        plan.ctCloseResDelta = seed / 10.0;
        plan.ctLiveHigh = 33.3;
        plan.ctDeadResHigh = 6553.4;
        for (TravelAnalysis* t : {&plan.openTravel, &plan.closeTravel}) {
            t->strokeLow = 3.25;
            t->strokeHigh = 4.5 * seed;
            t->velocityLow = 10.0 + seed;
            t->velocityHigh = 20.01;
            t->bounceBackLow = 0.05;
            t->bounceBackHigh = 0.25;
            t->overtravelLow = 0.1;
            t->overtravelHigh = 0.75;
        }
        // Seed 1 uses a percent of 25 in valueA. Seeds 2 and 3 use kind 3 with a time of 1.5 ms in
        // valueB.
        plan.openTravel.point1 = TravelPoint{static_cast<std::uint16_t>(seed == 1 ? 1 : 3), 0.0, 0.0};
        if (seed == 1) plan.openTravel.point1.valueA = 25.0; else plan.openTravel.point1.valueB = 1.5;
        plan.openTravel.point2 = TravelPoint{2, 0.0, 0.75};
        plan.closeTravel.point1 = TravelPoint{4, 0.0, 2.5};
        plan.closeTravel.point2 = TravelPoint{0, 0.0, 1.33};
        // Modes 0, 1 and 2 in turn, each of which has a code of its own.
        plan.velocityMode = static_cast<std::uint16_t>(seed - 1);
        plan.velocityConstant = 12.34;
        // Set while manualStroke is 0, so word 31 must round-trip without the flag.
        plan.manualStrokeValue = 5.5;
        plan.encoderMode = 128;
        plan.encoderScale = 0.125;

        TestPlanRecord back{};
        ostaGlobals::ConvertDevicePlan(Write(plan), back, 1);
        // memcmp over the whole record requires every double to come back exactly, not just close.
        EXPECT_EQ(std::memcmp(&back, &plan, sizeof plan), 0);
    }
}

}  // namespace
