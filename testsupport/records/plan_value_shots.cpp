/*
 * Generates 360 plan-value rows and turns each into a shot file. PlanValueShots spreads types,
 * contact counts, travels, coils and option flags over the rows. BuildPlanValueShot writes a plan
 * of ordinary limits and analysis points, then overwrites one group of plan numbers, or every
 * group, with the row's value. It then builds the operating shot with its travel and coil
 * channels. Name labels each row with all these choices and its value.
 */
#include "testsupport/records/plan_value_shots.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "testsupport/records/plan_builder.h"
#include "testsupport/records/times_not_found_shots.h"

namespace testsupport {

namespace {

constexpr double kOrdinaryManualStroke = 4.0;  // inches
constexpr double kOrdinaryWipe = 0.75;         // inches

// Limits every operating contact and travel meets.
void OrdinaryLimits(PlanBuilder& plan) {
    // Contact limits 0, 3, 6 and 9 get 0 and the other eight get 1000. Interval limits alternate 0
    // and 1000. Travel limits are velocity 0-1000 and stroke, bounce-back and overtravel 0-100,
    // for both operations.
    for (int i = 0; i < 12; ++i) plan.ContactLimit(i, i % 3 == 0 ? 0.0 : 1000.0);
    for (int i = 0; i < 8; ++i) plan.IntervalLimit(i, i % 2 == 0 ? 0.0 : 1000.0);
    for (const int operation : {0, 1}) plan.TravelLimits(operation, 0, 1000, 0, 100, 0, 100, 0, 100);
}

void OrdinaryPoints(PlanBuilder& plan) {
    // Both operations read point 1 at 25 and point 2 at 75, each with kind 1.
    for (const int operation : {0, 1}) plan.TravelPoint(operation, 1, 1, 25.0, 0).TravelPoint(operation, 2, 1, 75.0, 0);
}

void SetGroup(const PlanValueShot& row, PlanGroup group, PlanBuilder& plan) {
    // Only the group's own fields are written. The ordinary values set earlier stay wherever the
    // group does not reach.
    const double v = row.value;
    switch (group) {
    case PlanGroup::Limits:
        for (int i = 0; i < 12; ++i) plan.ContactLimit(i, v);
        for (int i = 0; i < 8; ++i) plan.IntervalLimit(i, v);
        for (const int operation : {0, 1}) plan.TravelLimits(operation, v, v, v, v, v, v, v, v);
        break;
    case PlanGroup::Points: {
        // Each row reads its second point by another kind (0-6).
        const std::uint16_t kind = static_cast<std::uint16_t>((row.type + 3 * row.units + row.contacts) % 7);
        for (const int operation : {0, 1}) plan.TravelPoint(operation, 1, 1, v, 0).TravelPoint(operation, 2, kind, v, v);
        break;
    }
    case PlanGroup::TimeOverrides:
        // Overrides touch contact 1 only: the main time of operations 0 and 1, and the resistor
        // time of operation 0 only.
        plan.ContactOverride(0, 1, v).ContactOverride(1, 1, v);
        if (row.resistor) plan.ContactOverride(0, 1, v, true);
        break;
    case PlanGroup::WipeOverrides: plan.WipeOverride(1, v).WipeOverride(2, v); break;
    case PlanGroup::ManualStroke: plan.ManualStroke(v); break;
    case PlanGroup::VelocityConstants:
        // The mode runs 1-3 from the type: type 2 gives 1 + 2 % 3 = 3. The delta T is written
        // whatever the mode.
        plan.VelocityMode(static_cast<std::uint16_t>(1 + row.type % 3), v);
        plan.F64(2028, v);  // the third method's delta T
        break;
    case PlanGroup::Encoder: plan.Encoder(128, v); break;
    case PlanGroup::All:
        // Each nested call names a single group, so the recursion goes one level deep.
        for (PlanGroup each : {PlanGroup::Limits, PlanGroup::Points, PlanGroup::TimeOverrides, PlanGroup::WipeOverrides,
                               PlanGroup::ManualStroke, PlanGroup::VelocityConstants, PlanGroup::Encoder})
            SetGroup(row, each, plan);
        break;
    }
}

}  // namespace

std::string PlanValueShot::Name() const {
    // These tables are indexed directly by the row's fields, so type must be 0-6. Units alone is
    // reduced mod 3.
    static const char* const kTypes[] = {"OPEN", "CLOSE", "O-C", "C-O", "O-C-O", "SLOW-C", "SCR"};
    static const char* const kTravel[] = {"no travel", "T1", "T2 only", "T4-T6", "six travels"};
    static const char* const kCoil[] = {"no coil", "I1", "I2", "I1 and I2", "V1"};
    static const char* const kGroups[] = {"limits", "analysis points", "time overrides", "wipe overrides",
                                          "manual stroke", "velocity constants", "encoder scale", "every plan number"};
    static const char* const kUnits[] = {"English", "metric", "degrees"};
    char value[64];
    // 17 significant digits print any finite double so that it reads back exactly.
    std::snprintf(value, sizeof value, "%.17g", this->value);
    return std::string(kTypes[type]) + ", " + std::to_string(contacts) + " contacts" + (resistor ? " with resistors" : "") +
           ", " + kTravel[static_cast<int>(travel)] + ", " + kCoil[static_cast<int>(coil)] +
           (manualStroke ? ", manual stroke" : "") + (wipeOverride ? ", wipe override" : "") + "; " +
           kGroups[static_cast<int>(group)] + " = " + value + ", " + kUnits[units % 3];
}

std::vector<int> PlanValueShot::Travels() const {
    switch (travel) {
    case GenTravel::None: return {};
    case GenTravel::T1: return {1};
    case GenTravel::T2Only: return {2};
    case GenTravel::T4ToT6: return {4, 5, 6};
    case GenTravel::Six: return {1, 2, 3, 4, 5, 6};
    }
    return {};
}

// 99999999999999.5 and above round to a 15th integer digit in some format.
bool PlanValueShot::PrintableValue() const { return std::isfinite(value) && std::fabs(value) < 99999999999999.5; }

// Nine values, whose order is fixed because rows pick them by (i / 8) % 9.
std::vector<double> PlanValues() {
    const double inf = std::numeric_limits<double>::infinity();
    return {kOrdinaryValue, kInsideFourteenDigits, kOnFourteenDigits, kPastFourteenDigits,
            std::numeric_limits<double>::quiet_NaN(), inf, -inf, -kOrdinaryValue, 1e300};
}

std::vector<PlanValueShot> PlanValueShots() {
    static const int kContacts[] = {0, 1, 3, 12};
    const std::vector<double> values = PlanValues();
    std::vector<PlanValueShot> rows;
    // 360 = 8 groups x 9 values x 5 travels: every group meets every value,
    // and type (7), contacts (4) and travel (5) step with co-prime periods.
    for (int i = 0; i < 360; ++i) {
        // For example, i = 100 gives type 2, 0 contacts, resistors, no travel, coil V1, manual
        // stroke, no wipe override, group 4 (manual stroke), value index 3 (kPastFourteenDigits)
        // and units 1.
        PlanValueShot row;
        row.type = static_cast<std::uint16_t>(i % 7);
        row.contacts = kContacts[i % 4];
        row.resistor = (i / 4) % 2 == 1;
        row.travel = static_cast<GenTravel>(i % 5);
        row.coil = static_cast<GenCoil>((i / 7) % 5);
        row.manualStroke = (i / 3) % 2 == 1;
        row.wipeOverride = (i / 5) % 2 == 1;
        row.group = static_cast<PlanGroup>(i % 8);
        row.value = values[(i / 8) % values.size()];
        row.units = static_cast<std::uint16_t>(i % 3);
        rows.push_back(row);
    }
    return rows;
}

ShotFileBuilder BuildPlanValueShot(const PlanValueShot& row) {
    PlanBuilder plan;
    // The order matters: ordinary values come first, then the options, then the group. So a group
    // overwrites an ordinary value, as the manual-stroke group replaces the 4-inch stroke.
    plan.Units(row.units);
    OrdinaryLimits(plan);
    OrdinaryPoints(plan);
    if (row.manualStroke) plan.ManualStroke(kOrdinaryManualStroke);
    if (row.wipeOverride) plan.WipeOverride(1, kOrdinaryWipe);
    SetGroup(row, row.group, plan);
    ShotFileBuilder shot = OperatingShot(row.type, row.resistor, plan, row.contacts);
    // The travel counts down as the breaker closes; a SLOW-C travel holds the
    // touch positions of contacts 1-3 and then the final position.
    for (const int t : row.Travels()) {
        // Type 5 is SLOW-C in Name's table. Travel t goes on channel 27 + t, which is 28-33 for
        // travels 1-6.
        if (row.type == 5)
            shot.Channel(27 + t, {1800, 1790, 1780, 1000});
        else
            shot.Channel(27 + t, TravelRamp(kPlanValueShotSamples, 40 * 20, 60 * 20, 1800,
                                            static_cast<std::uint16_t>(1000 + 20 * t)));
    }
    // Each coil channel is added only when the row's coil setting includes it, all with
    // kPlanValueShotSamples samples.
    if (row.HasI1()) shot.Channel(96, AnalogWave(kPlanValueShotSamples, 128, 60, 200));
    if (row.HasI2()) shot.Channel(97, AnalogWave(kPlanValueShotSamples, 128, 40, 200));
    if (row.HasV1()) shot.Channel(25, AnalogWave(kPlanValueShotSamples, 193, 8, 200));
    return shot;
}

}  // namespace testsupport
