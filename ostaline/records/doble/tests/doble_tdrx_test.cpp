// The XML Doble plan import: nameplate, tolerances and motion limits, the
// velocity zones of each direction, the number reads, and the failures.

#include <gtest/gtest.h>

#include <filesystem>

#include "ostaline/records/doble/tests/doble_import_fixture.h"
#include "testsupport/doble/tdrx_builder.h"

using testsupport::TdrxBuilder;

namespace {

// Every test here converts on top of the fixture's default plan, so any plan field the document
// leaves unset reads back with the default plan's value, such as the open travel points {1, 44,
// 44} and {1, 55, 55}.
class DobleTdrx : public DobleImportTest {
protected:
    // Converts the document; the plan written (the test fails unless the conversion succeeded).
    TestPlanRecord Convert(const TdrxBuilder& tdrx) {
        // Every call writes the same breaker.tdrx and breaker.set, overwriting the previous case's
        // files; tests that loop must clear ui->shown first, because the check below expects no
        // message box at all.
        const std::string source = dir.WriteFile("breaker.tdrx", tdrx.Build());
        EXPECT_EQ(record->ConvertDobleXmlPlan(source, dir / "breaker.set"), 1);
        EXPECT_TRUE(ui->shown.empty());
        return ReadSet(dir / "breaker.set");
    }
};

// Attributes of a timing tolerance element, all in microseconds; the plan keeps each one as whole
// milliseconds.
TdrxBuilder::Attributes Tolerance(const char* minimum, const char* maximum, const char* synchronization) {
    return {{"minimum", minimum}, {"maximum", maximum}, {"synchronization-first-to-last-in-breaker", synchronization}};
}

// Attributes of a motion window in micro travel units; the plan's limits are (expected − minus) /
// 10000 and (expected + plus) / 10000, so 100000, 5000, 5000 gives 9.5 and 10.5.
TdrxBuilder::Attributes Window(const char* expected, const char* minus, const char* plus) {
    return {{"expected", expected}, {"minus", minus}, {"plus", plus}};
}

TEST_F(DobleTdrx, NameplateTolerancesAndMotionLimitsFillAMetricPlan) {
    TdrxBuilder tdrx;
    // The nameplate texts test the XML reading: the UTF-8 é becomes one byte, surrounding spaces
    // and newlines are trimmed, the entity and the CDATA section are decoded, and Description goes
    // into comment1, cut to fit its field.
    tdrx.Nameplate("Manufacturer", "Caf\xC3\xA9 Breakers")
        .Nameplate("CircuitNumber", "\n   Bay 7  \n")
        .Nameplate("Operator", "A &amp; B")
        .Nameplate("ModelNumber", "M-100")
        .Nameplate("SerialNumber", "<![CDATA[S<1>]]>")
        .Nameplate("Description", "0123456789012345678901234567890123456789")
        .TimingLimit("main-contact-open-tolerance-microseconds", Tolerance("25999", "33000", "2500"))
        .TimingLimit("resistor-contact-open-tolerance-microseconds", Tolerance("20000", "30999", "1000"))
        .TimingLimit("tripfree-dwell-tolerance-microseconds", Tolerance("40000", "60000", "9000"))
        .TimingLimit("reclose-dead-tolerance-microseconds", Tolerance("300000", "400000", "9000"))
        .TimingLimit("main-contact-close-tolerance-microseconds", Tolerance("50000", "70000", "4999"))
        .TimingLimit("resistor-contact-close-tolerance-microseconds", Tolerance("45000", "65000", "3000"))
        .Motion("total-travel-micro-travel-units", Window("100000", "5000", "5000"))
        .Motion("over-travel-on-open-micro-travel-units", Window("20000", "5000", "10000"))
        .Motion("over-travel-on-close-micro-travel-units", Window("10000", "0", "2500"))
        .Motion("rebound-on-open-micro-travel-units", Window("5000", "5000", "0"))
        .Motion("rebound-on-close-micro-travel-units", Window("7500", "2500", "2500"));
    const TestPlanRecord plan = Convert(tdrx);

    EXPECT_EQ(+plan.unitSystem, kUnitsMetric);
    EXPECT_EQ(FieldText(plan.manufacturer), "Caf\xE9 Breakers");  // in the plan's 8-bit code page
    EXPECT_EQ(FieldText(plan.circuit), "Bay 7");
    EXPECT_EQ(FieldText(plan.operatorName), "A & B");
    EXPECT_EQ(FieldText(plan.model), "M-100");
    EXPECT_EQ(FieldText(plan.serialNumber), "S<1>");
    EXPECT_EQ(FieldText(plan.comment1), "01234567890123456789012345678");  // 29 and the terminator

    // Microseconds are truncated to whole milliseconds: 25999 gives 25, not 26, and a
    // synchronization of 4999 gives 4 for ctCloseDelta.
    EXPECT_EQ(+plan.ctOpenLow, 25.0);  // whole milliseconds, the fraction dropped
    EXPECT_EQ(+plan.ctOpenHigh, 33.0);
    EXPECT_EQ(+plan.ctOpenDelta, 2.0);
    EXPECT_EQ(+plan.ctOpenResLow, 20.0);
    EXPECT_EQ(+plan.ctOpenResHigh, 30.0);
    EXPECT_EQ(+plan.ctOpenResDelta, 1.0);
    // The trip-free dwell and reclose dead tolerances fill the ctLive and ctDead pairs; their
    // synchronization value lands in no field checked here.
    EXPECT_EQ(+plan.ctLiveLow, 40.0);
    EXPECT_EQ(+plan.ctLiveHigh, 60.0);
    EXPECT_EQ(+plan.ctDeadLow, 300.0);
    EXPECT_EQ(+plan.ctDeadHigh, 400.0);
    EXPECT_EQ(+plan.ctCloseLow, 50.0);
    EXPECT_EQ(+plan.ctCloseHigh, 70.0);
    EXPECT_EQ(+plan.ctCloseDelta, 4.0);
    EXPECT_EQ(+plan.ctCloseResLow, 45.0);
    EXPECT_EQ(+plan.ctCloseResHigh, 65.0);
    EXPECT_EQ(+plan.ctCloseResDelta, 3.0);

    // Total travel sets the stroke of both directions: 95000 / 10000 and 105000 / 10000.
    for (const TravelAnalysis& travel : {plan.openTravel, plan.closeTravel}) {
        EXPECT_DOUBLE_EQ(+travel.strokeLow, 9.5);
        EXPECT_DOUBLE_EQ(+travel.strokeHigh, 10.5);
        EXPECT_EQ(+travel.velocityLow, 0.0);  // no velocity zones
        EXPECT_EQ(+travel.velocityHigh, 0.0);
    }
    // Over-travel on open gives 20000 − 5000 = 15000 → 1.5 and 20000 + 10000 → 3.0; on close, a
    // zero minus leaves the low at the expected 1.0.
    EXPECT_DOUBLE_EQ(+plan.openTravel.overtravelLow, 1.5);
    EXPECT_DOUBLE_EQ(+plan.openTravel.overtravelHigh, 3.0);
    EXPECT_DOUBLE_EQ(+plan.closeTravel.overtravelLow, 1.0);
    EXPECT_DOUBLE_EQ(+plan.closeTravel.overtravelHigh, 1.25);
    // On open, rebound minus equals expected, so the low is 0.0 and the zero plus leaves the high
    // at 0.5.
    EXPECT_DOUBLE_EQ(+plan.openTravel.bounceBackLow, 0.0);
    EXPECT_DOUBLE_EQ(+plan.openTravel.bounceBackHigh, 0.5);
    EXPECT_DOUBLE_EQ(+plan.closeTravel.bounceBackLow, 0.5);
    EXPECT_DOUBLE_EQ(+plan.closeTravel.bounceBackHigh, 1.0);
    ExpectPoint(plan.openTravel.point1, 1, 44.0, 44.0);  // no zone: the default plan's points
    ExpectPoint(plan.closeTravel.point2, 1, 66.0, 66.0);
    EXPECT_EQ(+plan.ctLiveResLow, 7.5);
    ExpectDefaultsKept(plan);
}

TEST_F(DobleTdrx, EachZoneFormSetsItsDirectionsPointsAndVelocityLimits) {
    struct Case {
        const char* element;
        TdrxBuilder::Attributes attributes;
        bool opening;
        int kind1;
        double valueB1;
        int kind2;
        double valueB2;
    };
    // With the default plan's points open {1, 44, 44} {1, 55, 55}, close {1, 33, 33} {1, 66, 66}.
    const Case cases[] = {
        {"open-velocity-zone-specification-distance-distance",
         {{"from-position-micro-travel-units", "10000"}, {"to-position-micro-travel-units", "30000"}},
         true,
         2,
         1.0,
         2,
         3.0},
        {"open-velocity-zone-specification-open-time", {{"to-time-micro-seconds", "2500"}}, true, 0, 44.0, 3, 2.5},
        {"open-velocity-zone-specification-open-distance",
         {{"to-position-micro-travel-units", "20000"}},
         true,
         0,
         44.0,
         2,
         2.0},
        {"close-velocity-zone-specification-distance-distance",
         {{"from-position-micro-travel-units", "5000"}, {"to-position-micro-travel-units", "15000"}},
         false,
         2,
         0.5,
         2,
         1.5},
        {"close-velocity-zone-specification-time-close", {{"from-time-micro-seconds", "1500"}}, false, 4, 1.5, 0, 0.0},
        {"close-velocity-zone-specification-distance-close",
         {{"from-position-micro-travel-units", "7500"}},
         false,
         2,
         0.75,
         0,
         0.0},
    };
    // In the table, distance-distance sets both points to kind 2 at from / 10000 and to / 10000
    // (10000 → 1.0, 30000 → 3.0). The open-time form gives point2 kind 3 with the time in
    // milliseconds (2500 µs → 2.5). The close forms with only a from value leave point2 as kind 0
    // with 0.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ui->shown.clear();
        TdrxBuilder::Attributes attributes = c.attributes;
        // Velocity limits are in micro travel units per second and are divided by 1000000: 3500000
        // gives 3.5 and 5000000 gives 5.0.
        attributes.push_back({"minimum-velocity-micro-travel-units-per-second", "3500000"});
        attributes.push_back({"maximum-velocity-micro-travel-units-per-second", "5000000"});
        const TestPlanRecord plan = Convert(TdrxBuilder().Motion(c.element, attributes));

        // A zone never changes valueA, so the zoned direction keeps the default plan's own valueA:
        // 44 and 55 on open, 33 and 66 on close.
        const TravelAnalysis zoned = c.opening ? plan.openTravel : plan.closeTravel;
        const TravelAnalysis other = c.opening ? plan.closeTravel : plan.openTravel;
        ExpectPoint(zoned.point1, c.kind1, c.opening ? 44.0 : 33.0, c.valueB1);
        ExpectPoint(zoned.point2, c.kind2, c.opening ? 55.0 : 66.0, c.valueB2);
        EXPECT_DOUBLE_EQ(+zoned.velocityLow, 3.5);
        EXPECT_DOUBLE_EQ(+zoned.velocityHigh, 5.0);
        EXPECT_EQ(+other.point1.kind, 1);  // the other direction keeps its points, without limits
        EXPECT_EQ(+other.velocityLow, 0.0);
        EXPECT_EQ(+other.velocityHigh, 0.0);
    }
}

