/*
 * Backs two dialogs over the plan copy. AnalysisPointModel edits the two analysis points of the
 * open or close travel record, and each combo writes its point's kind into the copy at once. That
 * kind then decides which value fields show, their unit and their range, and where Store puts each
 * number: valueA for a percent or for point 2's extra time, valueB otherwise, with distances
 * scaled by the display factor. ManualOverrideModel derives its state from manualStroke and
 * velocityMode each time it is asked, so Visible, LabelOf, UnitOf, RangeOf and Store all follow
 * those flags. Its Choose stores the fields of the shown state before rewriting the flags and
 * reloading.
 */
#include "tickwell/app/plansetup/TravelPointModels.h"

#include "ostaline/records/record/TypedPlanNumber.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "tickwell/records/files/twPlanStore.h"

namespace {

// The values equal both the combo positions and the kind stored in a TravelPoint, so a selection
// index is written unchanged as the kind.
enum PointKind : int {
    kContactPoint = 0,        // point 1: contact point #1; point 2: contact #1 + distance
    kPercentOfStroke = 1,
    kDistanceFromClose = 2,
    kContactPlusTime = 3,
    kContactMinusTime = 4,
    kDistancePlusTime = 5,    // point 2 only
    kDistanceMinusTime = 6,   // point 2 only
};

// Point 1 offers only kinds 0 to 4; the two distance-plus/minus-time kinds exist for point 2
// alone.
constexpr int kPoint1Kinds = 5;  // contact point #1 .. contact #1 - time
constexpr int kPoint2Kinds = 7;

// Kinds whose point holds a distance in valueB and a time in valueA, the time shown in the extra
// Time field.
bool ShowsTime(int kind) { return kind == kDistancePlusTime || kind == kDistanceMinusTime; }
// Kinds whose single value is a time in milliseconds, kept unscaled in valueB.
bool ShowsMs(int kind) { return kind == kContactPlusTime || kind == kContactMinusTime; }

// Number field with checked false, used for the manual override fields; RangeChecked turns the
// check back on for a manual stroke.
FieldDef ValueField(int id, const char* label) {
    return FieldDef{.id = id, .label = label, .kind = FieldKind::Number, .checked = false};
}

// Checked against the range of what the point's kind measures (RangeOf).
FieldDef PointValueField(int id, const char* label) {
    return FieldDef{.id = id, .label = label, .kind = FieldKind::Number};
}

}  // namespace

AnalysisPointModel::AnalysisPointModel(TestPlanRecord& plan, bool open, bool isWizard)
    : PlanDialogModel(plan, isWizard), open_(open), displayFactor_(g_displayFactor) {
    AddCombo(ComboDef{kPoint1Combo, "Point 1",
                       {"Contact Point #1", "Percent of Stroke", "Distance from close", "Contact #1+ Time",
                        "Contact #1 - Time"}});
    AddField(PointValueField(kPoint1Field, "Value:"));
    AddCombo(ComboDef{kPoint2Combo, "Point 2",
                       {"Contact #1 + Distance", "Percent of Stroke", "Distance from close", "Contact #1+ Time",
                        "Contact #1 - Time", "Distance from close + Time", "Distance from close - Time"}});
    AddField(PointValueField(kPoint2Field, "Value:"));
    AddField(PointValueField(kPoint2TimeField, "Time:"));

    const TravelAnalysis& r = Record();
    // Copies of both points, so the loop below can treat them by index.
    const TravelPoint points[2] = {r.point1, r.point2};
    const int fields[2] = {kPoint1Field, kPoint2Field};
    for (int i = 0; i < 2; ++i) {
        const int kind = points[i].kind;
        // A kind the list does not hold (no point) selects nothing.
        const int kinds = i == 0 ? kPoint1Kinds : kPoint2Kinds;
        // For example, a stored point 1 kind of 6 fails 6 < 5 and leaves the Point 1 combo with
        // nothing selected.
        selections_[i == 0 ? kPoint1Combo : kPoint2Combo] = kind < kinds ? kind : -1;
        if (kind == kPercentOfStroke) {
            SetNumber(fields[i], points[i].valueA);
        } else if (ShowsMs(kind)) {
            SetNumber(fields[i], points[i].valueB);
        } else {
            // Contact point, distance from close and the distance of the plus/minus-time kinds are
            // all distances: the stored valueB times displayFactor_.
            SetNumber(fields[i], points[i].valueB * displayFactor_);
        }
    }
    // The Time field is loaded only for point 2's kinds 5 and 6 and is 0 otherwise.
    SetNumber(kPoint2TimeField, ShowsTime(r.point2.kind) ? r.point2.valueA : 0.0);
}

