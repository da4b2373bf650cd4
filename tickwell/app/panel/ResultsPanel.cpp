/*
 * Maps the results panel's 9 description fields and 36 value fields onto byte offsets in
 * TestPlanRecord, and writes field texts back into a plan. The offset tables are indexed by field
 * number. PanelFieldRefusal checks one value text, and StoreResultsPanel runs that check before it
 * parses, so only accepted texts reach the record. NextPanelField is the index arithmetic behind
 * Tab.
 */
#include "tickwell/app/panel/ResultsPanel.h"

#include <algorithm>
#include <cstring>

#include "tickwell/app/plansetup/ContactLimitModels.h"
#include "tickwell/app/plansetup/FieldDialogModel.h"

namespace {

// Indexed by description field number: entry i is where field i's fixed 30-character text starts
// in the record.
constexpr std::size_t kDescriptionOffsets[kDescriptionFieldCount] = {
    offsetof(TestPlanRecord, company),  offsetof(TestPlanRecord, station),      offsetof(TestPlanRecord, circuit),
    offsetof(TestPlanRecord, operatorName), offsetof(TestPlanRecord, comment1), offsetof(TestPlanRecord, manufacturer),
    offsetof(TestPlanRecord, model),    offsetof(TestPlanRecord, serialNumber), offsetof(TestPlanRecord, comment2),
};

// Start of the open and close TravelAnalysis blocks; a travel field's offset is its block start
// plus the member's offset inside TravelAnalysis.
constexpr std::size_t kOpen = offsetof(TestPlanRecord, openTravel);
constexpr std::size_t kClose = offsetof(TestPlanRecord, closeTravel);

// In field order: the contact limits by row (open, close, live, dead), then
// the travel limits by row (open, close). A contact limit takes what its
// dialog takes (0 to kMaxContactLimitMs); a travel limit, as in its dialog,
// any number.
constexpr double kContactMax = kMaxContactLimitMs;
// Entries 0-19 are contact limits with kContactMax as their range; entries 20-35 are travel limits
// with max 0.0 (no range). Only stroke, overtravel and bounce back are marked as distances;
// velocity is stored as typed.
constexpr PanelValueField kValueFields[kValueFieldCount] = {
    {1630, false, kContactMax, "Open Contact Low"},         {1678, false, kContactMax, "Close Contact Low"},
    {2771, false, kContactMax, "Live Time Contact Min"},    {2803, false, kContactMax, "Dead Time Contact Min"},
    {1638, false, kContactMax, "Open Contact High"},        {1686, false, kContactMax, "Close Contact High"},
    {2779, false, kContactMax, "Live Time Contact Max"},    {2811, false, kContactMax, "Dead Time Contact Max"},
    {1646, false, kContactMax, "Open Contact Delta"},       {1694, false, kContactMax, "Close Contact Delta"},
    {1654, false, kContactMax, "Open Res On Low"},          {1702, false, kContactMax, "Close Res On Low"},
    {2787, false, kContactMax, "Live Time Resistor Min"},   {2819, false, kContactMax, "Dead Time Resistor Min"},
    {1662, false, kContactMax, "Open Res On High"},         {1710, false, kContactMax, "Close Res On High"},
    {2795, false, kContactMax, "Live Time Resistor Max"},   {2827, false, kContactMax, "Dead Time Resistor Max"},
    {1670, false, kContactMax, "Open Res On Delta"},        {1718, false, kContactMax, "Close Res On Delta"},
    {kOpen + offsetof(TravelAnalysis, strokeLow), true, 0.0, "Open Stroke Low"},
    {kClose + offsetof(TravelAnalysis, strokeLow), true, 0.0, "Close Stroke Low"},
    {kOpen + offsetof(TravelAnalysis, strokeHigh), true, 0.0, "Open Stroke High"},
    {kClose + offsetof(TravelAnalysis, strokeHigh), true, 0.0, "Close Stroke High"},
    {kOpen + offsetof(TravelAnalysis, velocityLow), false, 0.0, "Open Velocity Low"},
    {kClose + offsetof(TravelAnalysis, velocityLow), false, 0.0, "Close Velocity Low"},
    {kOpen + offsetof(TravelAnalysis, velocityHigh), false, 0.0, "Open Velocity High"},
    {kClose + offsetof(TravelAnalysis, velocityHigh), false, 0.0, "Close Velocity High"},
    {kOpen + offsetof(TravelAnalysis, overtravelLow), true, 0.0, "Open Overtravel Low"},
    {kClose + offsetof(TravelAnalysis, overtravelLow), true, 0.0, "Close Overtravel Low"},
    {kOpen + offsetof(TravelAnalysis, overtravelHigh), true, 0.0, "Open Overtravel High"},
    {kClose + offsetof(TravelAnalysis, overtravelHigh), true, 0.0, "Close Overtravel High"},
    {kOpen + offsetof(TravelAnalysis, bounceBackLow), true, 0.0, "Open Bounce Back Low"},
    {kClose + offsetof(TravelAnalysis, bounceBackLow), true, 0.0, "Close Bounce Back Low"},
    {kOpen + offsetof(TravelAnalysis, bounceBackHigh), true, 0.0, "Open Bounce Back High"},
    {kClose + offsetof(TravelAnalysis, bounceBackHigh), true, 0.0, "Close Bounce Back High"},
};

// True for an empty string too, since find_first_not_of finds nothing there; only spaces and tabs
// count as blanks.
bool OnlyBlanks(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

// No bounds check: field must be 0 to kDescriptionFieldCount - 1.
std::size_t DescriptionFieldOffset(int field) { return kDescriptionOffsets[field]; }

const PanelValueField& ValueField(int field) { return kValueFields[field]; }

// The returned message is the field name, a colon and the shared number check's text, e.g. "Open
// Stroke Low: Please enter a number.".
std::optional<std::string> PanelFieldRefusal(int field, const std::string& text) {
    // A blank field is accepted here and stored as 0.0 by StoreResultsPanel, which clears the
    // limit.
    if (OnlyBlanks(text)) return std::nullopt;
    const PanelValueField& valueField = kValueFields[field];
    // A max of 0.0 passes false as the last argument, so travel fields are checked as numbers
    // without the 0-to-max range.
    auto message = NumberFieldRefusal(text, 0.0, valueField.max, valueField.max != 0.0);
    if (!message) return std::nullopt;
    return std::string(valueField.name) + ": " + *message;
}

std::optional<PanelRefusal> StoreResultsPanel(const PanelTexts& texts, TestPlanRecord& plan, double displayFactor) {
    // Without the description group nothing is written, not even the values.
    if (!texts.descriptions) return std::nullopt;
    char* record = reinterpret_cast<char*>(&plan);
    for (int i = 0; i < kDescriptionFieldCount; ++i) {
        if (texts.descriptionUnchanged[static_cast<std::size_t>(i)]) continue;
        const std::string& text = (*texts.descriptions)[static_cast<std::size_t>(i)];
        char* field = record + kDescriptionOffsets[i];
        // Zero-fill first so a shorter text leaves no old characters: "Al" becomes "Al" plus 28
        // zero bytes. A 40-character text keeps its first 30 with no terminator.
        std::memset(field, 0, kDescriptionFieldLength);
        std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), kDescriptionFieldLength));
    }
    if (!texts.values) return std::nullopt;
    // Only the first refused field is reported, but the loop goes on: later valid fields are still
    // stored, and every refused field keeps the plan's value.
    std::optional<PanelRefusal> refusal;
    for (int i = 0; i < kValueFieldCount; ++i) {
        if (texts.valueUnchanged[static_cast<std::size_t>(i)]) continue;
        const std::string& text = (*texts.values)[static_cast<std::size_t>(i)];
        if (auto message = PanelFieldRefusal(i, text)) {
            if (!refusal) refusal = PanelRefusal{i, std::move(*message)};
            continue;
        }
        const PanelValueField& valueField = kValueFields[i];
        // The dereference relies on PanelFieldRefusal having accepted this text above.
        double value = OnlyBlanks(text) ? 0.0 : *ParseFieldNumber(text);
        // Metric example: display factor 10, "2.5" typed in Open Stroke Low is stored as 0.25.
        if (valueField.distance) value /= displayFactor;
        std::memcpy(record + valueField.offset, &value, sizeof value);
    }
    return refusal;
}

// Returns -1 when there are no fields.
int NextPanelField(int current, int count, bool backwards) {
    if (count <= 0) return -1;
    // An out-of-range current, such as -1, counts as field 0, so a forward Tab from -1 goes to 1.
    const int from = current >= 0 && current < count ? current : 0;
    // Adding count before subtracting keeps the modulo non-negative: backwards from 0 among 45
    // gives 44, and forwards from 44 gives 0.
    return backwards ? (from + count - 1) % count : (from + 1) % count;
}