// The sideways element is not a recognised zone form and is skipped. The open-distance element is
// the first recognised one, so its points and its 1.0 and 2.0 limits hold, and the later
// distance-distance zone, with its 8.0 low, is ignored.
TEST_F(DobleTdrx, OnlyTheFirstRecognisedZoneOfADirectionCounts) {
    TdrxBuilder tdrx;
    tdrx.Motion("open-velocity-zone-specification-sideways", {{"to-position-micro-travel-units", "90000"}})
        .Motion("open-velocity-zone-specification-open-distance",
                {{"to-position-micro-travel-units", "20000"},
                 {"minimum-velocity-micro-travel-units-per-second", "1000000"},
                 {"maximum-velocity-micro-travel-units-per-second", "2000000"}})
        .Motion("open-velocity-zone-specification-distance-distance",
                {{"from-position-micro-travel-units", "10000"},
                 {"to-position-micro-travel-units", "30000"},
                 {"minimum-velocity-micro-travel-units-per-second", "8000000"}});
    const TestPlanRecord plan = Convert(tdrx);

    // Open-distance turns point1 into kind 0 with the default value and sets point2 to kind 2 at
    // 20000 / 10000 = 2.0.
    ExpectPoint(plan.openTravel.point1, 0, 44.0, 44.0);
    ExpectPoint(plan.openTravel.point2, 2, 55.0, 2.0);
    EXPECT_DOUBLE_EQ(+plan.openTravel.velocityLow, 1.0);
    EXPECT_DOUBLE_EQ(+plan.openTravel.velocityHigh, 2.0);
}