// Reads from the plan copy, so after Choose the kinds seen here are the newly chosen ones.
const TravelAnalysis& AnalysisPointModel::Record() const { return open_ ? Work().openTravel : Work().closeTravel; }

TravelAnalysis& AnalysisPointModel::record() { return open_ ? work().openTravel : work().closeTravel; }

std::string AnalysisPointModel::Caption() const {
    return open_ ? "Open Analysis Point Setup" : "Close Analysis Point Setup";
}

// Reads the kind from the plan copy, so choosing a combo entry shows or hides fields at once. Only
// the point 1 value, hidden for Contact Point #1, and the point 2 Time field ever hide.
bool AnalysisPointModel::Visible(int id) const {
    if (id == kPoint1Field) return Record().point1.kind != kContactPoint;
    if (id == kPoint2TimeField) return ShowsTime(Record().point2.kind);
    return true;
}

// Follows the current kind. Point 2 of kind 0 (contact #1 + distance) gets g_distanceUnit, while
// point 1 of kind 0 gets none; kind 1 gets % and kinds 3 and 4 get ms.
std::string AnalysisPointModel::UnitOf(int id) const {
    if (id == kPoint2TimeField) return "ms";
    if (id != kPoint1Field && id != kPoint2Field) return {};
    const int kind = id == kPoint1Field ? Record().point1.kind : Record().point2.kind;
    if (id == kPoint1Field && kind == kContactPoint) return {};
    if (kind == kPercentOfStroke) return "%";
    if (ShowsMs(kind)) return "ms";
    return g_distanceUnit;
}

// Never refuses: an unknown combo or an index outside its list is ignored, and a valid index
// updates both the selection and the point's kind in the plan copy.
std::optional<FieldRefusal> AnalysisPointModel::Choose(int comboId, int index) {
    const int kinds = comboId == kPoint1Combo ? kPoint1Kinds : comboId == kPoint2Combo ? kPoint2Kinds : 0;
    if (index < 0 || index >= kinds) return std::nullopt;
    selections_[comboId] = index;
    if (comboId == kPoint1Combo) {
        record().point1.kind = static_cast<std::uint16_t>(index);
    } else {
        record().point2.kind = static_cast<std::uint16_t>(index);
    }
    return std::nullopt;
}

// The Time field always measures a time; a value field measures what TravelPointQuantityOf gives
// for its point's current kind.
TravelPointQuantity AnalysisPointModel::QuantityOf(int field) const {
    if (field == kPoint2TimeField) return TravelPointQuantity::Time;
    return TravelPointQuantityOf(field == kPoint1Field ? Record().point1.kind : Record().point2.kind);
}

// The lower bound is 0 for every field. The upper bound depends on the quantity and the plan's
// unit system, which is how a percent gets the 0-to-100 range the GUI test expects.
std::pair<double, double> AnalysisPointModel::RangeOf(const FieldDef& def) const {
    return {0.0, TypedTravelPointHighest(QuantityOf(def.id), Work().unitSystem)};
}

void AnalysisPointModel::StorePoint(TravelPoint& point, int field, bool second) {
    // The fields were checked against their ranges; the bound only keeps a
    // distance within the stored range once divided. A field left blank over
    // a value that is no plan number leaves the point's value as it was.
    const double value = NumberOf(field);
    // A value is written only when HeldNumber reports false for its field.
    const bool typed = !HeldNumber(field);
    const TravelPointQuantity quantity = QuantityOf(field);
    const auto bound = [&](TravelPointQuantity q, double number) { return BoundTravelPointValue(q, number, Work().unitSystem); };
    if (quantity == TravelPointQuantity::Percent) {
        if (typed) point.valueA = bound(quantity, value);
    } else if (quantity == TravelPointQuantity::Time) {
        if (typed) point.valueB = bound(quantity, value);
    } else {
        // A distance is divided back to stored units before bounding, so the bound applies to the
        // stored value.
        if (typed) point.valueB = bound(quantity, value / displayFactor_);
        // Only point 2 of kind 5 or 6 carries the extra time, in valueA; for other kinds valueA
        // keeps what it had.
        if (second && ShowsTime(point.kind) && !HeldNumber(kPoint2TimeField))
            point.valueA = bound(TravelPointQuantity::Time, NumberOf(kPoint2TimeField));
    }
}

// The kinds are written first because StorePoint reads them, through QuantityOf, to decide where
// each value goes and how it is scaled.
void AnalysisPointModel::Store() {
    TravelAnalysis& r = record();
    r.point1.kind = static_cast<std::uint16_t>(Selection(kPoint1Combo));
    r.point2.kind = static_cast<std::uint16_t>(Selection(kPoint2Combo));
    StorePoint(r.point1, kPoint1Field, false);
    StorePoint(r.point2, kPoint2Field, true);
}

