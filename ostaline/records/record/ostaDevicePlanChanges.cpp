/*
 * Works out what a plan loses in the instruments' compact form by sending a copy through
 * ConvertToDevicePlan and ConvertDevicePlan, then comparing each value as the editor would show
 * it, original against round trip. Tables of names and byte offsets for texts, travel limits and
 * analysis points, plus kPlanTimeLimits, drive the comparison. Each difference becomes a
 * DevicePlanChange carrying a text that tells the word's range. DevicePlanChangeLines and the two
 * question builders turn the list into the message shown before a send or a write.
 * KeepWhatDevicePlanHolds applies the same round trip to the plan itself and blanks what has no
 * place.
 */
#include "ostaline/records/record/ostaDevicePlanChanges.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <iterator>

#include "ostaline/records/record/DevicePlanRecord.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/record/ostaPlanItemTexts.h"
#include "ostaline/records/record/ostaPlanTimeLimits.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "platform/text/cp1252.h"

namespace {

// What the words of the compact form hold: a time limit word up to 65534
// (65535 means "not set"), every other word up to 65535.
constexpr double kLargestTimeWord = 65534.0;
// Every non-time word (distances, velocities, percents, the constant, the encoder scale) can hold
// up to this.
constexpr double kLargestWord = 65535.0;
constexpr const char* kNoPlace = "has no place for it";

// One header text of the plan; offset is within TestPlanRecord.
struct TextField {
    const char* name;
    std::size_t offset;
    bool kept;  // one of the three texts the compact form carries (20 characters)
};
// Listed in the editor's order; the kept flags also answer DevicePlanHasPlaceFor for text offsets.
constexpr TextField kTexts[] = {
    {"Company", offsetof(TestPlanRecord, company), false},
    {"Station", offsetof(TestPlanRecord, station), false},
    {"Circuit", offsetof(TestPlanRecord, circuit), false},
    {"Manufacturer", offsetof(TestPlanRecord, manufacturer), true},
    {"Model", offsetof(TestPlanRecord, model), true},
    {"Serial Number", offsetof(TestPlanRecord, serialNumber), false},
    {"Operator", offsetof(TestPlanRecord, operatorName), false},
    {"Comment #1", offsetof(TestPlanRecord, comment1), true},
    {"Comment #2", offsetof(TestPlanRecord, comment2), false},
};

// One travel limit row; the row offset is added to kOpenTravel or kCloseTravel to address the plan
// field.
struct TravelField {
    const char* name;
    std::size_t offset;  // in TravelAnalysis
    bool distance;       // else a velocity
};
// distance picks the distance or velocity unit and range text.
constexpr TravelField kTravelLimits[] = {
    {"Stroke Low", offsetof(TravelAnalysis, strokeLow), true},
    {"Stroke High", offsetof(TravelAnalysis, strokeHigh), true},
    {"Velocity Low", offsetof(TravelAnalysis, velocityLow), false},
    {"Velocity High", offsetof(TravelAnalysis, velocityHigh), false},
    {"Overtravel Low", offsetof(TravelAnalysis, overtravelLow), true},
    {"Overtravel High", offsetof(TravelAnalysis, overtravelHigh), true},
    {"Bounce Back Low", offsetof(TravelAnalysis, bounceBackLow), true},
    {"Bounce Back High", offsetof(TravelAnalysis, bounceBackHigh), true},
};

// Byte offsets of the two TravelAnalysis blocks in the plan.
constexpr std::size_t kOpenTravel = offsetof(TestPlanRecord, openTravel);
constexpr std::size_t kCloseTravel = offsetof(TestPlanRecord, closeTravel);

struct PointField {
    const char* name;
    std::size_t offset;  // of the TravelPoint in TestPlanRecord
    bool secondPoint;
};
// secondPoint picks the item list and whether a contact point shows a distance.
constexpr PointField kPoints[] = {
    {"Open Analysis Point #1", kOpenTravel + offsetof(TravelAnalysis, point1), false},
    {"Open Analysis Point #2", kOpenTravel + offsetof(TravelAnalysis, point2), true},
    {"Close Analysis Point #1", kCloseTravel + offsetof(TravelAnalysis, point1), false},
    {"Close Analysis Point #2", kCloseTravel + offsetof(TravelAnalysis, point2), true},
};

// The plan's doubles and points lie unaligned: read by copy.
double GetDouble(const TestPlanRecord& plan, std::size_t offset) {
    double value;
    // Copying the bytes avoids reading a double through an unaligned address.
    std::memcpy(&value, reinterpret_cast<const char*>(&plan) + offset, sizeof value);
    return value;
}
TravelPoint GetPoint(const TestPlanRecord& plan, std::size_t offset) {
    TravelPoint point;
    std::memcpy(&point, reinterpret_cast<const char*>(&plan) + offset, sizeof point);
    return point;
}
std::string GetText(const TestPlanRecord& plan, std::size_t offset) {
    const char* field = reinterpret_cast<const char*>(&plan) + offset;
    // Reads at most kPlanTextSize characters, stopping at the first zero, so a full field with no
    // terminator still reads.
    return std::string(field, strnlen(field, kPlanTextSize));
}

// A number for the "holds" texts: up to seven figures, no trailing zeros.
std::string Short(double value) {
    char text[64];
    // General format with seven significant figures: 65534 x 0.1 prints as 6553.4, 65535 x 0.01 as
    // 655.35.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7).ptr;
    return std::string(text, end);
}

// "holds 0 to <largest word x step> <unit> in steps of <step> <unit>".
std::string Holds(double largestWord, double step, const std::string& unit) {
    // An empty unit leaves no trailing space; Holds(65535, 0.01, "in.") gives "holds 0 to 655.35
    // in. in steps of 0.01 in.".
    const std::string spacedUnit = unit.empty() ? "" : " " + unit;
    return "holds 0 to " + Short(largestWord * step) + spacedUnit + " in steps of " + Short(step) + spacedUnit;
}

// A plan as the editor shows it: its unit texts and the factor of its distances.
struct Shown {
    const TestPlanRecord& plan;
    const UnitSystemInfo& units;
    // Keeps references only, so a Shown must not outlive its plan.
    explicit Shown(const TestPlanRecord& p) : plan(p), units(GetUnitSystemInfo(p.unitSystem)) {}

