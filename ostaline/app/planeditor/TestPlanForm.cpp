/*
 * Moves a test plan between a TestPlanRecord and the plan form's controls, which are addressed by
 * id. LoadFromRecord fills every control and remembers each filled text through Fill.
 * CheckTypedNumbers refuses a bad entry, and StoreToRecord writes back only fields whose text
 * differs from what was filled, so values the form shows rounded stay exact. The handlers for the
 * velocity list, a point's kind list and the unit list store the typed values before redrawing. A
 * compact plan, meaning a plan document in device plan mode, locks every control whose field the
 * compact form has no place for.
 */
#include "ostaline/app/planeditor/TestPlanForm.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "ostaline/records/record/TypedPlanNumber.h"
#include "ostaline/records/record/ostaDevicePlanChanges.h"
#include "ostaline/records/record/ostaPlanTimeLimits.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "ostaline/records/reports/ostaTest.h"

namespace ids = TestPlanFormIds;

namespace {

// Each entry pairs a control with its label and the byte offset of its fixed-size text field in
// TestPlanRecord; PlanText and SetPlanText use that offset.
constexpr PlanTextField kTextFields[] = {
    {4049, "Company:", offsetof(TestPlanRecord, company)},
    {4052, "Station:", offsetof(TestPlanRecord, station)},
    {4056, "Circuit:", offsetof(TestPlanRecord, circuit)},
    {4054, "Manufacturer:", offsetof(TestPlanRecord, manufacturer)},
    {4057, "Model:", offsetof(TestPlanRecord, model)},
    {4058, "Serial Number:", offsetof(TestPlanRecord, serialNumber)},
    {4059, "Operator:", offsetof(TestPlanRecord, operatorName)},
    {4061, "Comment #1:", offsetof(TestPlanRecord, comment1)},
    {4060, "Comment #2:", offsetof(TestPlanRecord, comment2)},
};

// The edits of the time limits, in the order of kPlanTimeLimits.
constexpr int kLimitIds[] = {4065, 4072, 4084, 4095, 4067, 4076, 4088, 4098, 4066, 4074,
                             4068, 4078, 4090, 4100, 4069, 4080, 4092, 4102, 4070, 4082};
// Index i of kLimitIds must pair with index i of kPlanTimeLimits, so the two tables must have the
// same length.
static_assert(std::size(kLimitIds) == std::size(kPlanTimeLimits));
// Built at compile time: each limit edit takes its name and plan offset from kPlanTimeLimits.
constexpr auto kLimitFields = [] {
    std::array<PlanNumberField, std::size(kPlanTimeLimits)> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = {kLimitIds[i], kPlanTimeLimits[i].name, kPlanTimeLimits[i].offset};
    return fields;
}();

// The offsets are within TravelAnalysis, so each row serves both the open and the close operation
// through TravelOffset. Rows flagged true (stroke, overtravel, bounce back) are distances shown
// times the display factor; the velocity rows are shown unscaled.
constexpr TravelLimitRow kTravelRows[] = {
    {"Stroke Low:", 4104, 4138, offsetof(TravelAnalysis, strokeLow), true, 4093, 4217},
    {"Stroke High:", 4106, 4141, offsetof(TravelAnalysis, strokeHigh), true, 4096, 4218},
    {"Velocity Low:", 4105, 4144, offsetof(TravelAnalysis, velocityLow), false, 4103, 4219},
    {"Velocity High:", 4107, 4148, offsetof(TravelAnalysis, velocityHigh), false, 4110, 4220},
    {"Overtravel Low:", 4108, 4151, offsetof(TravelAnalysis, overtravelLow), true, 4111, 4221},
    {"Overtravel High:", 4109, 4154, offsetof(TravelAnalysis, overtravelHigh), true, 4112, 4222},
    {"Bounce Back Low:", 4155, 4161, offsetof(TravelAnalysis, bounceBackLow), true, 4113, 4223},
    {"Bounce Back High:", 4157, 4164, offsetof(TravelAnalysis, bounceBackHigh), true, 4114, 4224},
};

// The four analysis points in order: open #1, open #2, close #1, close #2. Only the second points
// have a second field and unit, and a zero id means none, which ControlPlanFields, NumberFields
// and StorePointFields test.
constexpr TravelPointControls kPoints[] = {
    {4118, 4167, 4169, 0, 0, false, false},
    {4165, 4171, 4173, 4206, 4210, false, true},
    {4177, 4183, 4186, 0, 0, true, false},
    {4180, 4189, 4192, 4212, 4225, true, true},
};

// Rate-flag bits of the insertion resistors, by resistor list item.
constexpr std::uint8_t kResistorBits[] = {0x84, 0x80, 0x82, 0x00};
// The union of every item's bits: StoreToRecord clears these bits before setting the chosen
// item's.
constexpr std::uint8_t kResistorMask = 0x86;
// The item whose bits are 0x00; ResistorItem returns it whenever bit 0x80 is clear.
constexpr int kNoResistorItem = 3;
// LoadFromRecord ticks the encoder box only when encoderMode equals exactly this value.
constexpr std::uint8_t kEncoderOn = 128;

// The plan's doubles lie unaligned: read and written by copy.
double GetDouble(const TestPlanRecord& plan, std::size_t offset) {
    double value;
    std::memcpy(&value, reinterpret_cast<const char*>(&plan) + offset, sizeof value);
    return value;
}
void SetDouble(TestPlanRecord& plan, std::size_t offset, double value) {
    std::memcpy(reinterpret_cast<char*>(&plan) + offset, &value, sizeof value);
}

// This is the base offset of one operation's TravelAnalysis. Adding an offset within
// TravelAnalysis addresses that field for the open or close operation.
std::size_t TravelOffset(bool closeOperation) {
    return closeOperation ? offsetof(TestPlanRecord, closeTravel) : offsetof(TestPlanRecord, openTravel);
}

// The point index follows kPoints: its flags pick the operation and whether point1 or point2 is
// meant.
TravelPoint& PointOf(TestPlanRecord& plan, int point) {
    TravelAnalysis& travel = kPoints[point].closeOperation ? plan.closeTravel : plan.openTravel;
    return kPoints[point].secondPoint ? travel.point2 : travel.point1;
}

// This is the number of items in the point's kind list; second points offer their own item set.
int PointItemCount(int point) {
    return kPoints[point].secondPoint ? static_cast<int>(std::size(kSecondPointItems))
                                      : static_cast<int>(std::size(kFirstPointItems));
}

// The field need not end in a terminator, so strnlen stops at kPlanTextSize.
std::string PlanText(const TestPlanRecord& plan, std::size_t offset) {
    const char* field = reinterpret_cast<const char*>(&plan) + offset;
    return std::string(field, strnlen(field, kPlanTextSize));
}

// The field is zeroed before copying, so shorter text leaves no old characters behind. Text longer
// than kPlanTextSize is cut, and text of exactly that length keeps no terminator, which PlanText
// allows for.
void SetPlanText(TestPlanRecord& plan, std::size_t offset, const std::string& text) {
    char* field = reinterpret_cast<char*>(&plan) + offset;
    std::memset(field, 0, kPlanTextSize);
    std::memcpy(field, text.data(), std::min(text.size(), kPlanTextSize));
}

// This inverts kResistorBits. 0x84 gives item 0, 0x80 gives item 1, 0x82 gives item 2, and any
// flags without 0x80 give item 3. Flags with both 0x02 and 0x04 also read as item 2.
int ResistorItem(std::uint8_t rateFlags) {
    if (!(rateFlags & 0x80)) return kNoResistorItem;
    if (rateFlags & 0x02) return 2;
    if (rateFlags & 0x04) return 0;
    return 1;
}

// Every control that shows a plan field, with the field's offset in
// TestPlanRecord (an analysis point by its kind; the velocity field by each
// value it shows).
std::vector<std::pair<int, std::size_t>> ControlPlanFields() {
    std::vector<std::pair<int, std::size_t>> fields;
    for (const PlanTextField& field : kTextFields) fields.emplace_back(field.id, field.offset);
    for (const PlanNumberField& field : kLimitFields) fields.emplace_back(field.id, field.offset);
    for (const TravelLimitRow& row : kTravelRows) {
        fields.emplace_back(row.openId, TravelOffset(false) + row.offset);
        fields.emplace_back(row.closeId, TravelOffset(true) + row.offset);
    }
    for (const TravelPointControls& pc : kPoints) {
        const std::size_t point = TravelOffset(pc.closeOperation) +
                                  (pc.secondPoint ? offsetof(TravelAnalysis, point2) : offsetof(TravelAnalysis, point1));
        // The kind list and the first field both map to the start of the point's TravelPoint.
        fields.emplace_back(pc.firstField, point);
        fields.emplace_back(pc.kindList, point);
        if (pc.secondField) fields.emplace_back(pc.secondField, point + offsetof(TravelPoint, valueA));
    }
    fields.emplace_back(ids::kUnitList, offsetof(TestPlanRecord, unitSystem));
    fields.emplace_back(ids::kVelocityList, offsetof(TestPlanRecord, velocityMode));
    fields.emplace_back(ids::kVelocityField1, offsetof(TestPlanRecord, manualStrokeValue));
    // kVelocityField1 is listed for both the manual stroke and the constant, since it shows
    // whichever one the velocity mode selects.
    fields.emplace_back(ids::kVelocityField1, offsetof(TestPlanRecord, velocityConstant));
    fields.emplace_back(ids::kVelocityField2, offsetof(TestPlanRecord, velocityConstant2));
    fields.emplace_back(ids::kEncoderScale, offsetof(TestPlanRecord, encoderScale));
    fields.emplace_back(ids::kPassFail, offsetof(TestPlanRecord, passFailCheck));
    return fields;
}

}  // namespace

