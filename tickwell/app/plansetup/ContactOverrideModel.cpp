/*
 * The Contact Override dialog's model. For the contact shown, it loads each operation's main and
 * resistor override and Enable flag from the plan, plus the wipe override. It also shows the
 * calculated times from results_ beside them. Store writes back only that contact's entries, and
 * choosing another contact stores before loading the next one. Ticking an Enable box copies the
 * measure cursor into its field. The fields and boxes of operations the shot type lacks are
 * disabled.
 */
#include "tickwell/app/plansetup/ContactOverrideModel.h"

#include <cstdio>

#include "tickwell/records/record/twGlobals.h"

namespace {

// Per operation: the override fields (main, resistor), their Enable boxes and
// the texts of the calculated times.
struct OperationControls {
    int mainField, resistorField;
    int mainCheck, resistorCheck;
    int mainInfo, resistorInfo;
};
// One row per operation, 0 to 2. Each row holds the main and resistor field ids, their Enable box
// ids and their info-text ids.
constexpr OperationControls kOperations[3] = {
    {1000, 1001, 1026, 1071, 1079, 1080},
    {1002, 1003, 1027, 1072, 1082, 1085},
    {1004, 1005, 1028, 1073, 1084, 1086},
};
constexpr int kWipeInfo = 1104;

// Three decimals, for example 12.5 gives "12.500".
std::string Fixed3(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%3.3lf", value);
    return text;
}

// The operations' labels by shot type.
const char* OperationLabel(std::uint32_t shotType, int operation) {
    static const char* const kLabels[][3] = {
        {"Open:", "", ""},                  // OPEN
        {"Close:", "", ""},                 // CLOSE
        {"Open:", "Close:", ""},            // O-C
        {"Close:", "Open:", ""},            // C-O
        {"Open:", "Close:", "Open #2:"},    // O-C-O
    };
    // The rows follow the shot type values up to kShotOpenCloseOpen; any larger type gives an
    // empty label.
    return shotType <= kShotOpenCloseOpen ? kLabels[shotType][operation] : "";
}

FieldDef OverrideField(int id, const char* label, int checkId, int infoId, const std::string& group) {
    return FieldDef{.id = id, .label = label, .kind = FieldKind::Number, .checked = false, .group = group,
                     .checkId = checkId, .infoId = infoId};
}

}  // namespace

ContactOverrideModel::ContactOverrideModel(TestPlanRecord& plan, const tickwell::AnalysisResults& results,
                                           int contact, const OverrideCursor& cursor, std::uint32_t shotType,
                                           double displayFactor)
    : PlanDialogModel(plan, false),
      results_(results),
      cursor_(cursor),
      shotType_(shotType),
      displayFactor_(displayFactor),
      contact_(contact >= 1 && contact <= kPlanContacts ? contact : 1) {
    ComboDef contacts{kContactCombo, "Contact", {}};
    for (int number = 1; number <= kPlanContacts; ++number) contacts.items.push_back(std::to_string(number));
    AddCombo(std::move(contacts));
    AddNote(kTimeNote);
    for (int op = 0; op < 3; ++op) {
        const OperationControls& c = kOperations[op];
        // Each operation's box is titled by its label; an operation the shot
        // does not have gets an untitled box of its own.
        std::string group = OperationLabel(shotType, op);
        // An unlabelled operation gets op + 1 spaces (two for op 1, three for op 2). A nonempty
        // group earns a box, and distinct names stop AddFieldRows from merging two unlabelled
        // operations into one box.
        if (group.empty()) group.assign(static_cast<std::size_t>(op + 1), ' ');
        AddField(OverrideField(c.mainField, "Main", c.mainCheck, c.mainInfo, group));
        AddField(OverrideField(c.resistorField, "Resistor", c.resistorCheck, c.resistorInfo, group));
    }
    AddField(OverrideField(kWipeField, "Wipe", kWipeCheck, kWipeInfo, "Wipe"));
    // The combo's selection is zero-based, so contact 1 is item 0.
    selections_[kContactCombo] = contact_ - 1;
    LoadContact();
}

// O-C and C-O have 2 operations and O-C-O has 3. Any other shot type counts as 1.
int ContactOverrideModel::Operations() const {
    switch (shotType_) {
        case kShotOpenClose:
        case kShotCloseOpen: return 2;
        case kShotOpenCloseOpen: return 3;
        default: return 1;
    }
}

