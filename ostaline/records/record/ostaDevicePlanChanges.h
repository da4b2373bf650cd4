#pragma once
// What the instruments' compact 256-byte plan does to a full plan: the plan is
// written into the compact form and read back, and every value the plan
// editor shows is compared as the editor shows it (its decimals and unit).
// The plan editor asks with it before a compact plan file is written (and
// Ostaline before any other command writes one), and both programs before a
// plan is sent to the instrument, so that no value changes without the user
// being told.

#include <cstddef>
#include <string>
#include <vector>

#include "ostaline/records/record/TestPlanRecord.h"

// One value the compact form does not keep as the plan holds it.
struct DevicePlanChange {
    std::string field;   // as the plan editor names it: "Contact Low (Open)", "Open Analysis Point #2"
    std::size_t offset;  // of the plan field in TestPlanRecord (an analysis point: its kind; the
                         // time of a "Distance from close +/- Time" point: its valueA)
    std::string value;   // the plan's value as the editor shows it, with its unit (UTF-8)
    std::string kept;    // what the compact form keeps instead, shown the same way; empty: nothing
    std::string holds;   // what the compact form holds there: "holds 0 to 6553.4 ms in steps of 0.1 ms"
};

// The values of the plan that the compact form changes or drops, in the
// editor's order: header texts, contact limits, travel limits, analysis
// points, unit system, velocity method and its values, rotary encoder scale.
// Only what the editor shows is compared (the velocity values of the chosen
// method; a point's values of its kind). Empty when the plan goes through whole.
std::vector<DevicePlanChange> DevicePlanChanges(const TestPlanRecord& plan);

// False for a plan field the editor shows that the compact form has no place
// of its own for: six of the nine header texts, the closing stroke limits
// (they read back as the opening ones), the Delta T of "V = C / Delta T" and
// the pass/fail marking.
bool DevicePlanHasPlaceFor(std::size_t offset);

// The plan's values as a compact plan file holds them: written into the
// compact form and read back, the values it has no place for blank or 0.
// Plan fields the editor does not show (colours, channels) stay.
void KeepWhatDevicePlanHolds(TestPlanRecord& plan);

// One line a change: "Contact Low (Open): 12.34 ms becomes 12.30 ms (holds ...)".
std::string DevicePlanChangeLines(const std::vector<DevicePlanChange>& changes);

// The question before a plan is sent to the instrument: its changes, and
// whether to send it as the instrument will hold it (Yes) or not at all (No).
// An empty name speaks of "the plan".
std::string DevicePlanSendQuestion(const std::string& planName, const std::vector<DevicePlanChange>& changes);

// The question before a plan is written into a compact plan file (a 256-byte
// .set, a thumb drive's plan): its changes, and whether to write it as the
// file will hold it (Yes) or not at all (No). An empty name speaks of "the plan".
std::string DevicePlanWriteQuestion(const std::string& planName, const std::vector<DevicePlanChange>& changes);

// A plan number as the editor writes it: fixed, with decimals, in the C
// locale; blank where it is no plan number (TestPlanRecord::IsPlanNumber).
std::string PlanNumberText(double value, int decimals);