    std::string Distance(double stored) const {
        // Stored distance times the unit system's display factor, two decimals.
        return PlanNumberText(stored * units.displayFactor, 2) + " " + units.distanceUnitText;
    }
    std::string Velocity(double value) const { return PlanNumberText(value, 2) + " " + units.velocityUnitText; }
    static std::string Time(double ms) { return PlanNumberText(ms, 2) + " ms"; }

    // The list's text of a point and the values its kind shows.
    std::string Point(const PointField& field) const {
        const TravelPoint point = GetPoint(plan, field.offset);
        const int kind = point.kind;
        const int items = field.secondPoint ? static_cast<int>(std::size(kSecondPointItems))
                                            : static_cast<int>(std::size(kFirstPointItems));
        // A kind outside the list shows "(none)"; if both sides are out of range they match and no
        // change is reported.
        if (kind < 0 || kind >= items) return "(none)";
        const std::string item = field.secondPoint ? kSecondPointItems[kind] : kFirstPointItems[kind];
        switch (kind) {
            // A first point's contact point has a time, not a distance, so only the item is shown.
            case 0: return field.secondPoint ? item + " " + Distance(point.valueB) : item;
            case 1: return item + " " + PlanNumberText(point.valueA, 2) + " %";
            case 3:
            case 4: return item + " " + Time(point.valueB);
            default: return item + " " + Distance(point.valueB);  // 2, 5, 6
        }
    }
    std::string Method() const {
        // Manual stroke first, the same precedence the conversion uses; modes 1..3 index the list,
        // anything else shows its last item.
        if (plan.manualStroke) return kVelocityItems[0];
        if (plan.velocityMode >= 1 && plan.velocityMode <= 3) return kVelocityItems[plan.velocityMode];
        return kVelocityItems[std::size(kVelocityItems) - 1];  // "Disabled"
    }
    std::string Units() const {
        // Any system other than English or degrees shows as the metric item.
        if (plan.unitSystem == kUnitsEnglish) return kUnitItems[0];
        if (plan.unitSystem == kUnitsDegrees) return kUnitItems[2];
        return kUnitItems[1];
    }
};

// What a distance or velocity word holds in the units the compact form reads
// back: inches and ft/s for an English plan, mm and m/s for any other.
std::string DistanceHolds(const TestPlanRecord& plan) {
    if (plan.unitSystem == kUnitsEnglish) return Holds(kLargestWord, 0.01, "in.");
    // The step is 0.01 in. converted to cm and then to the metric display unit.
    return Holds(kLargestWord, 0.01 * kInchToCm * GetUnitSystemInfo(kUnitsMetric).displayFactor, "mm");
}
std::string VelocityHolds(const TestPlanRecord& plan) {
    if (plan.unitSystem == kUnitsEnglish) return Holds(kLargestWord, 0.01, "ft/s");
    // The step is 0.01 ft/s in the metric velocity unit.
    return Holds(kLargestWord, 0.01 * kFeetPerSecondToMetric, "m/s");
}
std::string TimeHolds() { return Holds(kLargestTimeWord, 0.1, "ms"); }

std::string PointHolds(const TestPlanRecord& plan, const PointField& field) {
    // Kinds 5 and 6 are checked before the general distance case, because their time part is
    // dropped.
    const int kind = GetPoint(plan, field.offset).kind;
    if (kind == 1) return "holds whole percents";
    if (kind == 3 || kind == 4) return TimeHolds();
    if (kind == 5 || kind == 6) return "holds Distance from Close without a time";
    if (kind <= 6) return DistanceHolds(plan);
    return "holds the kinds of the list only";
}

// Two values as shown read the same: the same text, or the same zero in
// another unit (the unit system itself is told once, as "Measure Unit").
bool SameShown(const std::string& value, const std::string& kept) {
    // Same text, or the same number made only of zeros and points: "0.00 in." and "0.00 mm" match,
    // "1.00 in." and "1.00 mm" do not. A blank number never matches a different text.
    if (value == kept) return true;
    const std::string number = value.substr(0, value.find(' '));
    return number == kept.substr(0, kept.find(' ')) && !number.empty() &&
           number.find_first_not_of("0.") == std::string::npos;
}

// Plan texts are Windows-1252; the change lists are UTF-8.
std::string Quoted(const std::string& text) { return "\"" + platform::Cp1252ToUtf8(text) + "\""; }

// The plan as the compact form holds it: written and read back with its texts.
TestPlanRecord ThroughCompactForm(const TestPlanRecord& plan) {
    TestPlanRecord copy = plan;  // the conversion changes a non-English plan in place
    DevicePlanRecord device{};
    ostaGlobals::ConvertToDevicePlan(copy, device);
    // back starts zeroed, so the six texts the compact form does not carry read back empty.
    TestPlanRecord back{};
    ostaGlobals::ConvertDevicePlan(device, back, 1);
    return back;
}

}  // namespace

