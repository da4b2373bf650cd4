/*
 * Loads the eight stroke, velocity, overtravel and bounce-back limits of one travel record into
 * dialog fields and writes them back, and backs two small dialogs: an expected value with plus and
 * minus tolerances, and the rotary encoder setting. LimitSetupModel finds each limit at the byte
 * offset of openTravel or closeTravel inside TestPlanRecord plus the member offset from the row
 * table. Loading, storing and unit lookup all walk that same table. A low row's Edit button gets
 * its title from PlusMinusTitle, and ApplyPlusMinus turns the three numbers read from
 * PlusMinusModel into that row's low and high fields. Nothing reaches the plan copy until Store.
 */
#include "tickwell/app/plansetup/TravelLimitModels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "ostaline/records/record/ostaPlanUnits.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/twShotHelpers.h"

// Starts at 1, so the Limit Setup commands edit the open record until something sets it to 0.
std::uint32_t g_limitSetupOpen = 1;

namespace {

// Only this exact byte counts as enabled when loading, so any other nonzero encoderMode shows the
// box unchecked, and Store then writes 0 unless the box is checked.
constexpr std::uint8_t kEncoderOn = 128;

// A limit field: its record member, whether it is a distance, its row button.
struct LimitRow {
    int id;
    const char* label;
    std::size_t member;  // offset in TravelAnalysis
    bool distance;
    // Nonzero only on the three low rows. FindRow matches it so that a button id resolves to the
    // low row it fills, and the 0 of the other rows is never matched.
    int buttonId;
};
// In the order of the Enter key: from 1007 down to 1000, then back to 1007.
constexpr LimitRow kLimitRows[] = {
    {1007, "Stroke Low:", offsetof(TravelAnalysis, strokeLow), true, LimitSetupModel::kStrokeButton},
    {1006, "Stroke High:", offsetof(TravelAnalysis, strokeHigh), true, 0},
    {1005, "Velocity Low:", offsetof(TravelAnalysis, velocityLow), false, 0},
    {1004, "Velocity High:", offsetof(TravelAnalysis, velocityHigh), false, 0},
    {1003, "Overtravel Low:", offsetof(TravelAnalysis, overtravelLow), true, LimitSetupModel::kOvertravelButton},
    {1002, "Overtravel High:", offsetof(TravelAnalysis, overtravelHigh), true, 0},
    {1001, "Bounce Back Low:", offsetof(TravelAnalysis, bounceBackLow), true, LimitSetupModel::kBounceBackButton},
    {1000, "Bounce Back High:", offsetof(TravelAnalysis, bounceBackHigh), true, 0},
};

// Linear search over the eight rows by field id or button id. For example, FindRow(1029) returns
// the Overtravel Low row (id 1003), and an unknown id gives nullptr.
const LimitRow* FindRow(int id) {
    for (const LimitRow& row : kLimitRows) {
        if (row.id == id || (row.buttonId && row.buttonId == id)) return &row;
    }
    return nullptr;
}

// A plain number field with checked false, so the limit fields carry no range.
FieldDef Unchecked(int id, std::string label, int buttonId = 0) {
    return FieldDef{.id = id, .label = std::move(label), .kind = FieldKind::Number, .checked = false,
                     .buttonId = buttonId};
}

}  // namespace

// displayFactor_ is taken from g_displayFactor once, here, so Store divides by the same factor the
// fields were multiplied by, even if the global changes while the dialog is open. Velocities are
// rounded but never scaled.
LimitSetupModel::LimitSetupModel(TestPlanRecord& plan, bool open, bool isWizard)
    : PlanDialogModel(plan, isWizard), open_(open), displayFactor_(g_displayFactor) {
    for (const LimitRow& row : kLimitRows) {
        AddField(Unchecked(row.id, row.label, row.buttonId));
        // Rounded in the unit shown, so that 2.54 cm shows 25.4 mm.
        const double value = PlanDouble(Work(), RecordOffset() + row.member);
        SetNumber(row.id, RoundTo2Decimals(row.distance ? value * displayFactor_ : value));
    }
}