// Only a plan document whose record is in device plan mode counts; a shot's plan never does.
bool TestPlanForm::IsCompactPlan(const ostaGlobals& record, bool planDocument) {
    return planDocument && record.devicePlanMode;
}

// This is a linear search that rebuilds the table each call and returns the first control mapped
// to the offset. It returns 0 when no control shows that field.
int TestPlanForm::ControlOfPlanField(std::size_t offset) {
    for (const auto& [id, field] : ControlPlanFields())
        if (field == offset) return id;
    return 0;
}

std::string TestPlanForm::CompactPlanQuestion(const std::vector<DevicePlanChange>& changes) {
    return "A compact plan file cannot hold these values as the window shows them:\n\n" +
           DevicePlanChangeLines(changes) +
           "\nTake the values the file holds (Yes), or go back to the field (No)?";
}

// The record's plan is copied, so trying a choice never changes the record.
std::optional<std::string> TestPlanForm::RefuseCompactChoice(const ostaGlobals& record, int listId, int selection) {
    // The plan with the item chosen, through the compact form: the item is
    // refused when the list's own field does not come back.
    TestPlanRecord plan = record.plan;
    std::size_t field = 0;
    if (listId == ids::kUnitList) {
        plan.unitSystem = static_cast<std::uint16_t>(selection);
        field = offsetof(TestPlanRecord, unitSystem);
    } else if (listId == ids::kVelocityList) {
        // Item 0 is the manual stroke override; items 1-3 are velocity modes, and any other item
        // disables velocity. This matches OnVelocityModeChanged.
        plan.manualStroke = selection == 0 ? 1 : 0;
        plan.velocityMode = static_cast<std::uint16_t>(selection >= 1 && selection <= 3 ? selection : 0);
        field = offsetof(TestPlanRecord, velocityMode);
    } else {
        // Finds the analysis point whose kind list this is; any other list leaves field at 0.
        for (int point = 0; point < static_cast<int>(std::size(kPoints)); ++point) {
            if (kPoints[point].kindList != listId) continue;
            PointOf(plan, point).kind = static_cast<std::uint16_t>(selection);
            field = TravelOffset(kPoints[point].closeOperation) +
                    (kPoints[point].secondPoint ? offsetof(TravelAnalysis, point2) : offsetof(TravelAnalysis, point1));
        }
    }
    // A negative selection, or a list none of the branches handles, is never refused.
    if (selection < 0 || !field) return std::nullopt;
    // Only a change the compact form makes to this list's own field refuses the choice; changes to
    // other fields are ignored here.
    for (const DevicePlanChange& change : DevicePlanChanges(plan)) {
        if (change.offset != field) continue;
        return change.field + ": " + change.value + " cannot be kept in a compact plan file (it " + change.holds +
               ").";
    }
    return std::nullopt;
}

