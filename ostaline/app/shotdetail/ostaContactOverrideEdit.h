#pragma once
// What the contact override dialog edits: for one contact at a time, the
// override values and their enable flags of the three operations and of the
// wipe, in a copy of the test plan, beside the times the analysis measured.
// The dialog (dlgCTOverride) moves these members to and from its controls;
// the graph view copies the edited plan back and analyses the shot again
// (ApplyContactOverrides).
//
// Texts are 8-bit Windows-1252.

#include <optional>
#include <string>

#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/record/TestPlanRecord.h"

class ostaGlobals;

class ostaContactOverrideEdit {
public:
    // The check boxes that enable an override.
    enum class EnableBox { Contact1, Resistor1, Contact2, Resistor2, Contact3, Resistor3, Wipe };

    // Set by the caller before Prepare.
    TestPlanRecord* plan = nullptr;        // the copy edited; the caller's
    const ShotResults* results = nullptr;  // shot type and measured times
    const ostaGlobals* record = nullptr;   // only its displayFactor is read
    double time = 0.0;                     // ms, the graph cursor
    double travel[3] = {};                 // travels 1-3 at the cursor, shown units

    // Operation names and the time text, then LoadContact of the contact shown.
    void Prepare();
    // The second and third operation's override rows apply to this shot type.
    bool ShowsSecondOperation() const;
    bool ShowsThirdOperation() const;

    // The members of contact index (0-23) from the plan copy and the results.
    void LoadContact(int index);
    // The editable members back into the plan copy at contact index.
    void StoreContact(int index);
    // The list now shows newIndex: the shown contact's edits are kept in the
    // plan copy, the new one's are loaded.
    void ChangeContact(int newIndex);
    // A check box was clicked (its flag already read): when now enabled, its
    // value becomes the cursor time (the wipe: the travel under the cursor)
    // and true is returned; a cleared flag leaves the value as it was.
    bool EnableChanged(EnableBox box);
    // OK: the shown contact's edits into the plan copy.
    void Confirm() { StoreContact(contactIndex); }

    std::string label1, label2, label3;
    std::string timeText;
    int contactIndex = 0;  // contact number - 1
    int contactOn1 = 0, resistorOn1 = 0, contactOn2 = 0, resistorOn2 = 0, contactOn3 = 0, resistorOn3 = 0;
    double contactValue1 = 0, resistorValue1 = 0, contactValue2 = 0, resistorValue2 = 0, contactValue3 = 0,
           resistorValue3 = 0;
    std::string contactCalc1, resistorCalc1, contactCalc2, resistorCalc2, contactCalc3, resistorCalc3;
    int wipeOn = 0;
    double wipeValue = 0;
    std::string wipeCalc;
};

// The cursor time as the dialog receives it: rounded to three decimals.
double OverrideCursorTime(double cursorTime);
// A number typed into one of the dialog's fields, blanks around it and a
// leading "+" allowed; nothing when the text is not a finite number.
std::optional<double> ParseOverrideNumber(std::string text);

// An override value as its field shows it: as many digits as it needs, and
// blank where it is no plan number (TestPlanRecord::IsPlanNumber), as every
// form shows it.
std::string OverrideNumberText(double value);
// A field's text read back over the value it showed (held): a field shown
// blank for a value that is no plan number and left blank keeps that value;
// any other text is a number the editors take (ParseOverrideNumber, within
// IsTypedPlanNumber), else the message that refuses it.
struct OverrideFieldRead {
    std::optional<double> value;
    std::string refusal;
};
OverrideFieldRead ReadOverrideField(const std::string& text, double held);

// After OK: the edited plan becomes the record's and the shot is analysed
// again into results, so the overrides take effect in the contact times.
void ApplyContactOverrides(ostaGlobals& record, ShotResults& results, const TestPlanRecord& editedPlan);
