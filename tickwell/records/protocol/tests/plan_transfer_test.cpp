// The device-plan conversion in Tickwell's form and the plan transfers to and
// from the timer's slots.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ostaline/records/record/DevicePlanRecord.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_builder.h"
#include "tickwell/records/tests/timer_fixture.h"
#include "tickwell/records/protocol/twDevicePlan.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/protocol/twPlanTransfer.h"

namespace {

using testsupport::DevicePlanBuilder;
using testsupport::PlanBuilder;

DevicePlanRecord DeviceRecord(const DevicePlanBuilder& builder) {
    DevicePlanRecord device;
    std::memcpy(&device, builder.bytes().data(), sizeof device);
    return device;
}

// The timer's plan is converted into the plan in hand (a download's into the
// global plan, shot after shot): every ordered pair of fixture plans converted
// one after the other equals the second converted alone, so no shot is
// analysed with a reference point or limit of the shot before.
TEST(DevicePlanConversion, EachConversionGivesItsFieldsFromTheRecordAlone) {
    TestPlanRecord start{};
    start.openTravel.point1 = TravelPoint{2, 0.0, 1.0};   // distance from close, 1 in.
    start.closeTravel.point2 = TravelPoint{0, 0.0, 2.0};  // contact + distance, 2 in.
    const auto plans = testsupport::FixtureDevicePlans();
    for (const auto& [firstName, first] : plans) {
        for (const auto& [secondName, second] : plans) {
            SCOPED_TRACE(firstName + " then " + secondName);
            TestPlanRecord fresh = start;
            ConvertDevicePlan(DeviceRecord(second), fresh, 0);
            TestPlanRecord reused = start;
            ConvertDevicePlan(DeviceRecord(first), reused, 0);
            ConvertDevicePlan(DeviceRecord(second), reused, 0);
            EXPECT_EQ(std::memcmp(&reused, &fresh, sizeof fresh), 0);
        }
    }
}

TEST(DevicePlanConversion, AMetricRecordConvertsItsValuesOnceAndAnUnknownCodeGivesNoPoint) {
    TestPlanRecord plan{};
    plan.openTravel.point1 = TravelPoint{2, 0.0, 1.0};
    const DevicePlanRecord device =
        DeviceRecord(DevicePlanBuilder().Metric().Point(0, 99, 7).Point(1, 64, 150).Word(13, 250));
    ConvertDevicePlan(device, plan, 0);
    EXPECT_EQ(+plan.unitSystem, kUnitsMetric);
    const TravelPoint open1 = plan.openTravel.point1, open2 = plan.openTravel.point2;
    EXPECT_EQ(+open1.kind, kNoTravelPoint);
    EXPECT_EQ(+open1.valueB, 0.0);
    EXPECT_EQ(+open2.kind, 2);
    EXPECT_DOUBLE_EQ(open2.valueB, 1.5 * 2.54);
    EXPECT_DOUBLE_EQ(+plan.openTravel.strokeLow, 2.5 * 2.54);  // set once, converted once
}

class PlanTransferTest : public TimerFixture {
protected:
    PlanTransferTest() { std::strcpy(g_systemConfig.setupFolder, folder.path().c_str()); }
    testsupport::TempDir folder;
};

TEST_F(PlanTransferTest, DownloadStartsFromTheDefaultPlanAndTakesTheSlotsRecord) {
    PlanBuilder().Units(kUnitsEnglish).TravelPoint(0, 1, 2, 0.0, 1.0).WriteTickwellSet(folder / "DEFAULT.SET");
    testsupport::SimPlan slot;
    slot.number = 4;
    const std::string record = DevicePlanBuilder()
                                   .Word(1, 125)
                                   .Word(2, kDeviceWordNotSet)
                                   .Word(31, 100)
                                   .Metric()
                                   .Point(0, 99, 1)
                                   .Model("VCB-15")
                                   .Manufacturer("ACME")
                                   .Comment1("Bay 4")
                                   .bytes();
    slot.record.assign(record.begin(), record.end());
    timer.instrument.plans = {slot};
    Attach(TimerLink::Usb);
    ASSERT_EQ(CommInit(), 1);

    std::strcpy(g_testPlan.company, "OLD COMPANY");
    ASSERT_EQ(DownloadPlan(g_testPlan, 4), 1);
    EXPECT_DOUBLE_EQ(+g_testPlan.ctOpenLow, 12.5);
    EXPECT_DOUBLE_EQ(+g_testPlan.ctOpenHigh, 0.0);  // 65535: not set
    EXPECT_DOUBLE_EQ(+g_testPlan.manualStrokeValue, 2.54);
    EXPECT_EQ(+g_testPlan.unitSystem, kUnitsMetric);
    const TravelPoint open1 = g_testPlan.openTravel.point1;
    EXPECT_EQ(+open1.kind, kNoTravelPoint);  // the slot's unknown code, not DEFAULT.SET's point
    EXPECT_EQ(+open1.valueB, 0.0);
    EXPECT_STREQ(g_testPlan.model, "VCB-15");
    EXPECT_STREQ(g_testPlan.manufacturer, "ACME");
    EXPECT_STREQ(g_testPlan.comment1, "Bay 4");
    EXPECT_STREQ(g_testPlan.company, "");  // from the defaults
    EXPECT_EQ(SharedCommands().back(), "U04");
}

TEST_F(PlanTransferTest, APlanThatDoesNotComeLeavesThePlanInHandAsItWas) {
    Attach(TimerLink::Usb);  // the timer holds no plan 9
    ASSERT_EQ(CommInit(), 1);
    g_testPlan.ctOpenLow = 5.0;  // an edit not yet saved
    g_testPlan.unitSystem = kUnitsMetric;
    SetUnits();
    g_planPath = "/plans/EDITED.SET";
    TestPlanRecord other{};
    other.ctOpenLow = 6.0;
    EXPECT_EQ(DownloadPlan(g_testPlan, 9), 0);
    EXPECT_EQ(DownloadPlan(other, 9), 0);
    EXPECT_EQ(+g_testPlan.ctOpenLow, 5.0);
    EXPECT_EQ(+other.ctOpenLow, 6.0);
    EXPECT_EQ(g_planPath, "/plans/EDITED.SET");
    EXPECT_STREQ(g_distanceUnit, "mm");
    EXPECT_EQ(Shown(), (std::vector<std::string>(2, "Error reading test plan from device")));
}

TEST_P(TimerOnEachLink, UploadWritesTheDeviceRecordAndLeavesThePlanAsItWas) {
    Attach(GetParam());
    TestPlanRecord plan{};
    plan.unitSystem = kUnitsMetric;
    plan.manualStrokeValue = 2.54;
    plan.ctCloseHigh = 33.3;
    std::strcpy(plan.model, "VCB-15");
    ASSERT_EQ(UploadPlan(plan, 7), 1);
    EXPECT_DOUBLE_EQ(+plan.manualStrokeValue, 2.54);

    TestPlanRecord copy = plan;
    DevicePlanRecord expected;
    ConvertToDevicePlan(copy, expected);
    const std::vector<std::uint8_t> stored = With([](testsupport::TimerSimulator& t) {
        return t.instrument.plans.empty() ? std::vector<std::uint8_t>{} : t.instrument.plans[0].record;
    });
    ASSERT_EQ(stored.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(stored.data(), &expected, sizeof expected), 0);
    EXPECT_EQ(stored[71], kDeviceMetricFlag);
    EXPECT_EQ(stored[62] | stored[63] << 8, 100);  // 1.00 in.
    EXPECT_EQ(SharedCommands().back(), "D07");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PlanTransferTest, AnUploadTheTimerRefusesOrDoesNotAcknowledge) {
    timer.instrument.faults.refusePlanUpload = true;
    Attach(TimerLink::Usb);
    const TestPlanRecord plan{};
    EXPECT_EQ(UploadPlan(plan, 2), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Error response from KR5100"}));

    ui->shown.clear();
    timer.instrument.faults.refusePlanUpload = false;
    // After the 8 bytes above ("OK" CR LF to "B", "NO" CR LF), "OK" CR LF to
    // "B" and "GO" CR LF, then nothing.
    timer.instrument.faults.cutAfterBytes = 16;
    EXPECT_EQ(UploadPlan(plan, 2), 0);  // the timer may not have stored it
    EXPECT_EQ(Shown(), (std::vector<std::string>{"No response from KR5100"}));
}

}  // namespace
