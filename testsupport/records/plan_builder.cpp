#include "testsupport/records/plan_builder.h"

namespace testsupport {

namespace {
std::size_t TravelOffset(int operation) { return operation == 0 ? 1726 : 1826; }
}  // namespace

PlanBuilder& PlanBuilder::TravelPoint(int operation, int point, std::uint16_t kind, double a, double b) {
    const std::size_t at = TravelOffset(operation) + (point == 1 ? 0 : 18);
    U16(at, kind).F64(at + 2, a).F64(at + 10, b);
    return *this;
}

PlanBuilder& PlanBuilder::TravelLimits(int operation, double velocityLow, double velocityHigh, double strokeLow,
                                       double strokeHigh, double bounceBackLow, double bounceBackHigh,
                                       double overtravelLow, double overtravelHigh) {
    const std::size_t at = TravelOffset(operation);
    F64(at + 36, velocityLow).F64(at + 44, velocityHigh).F64(at + 52, strokeLow).F64(at + 60, strokeHigh);
    F64(at + 68, bounceBackLow).F64(at + 76, bounceBackHigh).F64(at + 84, overtravelLow).F64(at + 92, overtravelHigh);
    return *this;
}

}  // namespace testsupport
