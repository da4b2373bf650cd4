// The binary Doble plan import: both layouts field by field, absent values,
// files cut short, and the failures that leave no file (a file too short to
// be a plan among them).

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "ostaline/records/doble/ostaDoblePln.h"
#include "ostaline/records/doble/tests/doble_import_fixture.h"
#include "testsupport/doble/doble_pln_builder.h"

using testsupport::DoblePlnBuilder;
using Layout = testsupport::DoblePlnBuilder::Layout;
using testsupport::ReadFile;

namespace {

// The twelve contact time limits in the order of the plan (ctOpenLow .. ctCloseResDelta).
double ContactLimit(const TestPlanRecord& plan, int i) {
    double value;
    std::memcpy(&value, reinterpret_cast<const char*>(&plan) + offsetof(TestPlanRecord, ctOpenLow) + 8 * i, 8);
    return value;
}

using DoblePln = DobleImportTest;

TEST_F(DoblePln, EarlierLayoutFillsTextsLimitsAndTravelOverTheDefaultPlan) {
    DoblePlnBuilder pln(Layout::Earlier, 'V');
    pln.Model("ABCDEFGHIJKLMNOPQ")
        .SerialNumber("SN-1")
        .Circuit("Line 4")
        .Manufacturer("Maker")
        .Station("North")
        .Operator("Pat")
        .UnitByte('M');
    for (int i = 0; i < 12; ++i) pln.Timing(i, static_cast<std::uint16_t>(100 + i));
    pln.Timing(0, 1234).Timing(1, 0xFFFF);
    pln.Stroke(0xFFFF, 80, 40)  // nominal absent
        .Overtravel(pln.kClose, 800, 80, 160)
        .BounceBack(pln.kClose, 400, 0xFFFF, 80)
        .Velocity(pln.kClose, 5000, 6500)
        .Points(pln.kClose, 1600, 2400)
        .Velocity(pln.kOpen, 7000, 0xFFFF)
        .Points(pln.kOpen, 400, 1200);
    const std::string source = pln.WriteFile(dir / "breaker.pln");

    ASSERT_EQ(record->ConvertDoblePlan(source, dir / "breaker.set"), 1);
    EXPECT_TRUE(ui->shown.empty());
    const TestPlanRecord plan = ReadSet(dir / "breaker.set");

    EXPECT_EQ(FieldText(plan.model), "ABCDEFGHIJKLMNOPQ");  // 17 characters without a terminator
    EXPECT_EQ(FieldText(plan.serialNumber), "SN-1");
    EXPECT_EQ(FieldText(plan.circuit), "Line 4");
    EXPECT_EQ(FieldText(plan.manufacturer), "Maker");
    EXPECT_EQ(FieldText(plan.station), "North");
    EXPECT_EQ(FieldText(plan.operatorName), "Pat");
    EXPECT_EQ(+plan.unitSystem, kUnitsMetric);

    EXPECT_DOUBLE_EQ(ContactLimit(plan, 0), 123.4);
    EXPECT_EQ(ContactLimit(plan, 1), 0.0);
    for (int i = 2; i < 12; ++i) EXPECT_DOUBLE_EQ(ContactLimit(plan, i), (100 + i) / 10.0) << "limit " << i;

    for (const TravelAnalysis& travel : {plan.openTravel, plan.closeTravel}) {
        // The open record carries the close record's limits.
        EXPECT_DOUBLE_EQ(+travel.strokeLow, -0.05);
        EXPECT_DOUBLE_EQ(+travel.strokeHigh, 0.1);
        EXPECT_DOUBLE_EQ(+travel.overtravelLow, 0.8);
        EXPECT_DOUBLE_EQ(+travel.overtravelHigh, 1.1);
        EXPECT_DOUBLE_EQ(+travel.bounceBackLow, 0.4);
        EXPECT_DOUBLE_EQ(+travel.bounceBackHigh, 0.5);
    }
    EXPECT_DOUBLE_EQ(+plan.closeTravel.velocityLow, 5.0);
    EXPECT_DOUBLE_EQ(+plan.closeTravel.velocityHigh, 6.5);
    ExpectPoint(plan.closeTravel.point1, 2, 33.0, 2.0);
    ExpectPoint(plan.closeTravel.point2, 2, 66.0, 3.0);
    EXPECT_DOUBLE_EQ(+plan.openTravel.velocityLow, 7.0);
    EXPECT_EQ(+plan.openTravel.velocityHigh, 0.0);
    // The open record is a copy of the close one: its points keep the close record's valueA.
    ExpectPoint(plan.openTravel.point1, 2, 33.0, 0.5);
    ExpectPoint(plan.openTravel.point2, 2, 66.0, 1.5);
    ExpectDefaultsKept(plan);
}

TEST_F(DoblePln, LaterLayoutReadsItsOwnOffsetsAndSigned32BitTravel) {
    DoblePlnBuilder pln(Layout::Later, 'w');  // lower case selects it too
    pln.Manufacturer("Later maker").UnitByte('m');
    pln.U16(3351, 999);  // the earlier layout's open low: not read
    pln.Timing(0, 1234).Timing(6, 0xFFFF).Timing(11, 7);
    pln.Stroke(0xFFFFFFFF, 254, 508)
        .Overtravel(pln.kOpen, 2540, 254, 508)
        .Overtravel(pln.kClose, 5080, 0, 0)
        .BounceBack(pln.kOpen, static_cast<std::uint32_t>(-2540), 0, 0)
        .BounceBack(pln.kClose, 1270, 1270, 1270)
        .Velocity(pln.kClose, 0xFFFF, 3500)  // 16-bit words
        .Velocity(pln.kOpen, 4200, 0xFFFFFFFF)
        .Points(pln.kClose, 2540, 5080)
        .Points(pln.kOpen, 1270, 3810);
    const std::string source = pln.WriteFile(dir / "later.pln");

    ASSERT_EQ(record->ConvertDoblePlan(source, dir / "later.set"), 1);
    const TestPlanRecord plan = ReadSet(dir / "later.set");

    EXPECT_EQ(FieldText(plan.manufacturer), "Later maker");
    EXPECT_EQ(+plan.unitSystem, kUnitsEnglish);  // only an upper-case 'M' is metric
    EXPECT_DOUBLE_EQ(+plan.ctOpenLow, 123.4);
    EXPECT_EQ(+plan.ctCloseLow, 0.0);
    EXPECT_DOUBLE_EQ(+plan.ctCloseResDelta, 0.7);

    for (const TravelAnalysis& travel : {plan.openTravel, plan.closeTravel}) {
        EXPECT_DOUBLE_EQ(+travel.strokeLow, -0.2);
        EXPECT_DOUBLE_EQ(+travel.strokeHigh, 0.1);
    }
    EXPECT_DOUBLE_EQ(+plan.openTravel.overtravelLow, 0.8);
    EXPECT_DOUBLE_EQ(+plan.openTravel.overtravelHigh, 1.1);
    EXPECT_DOUBLE_EQ(+plan.closeTravel.overtravelLow, 2.0);
    EXPECT_DOUBLE_EQ(+plan.closeTravel.overtravelHigh, 2.0);
    EXPECT_DOUBLE_EQ(+plan.openTravel.bounceBackLow, -1.0);
    EXPECT_DOUBLE_EQ(+plan.openTravel.bounceBackHigh, -1.0);
    EXPECT_DOUBLE_EQ(+plan.closeTravel.bounceBackLow, 0.0);
    EXPECT_DOUBLE_EQ(+plan.closeTravel.bounceBackHigh, 1.0);
    EXPECT_EQ(+plan.closeTravel.velocityLow, 0.0);
    EXPECT_DOUBLE_EQ(+plan.closeTravel.velocityHigh, 3.5);
    EXPECT_DOUBLE_EQ(+plan.openTravel.velocityLow, 4.2);
    EXPECT_EQ(+plan.openTravel.velocityHigh, 0.0);
    ExpectPoint(plan.closeTravel.point1, 2, 33.0, 1.0);
    ExpectPoint(plan.closeTravel.point2, 2, 66.0, 2.0);
    ExpectPoint(plan.openTravel.point1, 2, 44.0, 0.5);  // the open record keeps its own valueA
    ExpectPoint(plan.openTravel.point2, 2, 55.0, 1.5);
    ExpectDefaultsKept(plan);
}

TEST(DoblePlnReader, FieldsPastTheEndOfAShortFileAreAbsent) {
    DoblePlnBuilder pln(Layout::Later, 'W');
    pln.Model("ABCDEFGHIJKLMNOPQ").Timing(0, 50).Velocity(pln.kOpen, 4200, 4300).BounceBack(pln.kClose, 2540, 254, 508);
    const std::string& full = pln.bytes();

    // Every length, in a buffer of exactly that size, so that the sanitizers
    // see any read past its end.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        const std::vector<std::uint8_t> bytes(full.begin(), full.begin() + static_cast<long>(length));
        TestPlanRecord plan{};
        ReadDoblePln(bytes, plan);
        if (length == 70) {
            EXPECT_EQ(FieldText(plan.model), "AB");  // the bytes present
            EXPECT_EQ(+plan.unitSystem, kUnitsEnglish);
        }
        if (length == 3682) {  // open velocity low present, high cut in the middle
            EXPECT_DOUBLE_EQ(+plan.openTravel.velocityLow, 4.2);
            EXPECT_EQ(+plan.openTravel.velocityHigh, 0.0);
            EXPECT_DOUBLE_EQ(+plan.ctOpenLow, 5.0);
        }
        if (length == full.size() - 1) {  // the minus of the last triple is cut
            EXPECT_DOUBLE_EQ(+plan.closeTravel.bounceBackLow, 1.0);
            EXPECT_DOUBLE_EQ(+plan.closeTravel.bounceBackHigh, 1.1);
        }
    }
    // A byte 11 beyond the end reads as the earlier layout.
    TestPlanRecord plan{};
    ReadDoblePln(std::vector<std::uint8_t>(11), plan);
    EXPECT_EQ(+plan.closeTravel.point1.kind, 2);
    EXPECT_EQ(+plan.closeTravel.point1.valueB, 0.0);
}