// Only the fields and Enable boxes of operations beyond Operations() are disabled; a C-O shot
// disables operation 2's. The wipe and the info texts stay enabled.
bool ContactOverrideModel::Enabled(int id) const {
    for (int op = 0; op < 3; ++op) {
        const OperationControls& c = kOperations[op];
        if (id == c.mainField || id == c.resistorField || id == c.mainCheck || id == c.resistorCheck) {
            return op < Operations();
        }
    }
    return true;
}

// Operation op's main time is rawTimes row 2·op and its resistor time is row 2·op + 1, so op 1
// reads rows 2 and 3. Only the wipe is scaled by displayFactor_.
std::string ContactOverrideModel::InfoText(int id) const {
    const int index = contact_ - 1;
    if (id == kTimeNote) return "Time: " + Fixed3(cursor_.timeMs);
    if (id == kWipeInfo) return Fixed3(results_.rawWipe[index] * displayFactor_);
    for (int op = 0; op < 3; ++op) {
        const OperationControls& c = kOperations[op];
        if (id == c.mainInfo) return Fixed3(results_.rawTimes[2 * op][index]);
        if (id == c.resistorInfo) return Fixed3(results_.rawTimes[2 * op + 1][index]);
    }
    return FieldDialogModel::InfoText(id);
}

// Reads only the shown contact's entry from each operation's overrides and from the wipe arrays.
void ContactOverrideModel::LoadContact() {
    const TestPlanRecord& plan = Work();
    const int index = contact_ - 1;
    for (int op = 0; op < 3; ++op) {
        const OperationControls& c = kOperations[op];
        const ContactOverride& overrides = plan.Overrides(op);
        checks_on_[c.mainCheck] = overrides.ctOverrideOn[index] != 0;
        checks_on_[c.resistorCheck] = overrides.resOverrideOn[index] != 0;
        SetNumber(c.mainField, overrides.ctOverride[index]);
        SetNumber(c.resistorField, overrides.resOverride[index]);
    }
    checks_on_[kWipeCheck] = plan.wipeOverrideOn[index] != 0;
    SetNumber(kWipeField, plan.wipeOverride[index]);
}

// Writes the shown contact's values for all three operations, including the disabled ones, which
// still hold what LoadContact put there.
void ContactOverrideModel::Store() {
    TestPlanRecord& plan = work();
    const int index = contact_ - 1;
    for (int op = 0; op < 3; ++op) {
        const OperationControls& c = kOperations[op];
        ContactOverride& overrides = plan.Overrides(op);
        overrides.ctOverrideOn[index] = Checked(c.mainCheck) ? 1 : 0;
        overrides.resOverrideOn[index] = Checked(c.resistorCheck) ? 1 : 0;
        overrides.ctOverride[index] = NumberOf(c.mainField);
        overrides.resOverride[index] = NumberOf(c.resistorField);
    }
    plan.wipeOverrideOn[index] = Checked(kWipeCheck) ? 1 : 0;
    plan.wipeOverride[index] = NumberOf(kWipeField);
}

// Other combos and indexes outside the contact range are ignored. The shown contact is stored
// before the new one loads, so no edit is lost.
std::optional<FieldRefusal> ContactOverrideModel::Choose(int comboId, int index) {
    if (comboId != kContactCombo || index < 0 || index >= kPlanContacts) return std::nullopt;
    Store();
    contact_ = index + 1;
    selections_[kContactCombo] = index;
    LoadContact();
    return std::nullopt;
}

// The box's state is recorded before its field is filled, so Store sees the tick even when no
// value changes.
void ContactOverrideModel::Check(int checkId, bool on) {
    checks_on_[checkId] = on;
    if (!on) return;  // unchecking keeps the value
    if (checkId == kWipeCheck) {
        const std::uint32_t travel = Work().wipeTravelChannel[contact_ - 1];
        // A wipe travel channel of 2 or 3 reads cursor distance 1 or 2. Any other value reads
        // distance 0, so channel 3 reads travelDistance[2] and channel 0 reads travelDistance[0].
        const int channel = travel == 2 || travel == 3 ? static_cast<int>(travel) - 1 : 0;
        SetNumber(kWipeField, cursor_.travelDistance[channel]);
        return;
    }
    // A main or resistor Enable box takes the cursor's time.
    for (const OperationControls& c : kOperations) {
        if (checkId == c.mainCheck) SetNumber(c.mainField, cursor_.timeMs);
        if (checkId == c.resistorCheck) SetNumber(c.resistorField, cursor_.timeMs);
    }
}