std::string PlanNumberText(double value, int decimals) {
    // Blank for a value that is no plan number.
    if (!TestPlanRecord::IsPlanNumber(value)) return {};
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // On a to_chars failure the text is "0".
    if (error != std::errc()) return "0";
    return std::string(text, end);
}

std::vector<DevicePlanChange> DevicePlanChanges(const TestPlanRecord& plan) {
    const TestPlanRecord back = ThroughCompactForm(plan);
    const Shown before(plan);
    const Shown after(back);
    std::vector<DevicePlanChange> changes;
    // Records a change only when SameShown finds the two shown texts differ.
    const auto compare = [&](const std::string& field, std::size_t offset, std::string value, std::string kept,
                             std::string holds) {
        if (!SameShown(value, kept)) changes.push_back({field, offset, std::move(value), std::move(kept), std::move(holds)});
    };

    for (const TextField& text : kTexts) {
        const std::string value = GetText(plan, text.offset);
        const std::string kept = GetText(back, text.offset);
        // Texts are compared byte for byte, not with SameShown; an empty kept text prints as "is
        // not kept".
        if (value == kept) continue;
        changes.push_back({text.name, text.offset, Quoted(value), kept.empty() ? "" : Quoted(kept),
                           text.kept ? "holds 20 characters" : kNoPlace});
    }
    for (const PlanTimeLimit& limit : kPlanTimeLimits) {
        compare(limit.name, limit.offset, Shown::Time(GetDouble(plan, limit.offset)),
                Shown::Time(GetDouble(back, limit.offset)), TimeHolds());
    }
    // Each limit is compared for Open and then Close, so the list pairs them row by row.
    for (const TravelField& row : kTravelLimits) {
        for (const std::size_t travel : {kOpenTravel, kCloseTravel}) {
            const std::size_t offset = travel + row.offset;
            const std::string name = std::string(row.name) + (travel == kOpenTravel ? " (Open)" : " (Close)");
            const double value = GetDouble(plan, offset);
            const double kept = GetDouble(back, offset);
            std::string holds = row.distance ? DistanceHolds(plan) : VelocityHolds(plan);
            // The closing stroke has no word of its own: it reads back as the opening one.
            if (travel == kCloseTravel && row.offset == offsetof(TravelAnalysis, strokeLow))
                holds = "holds the opening Stroke Low only";
            if (travel == kCloseTravel && row.offset == offsetof(TravelAnalysis, strokeHigh))
                holds = "holds the opening Stroke High only";
            // before and after apply their own units, so a plan is compared as the editor shows it
            // before and after the round trip.
            if (row.distance)
                compare(name, offset, before.Distance(value), after.Distance(kept), holds);
            else
                compare(name, offset, before.Velocity(value), after.Velocity(kept), holds);
        }
    }
    for (const PointField& point : kPoints) {
        compare(point.name, point.offset, before.Point(point), after.Point(point), PointHolds(plan, point));
        const TravelPoint value = GetPoint(plan, point.offset);
        // The time of a distance-plus-or-minus-time second point is always listed as dropped,
        // since the conversion has no word for it.
        if (point.secondPoint && (value.kind == 5 || value.kind == 6))
            changes.push_back({std::string(point.name) + " (ms)", point.offset + offsetof(TravelPoint, valueA),
                               Shown::Time(value.valueA), "", kNoPlace});
    }
    compare("Measure Unit", offsetof(TestPlanRecord, unitSystem), before.Units(), after.Units(),
            "holds English or Metric");
    // The range lists items 0, 1, 2 and 4: mode 3 reads back as manual stroke, item 0.
    compare("Manual Override", offsetof(TestPlanRecord, velocityMode), before.Method(), after.Method(),
            std::string("holds ") + kVelocityItems[0] + ", " + kVelocityItems[1] + ", " + kVelocityItems[2] + " or " +
                kVelocityItems[4]);
    // Only the value of the chosen method is compared; Disabled compares none.
    if (plan.manualStroke) {
        compare("Stroke", offsetof(TestPlanRecord, manualStrokeValue), before.Distance(plan.manualStrokeValue),
                after.Distance(back.manualStrokeValue), DistanceHolds(plan));
    } else if (plan.velocityMode >= 1 && plan.velocityMode <= 3) {
        compare("Constant", offsetof(TestPlanRecord, velocityConstant), PlanNumberText(plan.velocityConstant, 2),
                PlanNumberText(back.velocityConstant, 2), Holds(kLargestWord, 0.01, ""));
        // Delta T (velocityConstant2) has no word, so it is always listed as not kept in mode 3.
        if (plan.velocityMode == 3)
            changes.push_back({"Delta T", offsetof(TestPlanRecord, velocityConstant2),
                               PlanNumberText(plan.velocityConstant2, 1) + " ms", "", kNoPlace});
    }
    // Encoder scale in the display unit per degree, three decimals.
    const auto encoder = [](const Shown& shown) {
        return PlanNumberText(shown.plan.encoderScale * shown.units.displayFactor, 3) + " " +
               shown.units.distanceUnitText + "/deg";
    };
    compare("Rotary Encoder", offsetof(TestPlanRecord, encoderScale), encoder(before), encoder(after),
            plan.unitSystem == kUnitsEnglish
                ? Holds(kLargestWord, 0.001, "in./deg")
                : Holds(kLargestWord, 0.001 * kInchToCm * GetUnitSystemInfo(kUnitsMetric).displayFactor, "mm/deg"));
    return changes;
}