// A file shorter than its layout, an older one or one of a few bytes, gives a
// plan of what it holds: the texts it reaches, the numbers absent.
TEST_F(DoblePln, AShortFileConvertsToThePlanItHolds) {
    const std::string full = DoblePlnBuilder(Layout::Earlier).Station("North Yard").bytes();
    for (const std::size_t length : {std::size_t{0}, std::size_t{105}, std::size_t{200}, std::size_t{3456}}) {
        SCOPED_TRACE(length);
        const std::string set = dir / "short.set";
        ASSERT_EQ(record->ConvertDoblePlan(dir.WriteFile("short.pln", full.substr(0, length)), set), 1);
        auto loaded = std::make_unique<ostaGlobals>();
        ASSERT_EQ(loaded->LoadPlan(set), 1);
        EXPECT_EQ(FieldText(loaded->plan.station), std::string("North Yard").substr(0, length > 100 ? length - 100 : 0));
        EXPECT_EQ(+loaded->plan.closeTravel.velocityHigh, 0.0);
    }
    EXPECT_TRUE(ui->shown.empty());
}

TEST_F(DoblePln, FailuresWarnAndLeaveNoFileOrTheOldOne) {
    const std::string source = DoblePlnBuilder(Layout::Earlier).WriteFile(dir / "ok.pln");
    const std::string missingFolder = dir / "no-folder/out.set";
    EXPECT_EQ(record->ConvertDoblePlan(dir / "missing.pln", dir / "a.set"), 0);
    EXPECT_EQ(record->ConvertDoblePlan(source, missingFolder), 0);
    // A folder opens for reading here but cannot be read: the old plan stays.
    const std::string kept = dir.WriteFile("kept.set", "old plan");
    EXPECT_EQ(record->ConvertDoblePlan(dir.path(), kept), 0);

    ASSERT_EQ(ui->shown.size(), 3u);
    EXPECT_EQ(ui->shown[0].caption, "Warning");
    EXPECT_EQ(ui->shown[0].text, "Can't open doble test plan " + dir / "missing.pln");
    EXPECT_EQ(ui->shown[1].text, "Can't open halcyra test plan " + missingFolder);
    EXPECT_EQ(ui->shown[2].text, "Can't open doble test plan " + dir.path());
    EXPECT_FALSE(std::filesystem::exists(dir / "a.set"));
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
    EXPECT_EQ(ReadFile(kept), "old plan");
    EXPECT_FALSE(testsupport::TemporaryLeftBeside(kept));
}

}  // namespace