std::size_t LimitSetupModel::RecordOffset() const {
    return open_ ? offsetof(TestPlanRecord, openTravel) : offsetof(TestPlanRecord, closeTravel);
}

std::string LimitSetupModel::Caption() const {
    return open_ ? "Open Travel Limit Setup" : "Close Travel Limit Setup";
}

// Because FindRow also matches button ids, a button id reports the unit of its low row; ids
// outside the table give an empty string.
std::string LimitSetupModel::UnitOf(int id) const {
    const LimitRow* row = FindRow(id);
    if (!row) return {};
    return row->distance ? g_distanceUnit : g_velocityUnit;
}

const char* LimitSetupModel::PlusMinusTitle(int buttonId) {
    switch (buttonId) {
        case kStrokeButton: return "Set Stroke Value";
        case kOvertravelButton: return "Set Overtravel";
        case kBounceBackButton: return "Set BounceBack";
        default: return "";
    }
}

// Fills only the dialog's fields, in the shown unit: expected 2.0, plus 0.1 and minus 0.2 set
// Stroke Low (1007) to 1.8 and Stroke High (1006) to 2.1. The high id is the low id minus 1, which
// holds for every pair in kLimitRows. A button with no row changes nothing.
void LimitSetupModel::ApplyPlusMinus(int buttonId, double expected, double plus, double minus) {
    const LimitRow* low = FindRow(buttonId);
    if (!low) return;
    SetNumber(low->id, expected - minus);
    SetNumber(low->id - 1, expected + plus);  // the high field stands next below
}

void LimitSetupModel::Store() {
    for (const LimitRow& row : kLimitRows) {
        const double shown = NumberOf(row.id);
        // With displayFactor_ 10, a stored 2.54 shows as 25.4, and dividing back may land a
        // rounding step away from 2.54; the relative tolerance below treats that as unchanged. A
        // stored 1.234 shown as 1.23 differs by 0.004, so 1.23 is written.
        const double value = row.distance ? shown / displayFactor_ : shown;
        const double stored = PlanDouble(Work(), RecordOffset() + row.member);
        // The same value through the unit's factor and back: no edit.
        if (std::fabs(value - stored) <= 1e-9 * std::max(1.0, std::fabs(stored))) continue;
        SetPlanDouble(work(), RecordOffset() + row.member, value);
    }
}

// All three fields start at 0 and Store does nothing: the caller reads Expected, Plus and Minus
// after OK and passes them to ApplyPlusMinus.
PlusMinusModel::PlusMinusModel(std::string title) : title_(std::move(title)) {
    AddField(Unchecked(kExpected, "Expected:"));
    AddField(Unchecked(kPlus, "Plus:"));
    AddField(Unchecked(kMinus, "Minus:"));
    for (int id : {kExpected, kPlus, kMinus}) SetNumber(id, 0.0);
}

// Scales by the display factor of the encoder's own unit for the plan's unit system, not by
// g_displayFactor, and labels the field with that unit's name.
RotaryEncoderModel::RotaryEncoderModel(TestPlanRecord& plan, bool isWizard)
    : PlanDialogModel(plan, isWizard), displayFactor_(GetEncoderScaleUnit(plan.unitSystem).displayFactor) {
    AddCheck(CheckDef{kEnableCheck, "Enable Rotary Encoder"});
    AddField(Unchecked(kDistanceField, std::string(GetEncoderScaleUnit(plan.unitSystem).unitName) + " per degree"));
    checks_on_[kEnableCheck] = plan.encoderMode == kEncoderOn;
    SetNumber(kDistanceField, plan.encoderScale * displayFactor_);
}

void RotaryEncoderModel::Store() {
    work().encoderMode = Checked(kEnableCheck) ? kEncoderOn : 0;
    // The inverse of the constructor's scaling: a shown x is stored as x divided by
    // displayFactor_.
    work().encoderScale = NumberOf(kDistanceField) / displayFactor_;
}
