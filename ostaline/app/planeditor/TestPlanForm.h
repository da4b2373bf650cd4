#pragma once
// The test-plan editor's form without the GUI library: the state of every
// control of the form (text, list selection, check, visibility) by control
// id, and the moves between that state and the plan of a shot record. The wx
// form view fvTestPlan pushes this state into its controls and pulls it back
// before each store, the way a dialog's data exchange does.
//
// Numbers are written with "%.2lf" unless said otherwise and read back as
// decimal numbers in the C locale; a typed text that is no number, or an
// analysis point's value out of its range, is refused and stores nothing.
// Distances are shown multiplied by the record's displayFactor and stored
// divided by it; velocities and times are shown as stored.

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ostaline/records/record/ostaPlanItemTexts.h"
#include "ostaline/records/record/ostaPlanUnits.h"

class ostaGlobals;
class ostaTest;

// Control ids of the form.
namespace TestPlanFormIds {
// Buttons and checks.
inline constexpr int kColorSetup = 4044;
inline constexpr int kChannelDisplay = 4086;
inline constexpr int kApply = 4211;
inline constexpr int kPassFail = 4360;
inline constexpr int kEncoderCheck = 4121;
inline constexpr int kEncoderScale = 4203;
inline constexpr int kEncoderUnit = 4117;
// File information.
inline constexpr int kFileName = 4062;
inline constexpr int kTypeDate = 4064;
// Lists.
inline constexpr int kUnitList = 4115;
inline constexpr int kVelocityList = 4193;
inline constexpr int kResistorList = 4344;
inline constexpr int kResistorHeading = 4345;
// Velocity fields.
inline constexpr int kVelocityField1 = 4197;
inline constexpr int kVelocityLabel1 = 4213;
inline constexpr int kVelocityUnit1 = 4214;
inline constexpr int kVelocityField2 = 4201;
inline constexpr int kVelocityLabel2 = 4215;
inline constexpr int kVelocityUnit2 = 4216;
}  // namespace TestPlanFormIds

// Items of the form's lists, in list order.
inline constexpr const char* kResistorItems[] = {"> 2000 OHMS", "1000-2000 OHMS", "< 1000 OHMS", "No Resistor"};

// A header text field of the plan with its edit and label.
struct PlanTextField {
    int id;
    const char* label;
    std::size_t offset;  // of the 30-byte field in TestPlanRecord
};
// A number field of the plan (contact and live/dead limits, in ms).
struct PlanNumberField {
    int id;
    const char* name;    // as a refusal names the field
    std::size_t offset;  // of the double in TestPlanRecord
};
// A travel limit row: one edit per operation, each with its unit label.
struct TravelLimitRow {
    const char* label;
    int openId, closeId;
    std::size_t offset;  // of the double in TravelAnalysis
    bool distance;       // shown ×displayFactor with the distance unit; else a velocity
    int openUnitId, closeUnitId;
};
// One analysis point's controls.
struct TravelPointControls {
    int kindList;
    int firstField, firstUnit;
    int secondField, secondUnit;  // 0 for a first point
    bool closeOperation;
    bool secondPoint;
};

std::span<const PlanTextField> PlanTextFields();
std::span<const PlanNumberField> PlanLimitFields();
std::span<const TravelLimitRow> TravelLimitRows();
// Open point 1, open point 2, close point 1, close point 2.
std::span<const TravelPointControls> TravelPointControlSet();

// The state of one control.
struct FormControl {
    std::string text;     // edit text, label or static text (8-bit plan text for the header edits)
    int selection = -1;   // list selection; -1 none
    bool checked = false;
    bool shown = true;
    bool enabled = true;  // false: shown but not editable
};

// "%.2lf" (decimals 2) and the like, always with a decimal point.
std::string FormatFixed(double value, int decimals);
// "%d" of the value truncated toward zero; values past the int range are
// held at its ends and a value that is no number reads as 0.
std::string FormatTruncated(double value);
int TruncateToInt(double value);
// The whole text, blanks around it aside, read as a finite decimal number in
// the C locale; nothing when it holds anything else ("1,5", "abc", "").
std::optional<double> ParseFieldNumber(const std::string& text);

