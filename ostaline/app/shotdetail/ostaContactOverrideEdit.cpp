/*
 * Holds the contact override editing state apart from any control. Prepare names the operations by
 * shot type and loads the shown contact; LoadContact and StoreContact move one contact's flags and
 * values between the members and the plan copy, and ChangeContact stores the old contact before
 * loading the new one. plan, results and record must be set before Prepare, since each load reads
 * them. EnableChanged fills a newly enabled value from the cursor time or travel. The free
 * functions round the cursor time, turn field text into numbers and back, and put the edited plan
 * into the record before analysing again.
 */
#include "ostaline/app/shotdetail/ostaContactOverrideEdit.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "ostaline/app/planeditor/TestPlanForm.h"
#include "ostaline/records/record/TypedPlanNumber.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/reports/ostaReportValues.h"

namespace {

// Outside 0 to kPlanContacts - 1 the load, store and change calls below do nothing, so a list with
// no selection (wxNOT_FOUND, -1) cannot index the plan arrays.
bool ValidContact(int index) { return index >= 0 && index < kPlanContacts; }

}  // namespace

void ostaContactOverrideEdit::Prepare() {
    // %3.3lf keeps three decimals, e.g. time 12.3456 becomes "Time: 12.346".
    timeText = ReportFormat("Time: %3.3lf", time);
    // The labels are cleared first, so a shot type with fewer operations, or one not listed,
    // leaves the later labels empty.
    label1.clear();
    label2.clear();
    label3.clear();
    switch (results->shotType) {
    case kTestOpen:
        label1 = "Open:";
        break;
    case kTestClose:
        label1 = "Close:";
        break;
    case kTestOpenClose:
        label1 = "Open:";
        label2 = "Close:";
        break;
    case kTestCloseOpen:
        label1 = "Close:";
        label2 = "Open:";
        break;
    case kTestOpenCloseOpen:
        label1 = "Open:";
        label2 = "Close:";
        label3 = "Open #2:";
        break;
    default:
        break;
    }
    // contactIndex keeps its value, so Prepare loads the contact already chosen, 0 unless the
    // caller set another.
    LoadContact(contactIndex);
}

// Only the two- and three-operation shot types use the second operation's rows.
bool ostaContactOverrideEdit::ShowsSecondOperation() const {
    return results->shotType == kTestOpenClose || results->shotType == kTestCloseOpen ||
           results->shotType == kTestOpenCloseOpen;
}

bool ostaContactOverrideEdit::ShowsThirdOperation() const { return results->shotType == kTestOpenCloseOpen; }

void ostaContactOverrideEdit::LoadContact(int i) {
    if (!ValidContact(i)) return;
    // The enable flags are 16-bit words, widened with their sign.
    const auto flag = [](std::uint16_t word) { return static_cast<int>(static_cast<std::int16_t>(word)); };
    // load reads one operation's override arrays at contact i; the flags go through flag, so the
    // word 0xFFFF gives -1 and 1 gives 1, both nonzero and so both shown checked.
    const auto load = [&](int operation, int& contactOn, int& resistorOn, double& contactValue, double& resistorValue) {
        const ContactOverride& overrides = plan->Overrides(operation);
        contactOn = flag(overrides.ctOverrideOn[i]);
        resistorOn = flag(overrides.resOverrideOn[i]);
        contactValue = overrides.ctOverride[i];
        resistorValue = overrides.resOverride[i];
    };
    load(0, contactOn1, resistorOn1, contactValue1, resistorValue1);
    load(1, contactOn2, resistorOn2, contactValue2, resistorValue2);
    load(2, contactOn3, resistorOn3, contactValue3, resistorValue3);
    // The wipe's flag and value sit directly in the plan, not in an operation's overrides.
    wipeOn = flag(plan->wipeOverrideOn[i]);
    wipeValue = plan->wipeOverride[i];

    // The measured times are read by row: rows 0-5 are the contact and resistor times of
    // operations 1, 2 and 3 in turn, shown as stored.
    const auto measured = [&](int row) { return ReportFormat("%3.3lf", results->timesByContact[row][i]); };
    contactCalc1 = measured(0);
    resistorCalc1 = measured(1);
    contactCalc2 = measured(2);
    resistorCalc2 = measured(3);
    contactCalc3 = measured(4);
    resistorCalc3 = measured(5);
    // Only the wipe is scaled by record->displayFactor before it is formatted.
    wipeCalc = ReportFormat("%3.3lf", results->wipeByContact[i] * record->displayFactor);
}

