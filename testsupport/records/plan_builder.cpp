/*
 * Writes the travel blocks of the 5516-byte plan and builds the named device plans of the fixture
 * set. The open operation's block starts at 1726 and any other operation's at 1826. In a block,
 * point 1 is at +0 and point 2 at +18, each a kind word and two doubles. The eight limit doubles
 * follow from +36 in steps of 8. FixtureDevicePlans returns its plans in a fixed order, each built
 * from a fresh all-zero DevicePlanBuilder.
 */
#include "testsupport/records/plan_builder.h"

namespace testsupport {

namespace {
// Any operation other than 0 gets the close block.
std::size_t TravelOffset(int operation) { return operation == 0 ? 1726 : 1826; }
}  // namespace

PlanBuilder& PlanBuilder::TravelPoint(int operation, int point, std::uint16_t kind, double a, double b) {
    // Any point other than 1 lands at +18. For example, close point 2 puts its kind at 1844, a at
    // 1846 and b at 1854 (2 + 8 + 8 = 18 bytes per point).
    const std::size_t at = TravelOffset(operation) + (point == 1 ? 0 : 18);
    U16(at, kind).F64(at + 2, a).F64(at + 10, b);
    return *this;
}

PlanBuilder& PlanBuilder::TravelLimits(int operation, double velocityLow, double velocityHigh, double strokeLow,
                                       double strokeHigh, double bounceBackLow, double bounceBackHigh,
                                       double overtravelLow, double overtravelHigh) {
    const std::size_t at = TravelOffset(operation);
    // The limits fill +36 to +99. So the open block ends at 1826, where the close block begins,
    // and the close block ends at 1926, where Units writes its word.
    F64(at + 36, velocityLow).F64(at + 44, velocityHigh).F64(at + 52, strokeLow).F64(at + 60, strokeHigh);
    F64(at + 68, bounceBackLow).F64(at + 76, bounceBackHigh).F64(at + 84, overtravelLow).F64(at + 92, overtravelHigh);
    return *this;
}

std::vector<std::pair<std::string, DevicePlanBuilder>> FixtureDevicePlans() {
    std::vector<std::pair<std::string, DevicePlanBuilder>> plans;
    plans.emplace_back("all zero", DevicePlanBuilder());
    plans.emplace_back("English: percent, distance, CT-time and CT-distance points",
                       DevicePlanBuilder()
                           .VelocityMethod(128)
                           .Word(1, 123)
                           .Word(13, 100)
                           .Word(14, 400)
                           .Word(15, 250)
                           .Word(26, 30)
                           .Word(32, 150)
                           .Point(0, 128, 25)
                           .Point(1, 64, 150)
                           .Point(2, 8, 30)
                           .Point(3, 32, 250)
                           .Word(68, 55)
                           .Model("ABCDEFGHIJKLMNOPQRST")
                           .Manufacturer("Maker")
                           .Comment1("first"));
    // Setters not called leave their fields zero, so this plan holds only the metric flag, its
    // method, the listed words, points, model and byte 134.
    DevicePlanBuilder metric;
    metric.Metric()
        .VelocityMethod(64)
        .Word(31, 150)
        .Word(21, 1000)
        .Word(66, 500)
        .Point(0, 32, 15)
        .Point(1, 16, 40)
        .Point(2, 128, 60)
        .Point(3, 64, 300)
        .Model("M")
        .U8(134, 128);  // rotary encoder
    plans.emplace_back("metric, manual stroke, encoder, CT points", metric);
    plans.emplace_back("unknown codes",
                       DevicePlanBuilder().VelocityMethod(32).Point(0, 99, 7).Point(1, 3, 500).Point(2, 255, 1).Point(
                           3, 1, 65535));
    // Every value here is the all-ones word 65535, both in plain words and in the four points'
    // value words.
    plans.emplace_back("limits not set",
                       DevicePlanBuilder()
                           .Word(1, 65535)
                           .Word(12, 65535)
                           .Word(75, 65535)
                           .Point(0, 8, 65535)
                           .Point(1, 16, 65535)
                           .Point(2, 32, 65535)
                           .Point(3, 128, 65535));
    return plans;
}

}  // namespace testsupport