// A typed field that cannot be stored, and what the user is told.
struct PlanFieldRefusal {
    int id;
    std::string message;  // "<field>: Please enter a number."
};

struct DevicePlanChange;

class TestPlanForm {
public:
    // A plan document read from and saved as a compact (256-byte) plan file:
    // the form takes only what that file holds. Fields it has no place for
    // are not editable, the closing stroke limits follow the opening ones,
    // list items it cannot keep are refused, and typed values it would
    // change are asked about before they are stored.
    static bool IsCompactPlan(const ostaGlobals& record, bool planDocument);
    // The control that shows the plan field at offset (TestPlanRecord), to
    // take the focus; 0 when the form shows none.
    static int ControlOfPlanField(std::size_t offset);
    // The question before a compact plan is stored with values its file would change.
    static std::string CompactPlanQuestion(const std::vector<DevicePlanChange>& changes);
    // The message refusing a list item the compact plan file cannot keep
    // (a unit system, a velocity method, an analysis point kind); nothing
    // when the item is kept.
    static std::optional<std::string> RefuseCompactChoice(const ostaGlobals& record, int listId, int selection);

    std::map<int, FormControl> controls;

    FormControl& operator[](int id) { return controls[id]; }
    const std::string& Text(int id) { return controls[id].text; }

    // A plan number's field; blank for one that is no plan number
    // (TestPlanRecord::IsPlanNumber), which every form shows blank.
    void SetFieldNumber(int id, double value) {
        Fill(id, TestPlanRecord::IsPlanNumber(value) ? FormatFixed(value, 2) : std::string());
    }
    // Puts a value's text into a field and remembers it: a store writes back
    // only what the user changed, so a value the field shows rounded (a
    // velocity constant of 12.7 shown as 12) keeps every digit.
    void Fill(int id, std::string text);
    // Whether the field is shown and its text differs from what the form put there.
    bool Typed(int id);
    // The first shown number field whose typed text is no number, lies past
    // kLargestTypedPlanNumber (no form prints it), is an analysis point's value outside what the
    // point's kind can measure (in the record's units) or a manual stroke
    // outside 0 to TypedManualStrokeHighest; a store leaves such a field's
    // value as it was.
    std::optional<PlanFieldRefusal> CheckTypedNumbers(const ostaGlobals& record);

    // Every control from the record. A plan document has no type and date,
    // no resistor list, and its apply button reads "Save Changes".
    void LoadFromRecord(const ostaTest& test, bool planDocument);
    // Every control into the record; the shot's resistor settings only for a
    // shot document.
    void StoreToRecord(ostaGlobals& record, bool planDocument);

    // The point's fields after its kind: visibility and units always, the
    // values only with fill.
    void ShowPointFields(const ostaGlobals& record, int point, bool fill);
    void StorePointFields(ostaGlobals& record, int point);
    void ShowVelocityFields(const ostaGlobals& record);
    void StoreVelocityFields(ostaGlobals& record);

    // The handlers, run on the state pulled from the controls.
    // A point's kind list changed: the fields follow, the typed numbers stay,
    // and the form is stored.
    void OnPointKindChanged(ostaGlobals& record, int point, bool planDocument);
    // The unit list changed: the form is stored in the old units, the plan
    // converted to the new system, and the form filled again.
    void OnUnitChanged(ostaTest& test, bool planDocument);
    // The velocity list changed: the fields of the old method are stored,
    // then the new method's shown.
    void OnVelocityModeChanged(ostaGlobals& record);

private:
    std::map<int, std::string> filled_;  // the text each field was filled with
    int filledResistor_ = -1;            // the resistor list's selection when filled
    bool filledCompact_ = false;         // the fields were filled for a compact plan (some locked)

    // The list selection when it is an item of a list of count items, else -1.
    // The field's number when it was typed and reads as one.
    std::optional<double> TypedNumber(int id);
    // What an analysis point's field measures under the kind its list shows;
    // nothing for other fields.
    std::optional<TravelPointQuantity> TypedPointQuantity(int id);
    // Every number field by id, with the name a refusal gives it.
    std::vector<std::pair<int, std::string>> NumberFields();
    static int ListIndex(int value, int count) { return value >= 0 && value < count ? value : -1; }
};