std::span<const PlanTextField> PlanTextFields() { return kTextFields; }
std::span<const PlanNumberField> PlanLimitFields() { return kLimitFields; }
std::span<const TravelLimitRow> TravelLimitRows() { return kTravelRows; }
std::span<const TravelPointControls> TravelPointControlSet() { return kPoints; }

std::string FormatFixed(double value, int decimals) { return PlanNumberText(value, decimals); }

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Text is empty when IsPlanNumber rejects the value, so such a value shows as a blank field.
std::string FormatTruncated(double value) {
    return TestPlanRecord::IsPlanNumber(value) ? std::to_string(TruncateToInt(value)) : std::string();
}

// Leading and trailing spaces and tabs are trimmed, and blank text gives no number. The whole
// remainder must parse: " +1.5 " gives 1.5, while "+", "+-1" and "1.5x" give none.
std::optional<double> ParseFieldNumber(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const char* at = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars takes no '+': one is skipped, but no sign may follow it.
    if (*at == '+' && (++at == end || *at == '-')) return std::nullopt;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(at, end, value);
    // from_chars takes "inf" and "nan"; no limit of a plan is either.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Every Fill here records the shown text as the baseline that Typed later compares against.
void TestPlanForm::LoadFromRecord(const ostaTest& test, bool planDocument) {
    const ostaGlobals& record = test;
    const TestPlanRecord& plan = record.plan;
    const double df = record.displayFactor;

    controls[ids::kFileName].text = test.fileName;
    // A plan document has no shot, so it shows no type or date line.
    if (planDocument) {
        controls[ids::kTypeDate].text.clear();
        controls[ids::kApply].text = "Save Changes";
    } else {
        controls[ids::kTypeDate].text = "Type: " + test.GetTestTypeName() + "   Date: " +
                                        std::string(test.results.shotDate, strnlen(test.results.shotDate, 10)) +
                                        " " + std::string(test.results.shotTime, strnlen(test.results.shotTime, 10));
        controls[ids::kApply].text = "Apply Changes";
    }

    for (const PlanNumberField& field : kLimitFields) SetFieldNumber(field.id, GetDouble(plan, field.offset));
    for (const TravelLimitRow& row : kTravelRows) {
        // Distance rows are shown in display units, and StoreToRecord divides by the same factor.
        const double scale = row.distance ? df : 1.0;
        const char* unit = row.distance ? record.distanceUnitText : record.velocityUnitText;
        SetFieldNumber(row.openId, GetDouble(plan, TravelOffset(false) + row.offset) * scale);
        SetFieldNumber(row.closeId, GetDouble(plan, TravelOffset(true) + row.offset) * scale);
        controls[row.openUnitId].text = unit;
        controls[row.closeUnitId].text = unit;
    }

    for (const PlanTextField& field : kTextFields) Fill(field.id, PlanText(plan, field.offset));

    for (int point = 0; point < static_cast<int>(std::size(kPoints)); ++point) {
        // The const_cast only lets the shared PointOf be used here; the point is only read.
        const int kind = PointOf(const_cast<TestPlanRecord&>(plan), point).kind;
        controls[kPoints[point].kindList].selection = ListIndex(kind, PointItemCount(point));
        // fill is true here, so each point's texts also set the Typed baseline.
        ShowPointFields(record, point, true);
    }

    controls[ids::kUnitList].selection = ListIndex(plan.unitSystem, static_cast<int>(std::size(kUnitItems)));
    controls[ids::kEncoderCheck].checked = plan.encoderMode == kEncoderOn;
    const EncoderScaleUnit& encoderUnit = GetEncoderScaleUnit(plan.unitSystem);
    const double encoderScale = plan.encoderScale;
    // The encoder scale is shown in the unit system's encoder unit to three decimals;
    // StoreToRecord divides by the same factor.
    Fill(ids::kEncoderScale, FormatFixed(encoderScale * encoderUnit.displayFactor, 3));
    controls[ids::kEncoderUnit].text = std::string(encoderUnit.unitText) + "/deg";
    controls[ids::kPassFail].checked = plan.passFailCheck != 0;

    // Resistor controls are hidden for a plan document, since the insertion resistor belongs to a
    // shot's rate flags.
    controls[ids::kResistorList].shown = !planDocument;
    controls[ids::kResistorHeading].shown = !planDocument;
    if (!planDocument) controls[ids::kResistorList].selection = ResistorItem(plan.rateFlags);
    // StoreToRecord rewrites the resistor bits only when the selection differs from this
    // remembered one.
    filledResistor_ = controls[ids::kResistorList].selection;

    ShowVelocityFields(record);

    // Controls are locked only when the form is filled for a compact plan, and only those whose
    // field DevicePlanHasPlaceFor rejects.
    filledCompact_ = IsCompactPlan(record, planDocument);
    for (const auto& [id, field] : ControlPlanFields())
        controls[id].enabled = !filledCompact_ || DevicePlanHasPlaceFor(field);
}

// The text is both shown and remembered, so until the user edits it Typed reports the field as
// unchanged.
void TestPlanForm::Fill(int id, std::string text) {
    controls[id].text = text;
    filled_[id] = std::move(text);
}

// A control never filled counts as typed. A field filled "1.00" and left alone does not, so a
// stored 1.004 is kept rather than rounded.
bool TestPlanForm::Typed(int id) {
    // A hidden field (the first point "Contact Point #1") holds nothing to store.
    if (!controls[id].shown) return false;
    const auto filled = filled_.find(id);
    return filled == filled_.end() || filled->second != controls[id].text;
}

// Gives no value both for an untouched field and for text that does not parse; CheckTypedNumbers
// is what reports the latter.
std::optional<double> TestPlanForm::TypedNumber(int id) {
    return Typed(id) ? ParseFieldNumber(controls[id].text) : std::nullopt;
}

// These names head the refusal messages. For example, "Stroke Low:" becomes "Stroke Low (Open)",
// and a close second point's time field becomes "Close Analysis Point #2 (ms)".
std::vector<std::pair<int, std::string>> TestPlanForm::NumberFields() {
    std::vector<std::pair<int, std::string>> fields;
    for (const PlanNumberField& field : kLimitFields) fields.emplace_back(field.id, field.name);
    for (const TravelLimitRow& row : kTravelRows) {
        const std::string name(row.label, std::strlen(row.label) - 1);  // without the colon
        fields.emplace_back(row.openId, name + " (Open)");
        fields.emplace_back(row.closeId, name + " (Close)");
    }
    for (const TravelPointControls& pc : kPoints) {
        const std::string name = std::string(pc.closeOperation ? "Close" : "Open") + " Analysis Point " +
                                 (pc.secondPoint ? "#2" : "#1");
        fields.emplace_back(pc.firstField, name);
        if (pc.secondField) fields.emplace_back(pc.secondField, name + " (ms)");
    }
    // The name follows the label ShowVelocityFields set, "Stroke" or "Constant", so it must be
    // called after that label is up to date.
    std::string velocity = controls[ids::kVelocityLabel1].text;
    if (!velocity.empty() && velocity.back() == ':') velocity.pop_back();
    fields.emplace_back(ids::kVelocityField1, velocity);
    fields.emplace_back(ids::kVelocityField2, "Delta T");
    fields.emplace_back(ids::kEncoderScale, "Rotary Encoder");
    return fields;
}

// The quantity comes from the kind the list shows now, not the stored one. A second field always
// holds a time, and a non-point field gives none.
std::optional<TravelPointQuantity> TestPlanForm::TypedPointQuantity(int id) {
    for (const TravelPointControls& pc : kPoints) {
        const int kind = controls[pc.kindList].selection;
        if (kind < 0) continue;  // a kind the list does not offer: the point is not stored
        if (id == pc.firstField) return TravelPointQuantityOf(kind);
        if (id == pc.secondField) return TravelPointQuantity::Time;
    }
    return std::nullopt;
}

// Fields are checked in NumberFields order, untouched ones are skipped, and the first bad entry is
// returned for the caller to focus.
std::optional<PlanFieldRefusal> TestPlanForm::CheckTypedNumbers(const ostaGlobals& record) {
    for (const auto& [id, name] : NumberFields()) {
        if (!Typed(id)) continue;
        const std::optional<double> value = ParseFieldNumber(controls[id].text);
        if (!value) return PlanFieldRefusal{id, name + ": Please enter a number."};
        // An analysis point's value within what its kind can measure; a manual
        // stroke within what the forms take for the measured stroke; any other
        // number within what the forms print.
        const std::optional<TravelPointQuantity> quantity = TypedPointQuantity(id);
        // Velocity field 1 is checked as a stroke only while the plan's manual stroke flag is set.
        const bool manualStroke = id == ids::kVelocityField1 && record.plan.manualStroke != 0;
        if (!quantity && !manualStroke) {
            if (!IsTypedPlanNumber(*value)) return PlanFieldRefusal{id, name + ": " + kTypedPlanNumberMessage};
            continue;
        }
        const double highest =
            quantity ? TypedTravelPointHighest(*quantity, record.plan.unitSystem) : TypedManualStrokeHighest();
        if (*value < 0.0 || *value > highest) {
            char text[64];
            // to_chars without a format writes the shortest text that reads back as the same
            // double.
            const auto end = std::to_chars(text, text + sizeof text, highest).ptr;
            return PlanFieldRefusal{id, name + ": Please enter a number between 0 and " + std::string(text, end) + "."};
        }
    }
    return std::nullopt;
}

void TestPlanForm::StoreToRecord(ostaGlobals& record, bool planDocument) {
    TestPlanRecord& plan = record.plan;
    const double df = record.displayFactor;
    // The fields show the plan's units as they were filled (a new unit chosen
    // in the list is stored below, and converted by the caller).
    const double encoderFactor = GetEncoderScaleUnit(plan.unitSystem).displayFactor;

    // Only what the user changed is stored: every other value stays as it is,
    // not as the field shows it rounded.
    for (const PlanNumberField& field : kLimitFields) {
        if (const auto value = TypedNumber(field.id)) SetDouble(plan, field.offset, *value);
    }
    for (const TravelLimitRow& row : kTravelRows) {
        const double scale = row.distance ? df : 1.0;
        // This is the inverse of LoadFromRecord's scaling: with a factor of 2.54, a typed 2.54
        // stores 1.0.
        if (const auto value = TypedNumber(row.openId)) SetDouble(plan, TravelOffset(false) + row.offset, *value / scale);
        if (const auto value = TypedNumber(row.closeId)) SetDouble(plan, TravelOffset(true) + row.offset, *value / scale);
    }

    if (filledCompact_) {
        // The compact file keeps one stroke range for both operations. Only
        // a form filled for a compact plan (its closing fields locked) copies
        // it: a plan about to be saved compact keeps its closing range, for
        // the save to tell what the compact form changes.
        for (const TravelLimitRow& row : kTravelRows) {
            if (row.offset != offsetof(TravelAnalysis, strokeLow) && row.offset != offsetof(TravelAnalysis, strokeHigh))
                continue;
            const double opening = GetDouble(plan, TravelOffset(false) + row.offset);
            SetDouble(plan, TravelOffset(true) + row.offset, opening);
            // The closing field is refilled with the opening text, so its baseline matches and
            // later stores do not treat it as typed.
            Fill(row.closeId, controls[row.openId].text);
        }
    }

    for (const PlanTextField& field : kTextFields) {
        if (Typed(field.id)) SetPlanText(plan, field.offset, controls[field.id].text);
    }

    // A point whose stored kind its list does not offer has no selection and
    // is left as it is.
    for (int point = 0; point < static_cast<int>(std::size(kPoints)); ++point) {
        // The kind list's selection is stored before StorePointFields, so that method's switch
        // reads the new kind.
        const int selection = controls[kPoints[point].kindList].selection;
        if (selection < 0) continue;
        PointOf(plan, point).kind = static_cast<std::uint16_t>(selection);
        StorePointFields(record, point);
    }

    // The unit system is stored after every scaled field, which were all divided by the old
    // system's factors.
    if (controls[ids::kUnitList].selection >= 0)
        plan.unitSystem = static_cast<std::uint16_t>(controls[ids::kUnitList].selection);
    plan.encoderMode = controls[ids::kEncoderCheck].checked ? kEncoderOn : 0;
    // The encoder factor was taken from the unit system before the list's choice was stored,
    // matching how the field was filled.
    if (const auto value = TypedNumber(ids::kEncoderScale)) plan.encoderScale = *value / encoderFactor;
    StoreVelocityFields(record);
    plan.passFailCheck = controls[ids::kPassFail].checked ? 1 : 0;

    const int resistor = controls[ids::kResistorList].selection;
    // A range the list cannot show (both range bits: 20-200 ohms) stays
    // unless another range is chosen.
    if (!planDocument && resistor != filledResistor_ && resistor >= 0 &&
        resistor < static_cast<int>(std::size(kResistorBits))) {
        // resistorFlag is set whenever any resistor item other than the no-resistor item is
        // chosen.
        record.shot.resistorFlag = resistor != kNoResistorItem ? 1 : 0;
        // Only the mask bits change. For example, flags 0x41 with item 0 become (0x41 & ~0x86) |
        // 0x84 = 0xC5.
        plan.rateFlags = static_cast<std::uint8_t>((plan.rateFlags & ~kResistorMask) | kResistorBits[resistor]);
    }
}

// Sets which point fields show, and their units, from the point's stored kind. With fill false the
// user's text is kept, which OnPointKindChanged relies on.
void TestPlanForm::ShowPointFields(const ostaGlobals& record, int point, bool fill) {
    const TravelPointControls& pc = kPoints[point];
    const TravelPoint& value = PointOf(const_cast<TestPlanRecord&>(record.plan), point);
    const double df = record.displayFactor;
    FormControl& first = controls[pc.firstField];
    std::string& firstUnit = controls[pc.firstUnit].text;

    auto show = [&](const std::string& text, const std::string& unit) {
        first.shown = true;
        if (fill) Fill(pc.firstField, text);
        firstUnit = unit;
    };
    auto hide = [&] {
        first.shown = false;
        firstUnit.clear();
    };
    const std::string distance = FormatFixed(value.valueB * df, 2);

    // The second field shows only for kinds 5 and 6, so it starts hidden here.
    if (pc.secondPoint) {
        controls[pc.secondField].shown = false;
        controls[pc.secondUnit].text.clear();
    }
    switch (value.kind) {
        case 0:
            // Kind 0 has no value for a first point, while a second point shows it as a distance.
            if (pc.secondPoint)
                show(distance, record.distanceUnitText);
            else
                hide();
            break;
        // A percent is kept in valueA and shown truncated, while distances and times are kept in
        // valueB.
        case 1: show(FormatTruncated(value.valueA), "%"); break;
        case 2: show(distance, record.distanceUnitText); break;
        case 3:
        case 4: show(FormatFixed(value.valueB, 2), "ms"); break;
        case 5:
        case 6:
            // Kinds 5 and 6 have no first-point form; for a second point they show a distance in
            // the first field and a time, from valueA, in the second.
            if (!pc.secondPoint) {
                hide();
                break;
            }
            show(distance, record.distanceUnitText);
            controls[pc.secondField].shown = true;
            if (fill) Fill(pc.secondField, FormatTruncated(value.valueA));
            controls[pc.secondUnit].text = "ms";
            break;
        default: hide(); break;
    }
}

// This is the inverse of ShowPointFields, kind by kind. Each typed value is passed through
// BoundTravelPointValue for the plan's unit system, with distances divided by the display factor
// first, and untouched values stay.
void TestPlanForm::StorePointFields(ostaGlobals& record, int point) {
    const TravelPointControls& pc = kPoints[point];
    TravelPoint& value = PointOf(record.plan, point);
    const double df = record.displayFactor;
    const std::optional<double> typedA = TypedNumber(pc.firstField);
    const std::optional<double> typedB = pc.secondField ? TypedNumber(pc.secondField) : std::nullopt;
    const double a = typedA.value_or(0.0);
    const double b = typedB.value_or(0.0);
    const auto bound = [&](TravelPointQuantity quantity, double typed) {
        return BoundTravelPointValue(quantity, typed, record.plan.unitSystem);
    };
    switch (value.kind) {
        case 1:
            if (typedA) value.valueA = bound(TravelPointQuantity::Percent, a);
            break;
        case 0:
        case 2:
            // For a first point of kind 0 the field is hidden, so Typed yields nothing and valueB
            // stays.
            if (typedA) value.valueB = bound(TravelPointQuantity::Distance, a / df);
            break;
        case 5:
        case 6:
            if (typedA) value.valueB = bound(TravelPointQuantity::Distance, a / df);
            if (typedB) value.valueA = bound(TravelPointQuantity::Time, b);
            break;
        case 3:
        case 4:
            if (typedA) value.valueB = bound(TravelPointQuantity::Time, a);
            break;
        default: break;
    }
}

// The list and fields show one of three states: manual stroke (item 0), a constant mode 1-3, or
// Disabled. Each Fill resets the Typed baseline for what it shows.
void TestPlanForm::ShowVelocityFields(const ostaGlobals& record) {
    const TestPlanRecord& plan = record.plan;
    FormControl& field1 = controls[ids::kVelocityField1];
    FormControl& field2 = controls[ids::kVelocityField2];
    std::string& label1 = controls[ids::kVelocityLabel1].text;
    std::string& label2 = controls[ids::kVelocityLabel2].text;
    std::string& unit1 = controls[ids::kVelocityUnit1].text;
    std::string& unit2 = controls[ids::kVelocityUnit2].text;
    int& selection = controls[ids::kVelocityList].selection;

    // The second field is shown only for mode 3, so it starts hidden here.
    field2.shown = false;
    label2.clear();
    unit2.clear();
    const int mode = plan.velocityMode;
    // The list shows the override the reports apply: a manual stroke that is
    // switched on but does not stand is none.
    const auto shown = [](double value, std::string text) {
        return TestPlanRecord::IsPlanNumber(value) ? text : std::string();
    };
    if (plan.ManualStrokeOn(record.displayFactor)) {
        selection = 0;
        field1.shown = true;
        label1 = "Stroke:";
        Fill(ids::kVelocityField1, FormatFixed(plan.manualStrokeValue * record.displayFactor, 2));
        unit1 = record.distanceUnitText;
    } else if (mode >= 1 && mode <= 3) {
        selection = mode;
        if (mode == 3) {
            field2.shown = true;
            label2 = "Delta T:";
            unit2 = "ms";
            // The Delta T field is left blank when the stored constant is not a plan number.
            Fill(ids::kVelocityField2, shown(plan.velocityConstant2, FormatFixed(plan.velocityConstant2, 1)));
        }
        field1.shown = true;
        label1 = "Constant:";
        unit1.clear();
        Fill(ids::kVelocityField1, shown(plan.velocityConstant, FormatTruncated(plan.velocityConstant)));
    } else {
        selection = static_cast<int>(std::size(kVelocityItems)) - 1;  // "Disabled"
        field1.shown = false;
        label1.clear();
        unit1.clear();
    }
}

// The branches follow ShowVelocityFields' order, so a typed number goes to the field the form was
// showing.
void TestPlanForm::StoreVelocityFields(ostaGlobals& record) {
    TestPlanRecord& plan = record.plan;
    const std::optional<double> typedA = TypedNumber(ids::kVelocityField1);
    const std::optional<double> typedB = TypedNumber(ids::kVelocityField2);
    const double a = typedA.value_or(0.0);
    const double b = typedB.value_or(0.0);
    if (plan.ManualStrokeOn(record.displayFactor)) {
        if (typedA) plan.manualStrokeValue = a / record.displayFactor;
    } else if (plan.velocityMode == 1 || plan.velocityMode == 2) {
        if (typedA) plan.velocityConstant = a;
    } else if (plan.velocityMode == 3) {
        if (typedB) plan.velocityConstant2 = b;
        if (typedA) plan.velocityConstant = a;
    }
}

// Typed values are stored under the old mode before the flags change, so a constant typed for mode
// 2 is not stored as a stroke.
void TestPlanForm::OnVelocityModeChanged(ostaGlobals& record) {
    StoreVelocityFields(record);
    TestPlanRecord& plan = record.plan;
    const int selection = controls[ids::kVelocityList].selection;
    if (selection >= 1 && selection <= 3) {
        plan.manualStroke = 0;
        plan.velocityMode = static_cast<std::uint16_t>(selection);
    } else if (selection == 0) {
        plan.manualStroke = 1;
        plan.velocityMode = 0;
        // A stroke the file held that cannot stand is none: the chosen
        // override starts from 0 for the user to type.
        if (!plan.ManualStrokeOn(record.displayFactor)) plan.manualStrokeValue = 0.0;
    } else {
        plan.manualStroke = 0;
        plan.velocityMode = 0;
    }
    // Redrawing refills the fields and their baselines for the new mode.
    ShowVelocityFields(record);
}

void TestPlanForm::OnPointKindChanged(ostaGlobals& record, int point, bool planDocument) {
    const int selection = controls[kPoints[point].kindList].selection;
    // A negative selection leaves the stored kind as it was.
    if (selection >= 0) PointOf(record.plan, point).kind = static_cast<std::uint16_t>(selection);
    ShowPointFields(record, point, false);
    // The fields now mean the new kind's values: they are stored as they read.
    filled_.erase(kPoints[point].firstField);
    if (kPoints[point].secondField) filled_.erase(kPoints[point].secondField);
    // This stores every typed field of the form, not only this point's.
    StoreToRecord(record, planDocument);
}

void TestPlanForm::OnUnitChanged(ostaTest& test, bool planDocument) {
    const int previousUnitSystem = test.plan.unitSystem;
    // The typed values are stored in the old units (the record's factors are
    // still the old system's), then converted.
    StoreToRecord(test, planDocument);
    // The order is needed: values are stored with the old factors, SetUnits takes the new system's
    // factors, ConvertUnits converts from the previous system, and the reload shows the new units
    // and resets every baseline.
    test.SetUnits();
    test.ConvertUnits(previousUnitSystem);
    LoadFromRecord(test, planDocument);
}