void ostaContactOverrideEdit::StoreContact(int i) {
    if (!ValidContact(i)) return;
    const auto store = [&](int operation, int contactOn, int resistorOn, double contactValue, double resistorValue) {
        ContactOverride& overrides = plan->Overrides(operation);
        // Casting back to 16 bits undoes the widening in LoadContact: -1 is stored as 0xFFFF, so a
        // flag loaded and stored unchanged keeps its word.
        overrides.ctOverrideOn[i] = static_cast<std::uint16_t>(contactOn);
        overrides.resOverrideOn[i] = static_cast<std::uint16_t>(resistorOn);
        overrides.ctOverride[i] = contactValue;
        overrides.resOverride[i] = resistorValue;
    };
    store(0, contactOn1, resistorOn1, contactValue1, resistorValue1);
    store(1, contactOn2, resistorOn2, contactValue2, resistorValue2);
    store(2, contactOn3, resistorOn3, contactValue3, resistorValue3);
    plan->wipeOverrideOn[i] = static_cast<std::uint16_t>(wipeOn);
    plan->wipeOverride[i] = wipeValue;
}

void ostaContactOverrideEdit::ChangeContact(int newIndex) {
    if (!ValidContact(newIndex)) return;
    // The old contact is stored before contactIndex changes; an invalid newIndex has already
    // returned, leaving the members and the plan as they were.
    StoreContact(contactIndex);
    contactIndex = newIndex;
    LoadContact(contactIndex);
}

bool ostaContactOverrideEdit::EnableChanged(EnableBox box) {
    // Wipe is handled first because timeBoxes below has six entries, one for each EnableBox before
    // Wipe.
    if (box == EnableBox::Wipe) {
        // A cleared wipe flag returns false and keeps its value.
        if (!wipeOn || !ValidContact(contactIndex)) return false;
        // Travel channel 2 or 3 gives the wipe; 0, 1 and any other the first.
        const std::uint32_t channel = plan->wipeTravelChannel[contactIndex];
        wipeValue = channel == 2 ? travel[1] : channel == 3 ? travel[2] : travel[0];
        return true;
    }
    // Each time box: its enable flag and the value it sets, in EnableBox order.
    const std::pair<const int*, double*> timeBoxes[] = {
        {&contactOn1, &contactValue1}, {&resistorOn1, &resistorValue1}, {&contactOn2, &contactValue2},
        {&resistorOn2, &resistorValue2}, {&contactOn3, &contactValue3}, {&resistorOn3, &resistorValue3},
    };
    // The enum value indexes timeBoxes, e.g. Resistor2 (3) picks resistorOn2 and resistorValue2.
    const auto& [enabled, value] = timeBoxes[static_cast<int>(box)];
    if (!*enabled) return false;
    *value = time;
    return true;
}

double OverrideCursorTime(double cursorTime) {
    // Formatting to three decimals and parsing back rounds, e.g. 12.3456 gives "12.346" and then
    // 12.346; from_chars leaves rounded at 0.0 when the text holds no number.
    const std::string text = ReportFormat("%.3lf", cursorTime);
    double rounded = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

std::optional<double> ParseOverrideNumber(std::string text) {
    // Typed as into the plan form's number fields.
    return ParseFieldNumber(text);
}

std::string OverrideNumberText(double value) {
    // %.15g writes up to 15 significant digits with no trailing zeros, e.g. 2.5 as "2.5"; a value
    // that is no plan number gives an empty field.
    return TestPlanRecord::IsPlanNumber(value) ? ReportFormat("%.15g", value) : std::string();
}

OverrideFieldRead ReadOverrideField(const std::string& text, double held) {
    // Only spaces and tabs count as blank here.
    const bool blank = text.find_first_not_of(" \t") == std::string::npos;
    // A blank field over a value that is no plan number returns that value unchanged, so a field
    // shown blank and left alone keeps it; a blank field over a plan number goes on to the parse
    // below.
    if (blank && !TestPlanRecord::IsPlanNumber(held)) return {held, {}};
    const std::optional<double> number = ParseOverrideNumber(text);
    if (!number) return {std::nullopt, "Please enter a number."};
    // A parsed number must also be one the plan editors take, else kTypedPlanNumberMessage refuses
    // it.
    if (!IsTypedPlanNumber(*number)) return {std::nullopt, kTypedPlanNumberMessage};
    return {number, {}};
}

void ApplyContactOverrides(ostaGlobals& record, ShotResults& results, const TestPlanRecord& editedPlan) {
    // The plan is replaced before AnalyzeShot so the analysis uses the new overrides when it fills
    // results.
    record.plan = editedPlan;
    record.AnalyzeShot(results);
}