ManualOverrideModel::ManualOverrideModel(TestPlanRecord& plan, bool isWizard)
    : PlanDialogModel(plan, isWizard), displayFactor_(g_displayFactor) {
    AddCombo(ComboDef{kMethodCombo, "Method",
                       {"Manual Stroke", "V = C / Time(AP1 to AP2)", "V = C * Dist(AP1 to AP2) / Stroke",
                        "V = C / Delta T", "Disabled"}});
    AddField(ValueField(kFirstField, ""));
    AddField(ValueField(kDeltaTField, "Delta T:"));
    LoadFields();
}

// manualStroke wins over velocityMode. A velocityMode of 1 to 3 is a method, and any other value,
// 0 included, reads as Disabled; for example, manualStroke 0 with velocityMode 7 gives kDisabled.
ManualOverrideModel::Choice ManualOverrideModel::State() const {
    const TestPlanRecord& plan = Work();
    if (plan.manualStroke) return kManualStroke;
    const int method = plan.velocityMode;
    return method >= kMethodTime && method <= kMethodDeltaT ? static_cast<Choice>(method) : kDisabled;
}

// Called from the constructor and after each Choose, so the fields show the values of the state
// just taken.
void ManualOverrideModel::LoadFields() {
    const TestPlanRecord& plan = Work();
    const Choice state = State();
    selections_[kMethodCombo] = state;
    if (state == kManualStroke) {
        // Blank where the reports take the stroke for no override.
        const double shown = plan.manualStrokeValue * displayFactor_;
        SetNumber(kFirstField, shown, plan.ManualStrokeOn(displayFactor_) && TestPlanRecord::IsPlanNumber(shown));
    } else {
        SetNumber(kFirstField, plan.velocityConstant);
    }
    // Delta T is loaded in every state, though it shows only for the Delta T method.
    SetNumber(kDeltaTField, plan.velocityConstant2);
}

// The first field hides only when the state is disabled; Delta T shows only for method 3.
bool ManualOverrideModel::Visible(int id) const {
    const Choice state = State();
    if (id == kFirstField) return state != kDisabled;
    if (id == kDeltaTField) return state == kMethodDeltaT;
    return true;
}

std::string ManualOverrideModel::LabelOf(int id) const {
    if (id == kFirstField) return State() == kManualStroke ? "Stroke:" : "Constant:";
    return FieldDialogModel::LabelOf(id);
}

std::string ManualOverrideModel::UnitOf(int id) const {
    if (id == kFirstField && State() == kManualStroke) return g_distanceUnit;
    if (id == kDeltaTField) return "ms";
    return {};
}

// Writes only the fields of the current state: the velocity constant for methods 1 and 2, the
// constant and Delta T for method 3, and nothing when disabled. All other plan values keep what
// they had.
void ManualOverrideModel::Store() {
    TestPlanRecord& plan = work();
    switch (State()) {
        case kManualStroke: plan.manualStrokeValue = NumberOf(kFirstField) / displayFactor_; break;
        case kMethodTime:
        case kMethodDistance: plan.velocityConstant = NumberOf(kFirstField); break;
        case kMethodDeltaT:
            plan.velocityConstant = NumberOf(kFirstField);
            plan.velocityConstant2 = NumberOf(kDeltaTField);
            break;
        case kDisabled: break;
    }
}

std::pair<double, double> ManualOverrideModel::RangeOf(const FieldDef& def) const {
    if (def.id == kFirstField && State() == kManualStroke) return {0.0, TypedManualStrokeHighest()};
    return FieldDialogModel::RangeOf(def);
}

// The first field is created unchecked, so this turns its range check on only while it holds a
// manual stroke; other fields follow their own flag.
bool ManualOverrideModel::RangeChecked(const FieldDef& def) const {
    return (def.id == kFirstField && State() == kManualStroke) || def.checked;
}

// Order matters. The fields are checked and stored under the state still shown, before the flags
// change, so a constant is never written as a stroke, and a refusal leaves the state and flags as
// they were. Then manualStroke is set only for index 0 and velocityMode only for 1 to 3, else 0;
// choosing Disabled (4) clears both, which State reads back as kDisabled.
std::optional<FieldRefusal> ManualOverrideModel::Choose(int comboId, int index) {
    if (comboId != kMethodCombo || index < kManualStroke || index > kDisabled) return std::nullopt;
    if (auto refusal = CheckFields()) return refusal;
    Store();
    TestPlanRecord& plan = work();
    plan.manualStroke = index == kManualStroke ? 1 : 0;
    plan.velocityMode = index == kMethodTime || index == kMethodDistance || index == kMethodDeltaT
                            ? static_cast<std::uint16_t>(index)
                            : 0;
    LoadFields();
    return std::nullopt;
}