// Text offsets take the table's kept flag; otherwise only the closing stroke pair,
// velocityConstant2 and passFailCheck give false. Any other offset, including ones in no table
// here, gives true.
bool DevicePlanHasPlaceFor(std::size_t offset) {
    for (const TextField& text : kTexts)
        if (text.offset == offset) return text.kept;
    return offset != kCloseTravel + offsetof(TravelAnalysis, strokeLow) &&
           offset != kCloseTravel + offsetof(TravelAnalysis, strokeHigh) &&
           offset != offsetof(TestPlanRecord, velocityConstant2) && offset != offsetof(TestPlanRecord, passFailCheck);
}

void KeepWhatDevicePlanHolds(TestPlanRecord& plan) {
    // The copy absorbs the in-place rescale; plan is then overwritten from the device record,
    // texts included, and fields ConvertDevicePlan does not set stay as they were.
    TestPlanRecord copy = plan;
    DevicePlanRecord device{};
    ostaGlobals::ConvertToDevicePlan(copy, device);
    ostaGlobals::ConvertDevicePlan(device, plan, 1);
    for (const TextField& text : kTexts)
        if (!text.kept) std::memset(reinterpret_cast<char*>(&plan) + text.offset, 0, kPlanTextSize);
    plan.velocityConstant2 = 0.0;
    plan.passFailCheck = 0;
}