// Each text goes through both reads: as a tolerance in microseconds into ctOpenLow, and as a
// travel in micro travel units into the stroke low (the minus is absent).
TEST_F(DobleTdrx, NumbersThatDoNotParseGiveZero) {
    struct Case {
        const char* text;
        double wholeMs;      // as a tolerance in microseconds
        double centimetres;  // as a travel in micro travel units
    };
    // "-1999" truncates toward zero to -1 ms. A leading space, a trailing "xyz" and a "+" sign are
    // all accepted. "1.5e4" gives 1.5 as a travel but 0 as a tolerance, so the two reads do not
    // accept the same forms. "nan" and "inf" give zero in both.
    const Case cases[] = {
        {"25999", 25.0, 2.5999},  {"-1999", -1.0, -0.1999},
        {" 42000xyz", 42.0, 4.2}, {"+20000", 20.0, 2.0},
        {"1.5e4", 0.0, 1.5},      {"abc", 0.0, 0.0},
        {"", 0.0, 0.0},           {"nan", 0.0, 0.0},
        {"inf", 0.0, 0.0},        {"99999999999999", 2147483.0, 9999999999.9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui->shown.clear();
        TdrxBuilder tdrx;
        tdrx.TimingLimit("main-contact-open-tolerance-microseconds", {{"minimum", c.text}})
            .Motion("total-travel-micro-travel-units", {{"expected", c.text}});
        const TestPlanRecord plan = Convert(tdrx);
        // The last case caps the tolerance at 2147483647 µs, which gives 2147483 ms, while the
        // travel is not capped and becomes 99999999999999 / 10000.
        EXPECT_EQ(+plan.ctOpenLow, c.wholeMs);
        EXPECT_DOUBLE_EQ(+plan.closeTravel.strokeLow, c.centimetres);
    }
}

// The unclosed nameplate element makes the document fail to parse; it and the missing source
// report the doble message, and an output in a folder that does not exist reports the halcyra one.
TEST_F(DobleTdrx, FailuresWarnAndLeaveNoFile) {
    const std::string broken = dir.WriteFile("broken.tdrx", "<DataModel><nameplate></DataModel>");
    const std::string good = dir.WriteFile("good.tdrx", TdrxBuilder().Build());
    const std::string missingFolder = dir / "no-folder/out.set";
    EXPECT_EQ(record->ConvertDobleXmlPlan(broken, dir / "a.set"), 0);
    EXPECT_EQ(record->ConvertDobleXmlPlan(dir / "missing.tdrx", dir / "a.set"), 0);
    EXPECT_EQ(record->ConvertDobleXmlPlan(good, missingFolder), 0);

    // One message per failure, in the order of the calls; none of them creates a.set or the
    // missing folder.
    ASSERT_EQ(ui->shown.size(), 3u);
    EXPECT_EQ(ui->shown[0].caption, "Warning");
    EXPECT_EQ(ui->shown[0].text, "Can't open doble test plan " + broken);
    EXPECT_EQ(ui->shown[1].text, "Can't open doble test plan " + dir / "missing.tdrx");
    EXPECT_EQ(ui->shown[2].text, "Can't open halcyra test plan " + missingFolder);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.set"));
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

}  // namespace