std::string DevicePlanChangeLines(const std::vector<DevicePlanChange>& changes) {
    std::string lines;
    for (const DevicePlanChange& change : changes) {
        lines += change.field + ": " + change.value;
        // An empty kept text means the value is dropped rather than replaced.
        lines += change.kept.empty() ? " is not kept" : " becomes " + change.kept;
        lines += " (" + change.holds + ")\n";
    }
    return lines;
}

namespace {

// "<holder> holds the plan <name> in its own form, which changes these
// values: ... <action> the plan as <holder> will hold it?"
std::string ChangesQuestion(const std::string& holder, const std::string& planName,
                            const std::vector<DevicePlanChange>& changes, const std::string& action) {
    // An empty plan name gives "the plan".
    const std::string plan = planName.empty() ? "the plan" : "the plan " + planName;
    std::string capitalHolder = holder;
    // Only the first character is capitalised: "the instrument" opens the question as "The
    // instrument".
    capitalHolder[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalHolder[0])));
    return capitalHolder + " holds " + plan + " in its own form, which changes these values:\n\n" +
           DevicePlanChangeLines(changes) + "\n" + action + " the plan as " + holder + " will hold it?";
}

}  // namespace

std::string DevicePlanSendQuestion(const std::string& planName, const std::vector<DevicePlanChange>& changes) {
    return ChangesQuestion("the instrument", planName, changes, "Send");
}

std::string DevicePlanWriteQuestion(const std::string& planName, const std::vector<DevicePlanChange>& changes) {
    return ChangesQuestion("a compact plan file", planName, changes, "Write");
}
