// What the compact 256-byte plan changes of a full plan: every plan field the
// editor shows, in each unit system, at values on, inside and past what the
// compact form holds. Each plan is saved as a compact plan file, and the file
// is read by a reader written here from the compact form's byte table: every
// value comes back as the window showed it, or the change list names it.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ostaline/records/record/ostaDevicePlanChanges.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/common/non_finite_words.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/compact_plan_file.h"

namespace {

// ---- The compact plan file as its byte table gives it ----------------------

using CompactFile = testsupport::CompactPlanFile;

// Formats value with exactly `decimals` digits after the point and no exponent, so Fixed(12.3, 2)
// gives "12.30". The text ends where std::to_chars stops writing in the 64-character buffer. Both
// the shown side and the held side go through it, so they round the same way.
std::string Fixed(double value, int decimals) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
}

// Units as the window shows them, by unit system (0 English, 1 Metric, 2 Degrees).
const char* DistanceUnit(int units) { return units == 0 ? "in." : units == 2 ? "deg" : "mm"; }
// English velocities read ft/s and Degrees deg/s; Metric and any other code read m/s. Unlike
// distances, velocities are stored as shown, with no factor.
const char* VelocityUnit(int units) { return units == 0 ? "ft/s" : units == 2 ? "deg/s" : "m/s"; }
// A metric plan stores 2.54 for an inch and shows it as 25.40 mm. English and Degrees plans show
// the stored number itself.
double ShownPerStored(int units) { return units == 1 ? 10.0 : 1.0; }  // mm shown, cm stored

// What the file holds, shown as a reopened window shows it: inches read as
// mm when the metric bit is set (x 25.4), ft/s as m/s (x 0.304878048).
std::string FileTime(const CompactFile& f, int word) {
    // The word is tenths of a millisecond, so 123 reads "12.30 ms". A word of 65535 marks a limit
    // that is not set and reads as zero.
    return f.Word(word) == 65535 ? "0.00 ms" : Fixed(f.Word(word) / 10.0, 2) + " ms";
}
std::string FileDistance(const CompactFile& f, unsigned word) {
    return f.Metric() ? Fixed(word / 100.0 * 25.4, 2) + " mm" : Fixed(word / 100.0, 2) + " in.";
}
// The word is hundredths of a ft/s: 1000 reads "10.00 ft/s", or with the metric bit 10 x
// 0.304878048 = "3.05 m/s".
std::string FileVelocity(const CompactFile& f, int word) {
    return f.Metric() ? Fixed(f.Word(word) / 100.0 * 0.304878048, 2) + " m/s" : Fixed(f.Word(word) / 100.0, 2) + " ft/s";
}

// Texts of a first analysis point's kinds, indexed by the plan's kind 0-4. A second point has
// seven kinds: its kind 0 carries a distance, and kinds 5 and 6 add a time to the distance from
// close.
const char* const kFirstKinds[] = {"Contact Point #1", "% of Stroke", "Distance from Close", "Contact #1 + time",
                                   "Contact #1 - time"};
const char* const kSecondKinds[] = {"Contact Point #1+Distance", "% of Stroke", "Distance from Close",
                                    "Contact #1 + time", "Contact #1 - time", "Distance from close + Time",
                                    "Distance from close - Time"};

// A point from its code byte (66 + point) and value word (27 + point).
std::string FilePoint(const CompactFile& f, int point) {
    // Points run open #1, open #2, close #1, close #2, so odd points are second points and use the
    // seven-kind list.
    const bool second = point % 2 == 1;
    const unsigned word = f.Word(27 + point);
    const char* const* kinds = second ? kSecondKinds : kFirstKinds;
    // Each code stands for one plan kind. Code 8 is kind 4 and 16 is kind 3, both in tenths of ms
    // with 65535 as zero. Code 32 is kind 0 and 64 is kind 2, both distances. Code 128 is kind 1,
    // a whole percent shown with two decimals. No code stands for kinds 5 or 6, and any other byte
    // reads "(none)".
    switch (f.Byte(66 + point)) {
        case 8: return std::string(kinds[4]) + " " + Fixed(word == 65535 ? 0 : word / 10.0, 2) + " ms";
        case 16: return std::string(kinds[3]) + " " + Fixed(word == 65535 ? 0 : word / 10.0, 2) + " ms";
        // A first point's contact point carries no value, so only a second point's text shows a
        // distance.
        case 32: return second ? std::string(kinds[0]) + " " + FileDistance(f, word) : kinds[0];
        case 64: return std::string(kinds[2]) + " " + FileDistance(f, word);
        case 128: return std::string(kinds[1]) + " " + Fixed(word, 2) + " %";
        default: return "(none)";
    }
}

// Only codes 32, 16 and 64 name a method; every other byte, 128 included, reads "Disabled". The
// plan's "V = C / Delta T" has no code here, so that mode never matches what the file holds.
std::string FileMethod(const CompactFile& f) {
    switch (f.Byte(70)) {
        case 32: return "V = C / Time(AP1 to AP2)";
        case 16: return "V = C * Distance(AP1 to AP2) / Stroke";
        case 64: return "Manual Stroke";
        default: return "Disabled";
    }
}

// ---- The plan as the window shows it ----------------------------------------

std::string PlanDistance(const TestPlanRecord& p, double stored) {
    // Shows stored x ShownPerStored with two decimals and the unit. A metric plan's stored 2.54
    // gives "25.40 mm", and a degrees plan's 12.34 gives "12.34 deg".
    return Fixed(stored * ShownPerStored(p.unitSystem), 2) + " " + DistanceUnit(p.unitSystem);
}

// Builds the plan side of FilePoint's text, so the two can be compared as strings.
std::string PlanPoint(const TestPlanRecord& p, const TravelPoint& point, bool second) {
    const char* const* kinds = second ? kSecondKinds : kFirstKinds;
    const int count = second ? 7 : 5;
    // A first point past kind 4, or a second point past kind 6, shows "(none)". That is also what
    // FilePoint gives for the code 0 written for such kinds.
    if (point.kind >= count) return "(none)";
    const std::string kind = kinds[point.kind];
    switch (point.kind) {
        // Kind 1 keeps its percent in valueA and every other kind keeps its number in valueB.
        // Kinds 5 and 6 fall to the default and show only their distance; their time in valueA is
        // a field of its own.
        case 0: return second ? kind + " " + PlanDistance(p, point.valueB) : kind;
        case 1: return kind + " " + Fixed(point.valueA, 2) + " %";
        case 3:
        case 4: return kind + " " + Fixed(point.valueB, 2) + " ms";
        default: return kind + " " + PlanDistance(p, point.valueB);
    }
}

std::string PlanMethod(const TestPlanRecord& p) {
    // The manual stroke flag decides before velocityMode does. A mode above 3 reads "Disabled"
    // rather than indexing past the list.
    if (p.manualStroke) return "Manual Stroke";
    const char* const modes[] = {"Disabled", "V = C / Time(AP1 to AP2)", "V = C * Distance(AP1 to AP2) / Stroke",
                                 "V = C / Delta T"};
    return p.velocityMode <= 3 ? modes[p.velocityMode] : "Disabled";
}

// One field as the window shows it and as the file holds it; applies says
// whether the window shows it for this plan at all.
struct Field {
    // Must equal the field name DevicePlanChanges gives, since the test finds a change by this
    // text alone.
    std::string name;
    // The plan value as the window shows it. `held` gives the same field as read from the saved
    // file, or an empty text where the file has no place for it.
    std::function<std::string(const TestPlanRecord&)> shown;
    std::function<std::string(const CompactFile&)> held;
    // Defaults to every plan. Fields shown only for some plans override it: a point's second time,
    // Stroke, Constant and Delta T. When it is false, no change may be named.
    std::function<bool(const TestPlanRecord&)> applies = [](const TestPlanRecord&) { return true; };
};

// Builds the whole field list in one pass: nine texts, twenty time limits, sixteen travel limits,
// four points plus two extra time fields, the unit, the velocity method with its values, and the
// encoder.
std::vector<Field> Fields() {
    std::vector<Field> fields;
    const struct {
        const char* name;
        std::size_t offset;
        // Otherwise this is the byte offset of the text in the file. A text with no place reads
        // back empty, so any non-empty value there must be named as a change.
        int at;  // -1: the file has no place for it
    } texts[] = {
        {"Company", offsetof(TestPlanRecord, company), -1},
        {"Station", offsetof(TestPlanRecord, station), -1},
        {"Circuit", offsetof(TestPlanRecord, circuit), -1},
        {"Manufacturer", offsetof(TestPlanRecord, manufacturer), 92},
        {"Model", offsetof(TestPlanRecord, model), 72},
        {"Serial Number", offsetof(TestPlanRecord, serialNumber), -1},
        {"Operator", offsetof(TestPlanRecord, operatorName), -1},
        {"Comment #1", offsetof(TestPlanRecord, comment1), 112},
        {"Comment #2", offsetof(TestPlanRecord, comment2), -1},
    };
    for (const auto& t : texts) {
        fields.push_back({t.name,
                          [o = t.offset](const TestPlanRecord& p) {
                              const char* at = reinterpret_cast<const char*>(&p) + o;
                              // strnlen stops at kPlanTextSize, so a text that fills its field
                              // without a NUL still reads only the field's own bytes.
                              return std::string(at, strnlen(at, kPlanTextSize));
                          },
                          [at = t.at](const CompactFile& f) { return at < 0 ? std::string() : f.Text(at); }});
    }
    // Words 1-12 and 68-75, ms x 10, in the plan's order of doubles.
    const char* const limits[] = {"Contact Low (Open)",       "Contact High (Open)",      "Contact Delta (Open)",
                                  "Resistor On Low (Open)",   "Resistor On High (Open)",  "Resistor On Delta (Open)",
                                  "Contact Low (Close)",      "Contact High (Close)",     "Contact Delta (Close)",
                                  "Resistor On Low (Close)",  "Resistor On High (Close)", "Resistor On Delta (Close)"};
    const char* const intervals[] = {"Contact Low (C-O LIVE)",     "Contact High (C-O LIVE)",
                                     "Resistor On Low (C-O LIVE)", "Resistor On High (C-O LIVE)",
                                     "Contact Low (O-C DEAD)",     "Contact High (O-C DEAD)",
                                     "Resistor On Low (O-C DEAD)", "Resistor On High (O-C DEAD)"};
    // Appends one time field per call. The shown side reads the double at `offset` inside the
    // plan, and the held side reads the word as FileTime does.
    const auto timeField = [&](const char* name, std::size_t offset, int word) {
        fields.push_back({name,
                          [offset](const TestPlanRecord& p) {
                              double v;
                              // memcpy reads the double from a byte offset without casting the
                              // plan's bytes to double*.
                              std::memcpy(&v, reinterpret_cast<const char*>(&p) + offset, sizeof v);
                              return Fixed(v, 2) + " ms";
                          },
                          [word](const CompactFile& f) { return FileTime(f, word); }});
    };
    // The twelve limits are taken as consecutive doubles from ctOpenLow, 8 bytes apart, paired in
    // order with words 1-12. The eight intervals are laid out the same way from ctLiveLow, with
    // words 68-75.
    for (int i = 0; i < 12; ++i) timeField(limits[i], offsetof(TestPlanRecord, ctOpenLow) + 8 * i, 1 + i);
    for (int i = 0; i < 8; ++i) timeField(intervals[i], offsetof(TestPlanRecord, ctLiveLow) + 8 * i, 68 + i);

    // Travel limits: words 13-14 (stroke, both operations), 15-20 opening, 21-26 closing.
    const struct {
        const char* name;
        std::size_t offset;
        // Chooses, for both the shown and the held side, either a distance (hundredths of an inch,
        // with the unit set by the plan) or a velocity (hundredths of ft/s).
        bool distance;
        // The stroke rows give the same word for both operations. A closing stroke therefore reads
        // back from the shared word and differs from its window value unless the two strokes
        // agree.
        int openWord, closeWord;
    } travel[] = {
        {"Stroke Low", offsetof(TravelAnalysis, strokeLow), true, 13, 13},
        {"Stroke High", offsetof(TravelAnalysis, strokeHigh), true, 14, 14},
        {"Velocity Low", offsetof(TravelAnalysis, velocityLow), false, 15, 21},
        {"Velocity High", offsetof(TravelAnalysis, velocityHigh), false, 16, 22},
        {"Overtravel Low", offsetof(TravelAnalysis, overtravelLow), true, 17, 23},
        {"Overtravel High", offsetof(TravelAnalysis, overtravelHigh), true, 18, 24},
        {"Bounce Back Low", offsetof(TravelAnalysis, bounceBackLow), true, 19, 25},
        {"Bounce Back High", offsetof(TravelAnalysis, bounceBackHigh), true, 20, 26},
    };
    for (const auto& row : travel) {
        for (bool close : {false, true}) {
            // Adds the member's offset within TravelAnalysis to the offset of this operation's
            // block, so one row serves both the (Open) and the (Close) field.
            const std::size_t offset =
                (close ? offsetof(TestPlanRecord, closeTravel) : offsetof(TestPlanRecord, openTravel)) + row.offset;
            const int word = close ? row.closeWord : row.openWord;
            const bool distance = row.distance;
            fields.push_back({std::string(row.name) + (close ? " (Close)" : " (Open)"),
                              [offset, distance](const TestPlanRecord& p) {
                                  double v;
                                  std::memcpy(&v, reinterpret_cast<const char*>(&p) + offset, sizeof v);
                                  return distance ? PlanDistance(p, v)
                                                  : Fixed(v, 2) + " " + VelocityUnit(p.unitSystem);
                              },
                              [word, distance](const CompactFile& f) {
                                  // FileDistance takes the word's value and FileVelocity takes its
                                  // index, hence the two different calls.
                                  return distance ? FileDistance(f, f.Word(word)) : FileVelocity(f, word);
                              }});
        }
    }
    const char* const points[] = {"Open Analysis Point #1", "Open Analysis Point #2", "Close Analysis Point #1",
                                  "Close Analysis Point #2"};
    // Points 0 and 1 are the opening block's point1 and point2, and points 2 and 3 are the closing
    // block's, matching FilePoint's numbering.
    const auto pointOf = [](const TestPlanRecord& p, int i) {
        const TravelAnalysis& t = i < 2 ? p.openTravel : p.closeTravel;
        return i % 2 ? t.point2 : t.point1;
    };
    for (int i = 0; i < 4; ++i) {
        // [=] copies i and pointOf, so each field keeps its own point index after the loop moves
        // on.
        fields.push_back({points[i], [=](const TestPlanRecord& p) { return PlanPoint(p, pointOf(p, i), i % 2); },
                          [i](const CompactFile& f) { return FilePoint(f, i); }});
        // A second point of kind 5 or 6 also shows its time from valueA. The file has nowhere to
        // keep it, so the held text is always empty and a change must be named even for 0.00 ms.
        if (i % 2)
            fields.push_back({std::string(points[i]) + " (ms)",
                              [=](const TestPlanRecord& p) { return Fixed(pointOf(p, i).valueA, 2) + " ms"; },
                              [](const CompactFile&) { return std::string(); },
                              [=](const TestPlanRecord& p) {
                                  return pointOf(p, i).kind == 5 || pointOf(p, i).kind == 6;
                              }});
    }
    // The file holds only the metric bit, so a Degrees plan always comes back as Metric and always
    // names this field.
    fields.push_back({"Measure Unit",
                      [](const TestPlanRecord& p) {
                          return std::string(p.unitSystem == 0 ? "English" : p.unitSystem == 2 ? "Degrees" : "Metric");
                      },
                      [](const CompactFile& f) { return std::string(f.Metric() ? "Metric" : "English"); }});
    fields.push_back({"Manual Override", PlanMethod, FileMethod});
    // Word 31, read as a distance, applies only where the plan uses a manual stroke.
    fields.push_back({"Stroke", [](const TestPlanRecord& p) { return PlanDistance(p, p.manualStrokeValue); },
                      [](const CompactFile& f) { return FileDistance(f, f.Word(31)); },
                      [](const TestPlanRecord& p) { return p.manualStroke != 0; }});
    // Word 32 holds hundredths with no unit. The field is shown only in velocity modes 1-3, and
    // only when no manual stroke overrides them.
    fields.push_back({"Constant", [](const TestPlanRecord& p) { return Fixed(p.velocityConstant, 2); },
                      [](const CompactFile& f) { return Fixed(f.Word(32) / 100.0, 2); },
                      [](const TestPlanRecord& p) { return !p.manualStroke && p.velocityMode >= 1 && p.velocityMode <= 3; }});
    // Delta T has no word in the file, so a mode-3 plan always names it.
    fields.push_back({"Delta T", [](const TestPlanRecord& p) { return Fixed(p.velocityConstant2, 1) + " ms"; },
                      [](const CompactFile&) { return std::string(); },
                      [](const TestPlanRecord& p) { return !p.manualStroke && p.velocityMode == 3; }});
    fields.push_back({"Rotary Encoder",
                      [](const TestPlanRecord& p) {
                          return Fixed(p.encoderScale * ShownPerStored(p.unitSystem), 3) + " " +
                                 DistanceUnit(p.unitSystem) + "/deg";
                      },
                      [](const CompactFile& f) {
                          // Word 66 is thousandths of an inch per degree: 125 reads "0.125
                          // in./deg", or 3.175 mm/deg with the metric bit. The window side also
                          // shows three decimals.
                          const double inches = f.Word(66) / 1000.0;
                          return f.Metric() ? Fixed(inches * 25.4, 3) + " mm/deg" : Fixed(inches, 3) + " in./deg";
                      }});
    return fields;
}

// A value and the file read the same: the same text, or the same zero in another unit.
bool SameShown(const std::string& shown, const std::string& held) {
    // Texts that match exactly are the same.
    if (shown == held) return true;
    // Otherwise a zero counts as the same in another unit, as "0.00 deg" against "0.00 mm". The
    // shown number must parse wholly as a zero without a minus sign, so "-0.00" does not count.
    // The held text must start with the identical number text.
    const std::string number = shown.substr(0, shown.find(' '));
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    const bool zero = !number.empty() && *end == '\0' && value == 0.0 && number[0] != '-';
    return zero && number == held.substr(0, held.find(' '));
}

// ---- The cases --------------------------------------------------------------

struct Case {
    // Label for the trace, so a failure names the case.
    std::string what;
    // Changes one value, or one related group, of BasePlan before the plan is saved.
    std::function<void(TestPlanRecord&)> set;
};

// A zeroed plan in the given unit system whose four points are all "% of Stroke" (25 for the first
// points, 50 for the second). The file holds that kind exactly, so a case that changes one value
// leaves every other field coming back as shown.
TestPlanRecord BasePlan(int units) {
    TestPlanRecord plan{};
    plan.unitSystem = static_cast<std::uint16_t>(units);
    for (TravelAnalysis* t : {&plan.openTravel, &plan.closeTravel}) {
        t->point1 = TravelPoint{1, 25.0, 25.0};
        t->point2 = TravelPoint{1, 50.0, 50.0};
    }
    return plan;
}

// Writes through memcpy, so any double member can be set by its offset, the same way Fields reads
// them.
void SetDouble(TestPlanRecord& p, std::size_t offset, double v) {
    std::memcpy(reinterpret_cast<char*>(&p) + offset, &v, sizeof v);
}

// Values of a quantity, in the units the window shows: zero, negative, inside
// with the field's decimals and with more, on the largest the form holds, one
// step past it and far past it.
std::vector<double> TimeValues() { return {0.0, -1.0, 12.3, 12.34, 6553.4, 6553.5, 70000.0}; }
// Values are in the shown unit. 655.35 in. is the largest word of hundredths and 655.36 is one
// step past it. In mm, 16645.89 is 655.35 x 25.4. 25.4 mm is a whole hundredth of an inch and
// 12.34 mm is not. A degrees plan takes the same numbers as degrees.
std::vector<double> DistanceValues(int units) {
    if (units == 0) return {0.0, -0.5, 1.23, 1.234, 655.35, 655.36, 7000.0};
    return {0.0, -0.5, 25.4, 12.34, 16645.89, 16646.15, 200000.0};  // 0.01 in. is 0.254 mm
}
// Velocities are stored as shown. 655.35 ft/s is the largest word. 199.80 m/s is 655.35 x
// 0.304878048, and 3.05 m/s is about 10 ft/s.
std::vector<double> VelocityValues(int units) {
    if (units == 0) return {0.0, -0.5, 12.5, 12.345, 655.35, 655.36, 7000.0};
    return {0.0, -0.5, 3.05, 3.0512, 199.80, 199.81, 2000.0};
}

// Builds every case for one unit system, starting with the unchanged base plan.
std::vector<Case> Cases(int units) {
    std::vector<Case> cases;
    // Divides a shown distance back to the stored one, so 25.4 mm is stored as 2.54 in a metric
    // plan.
    const double df = ShownPerStored(units);
    cases.push_back({"the plan as it is", [](TestPlanRecord&) {}});
    // Covers twenty time fields with seven values each. The first twelve lie from ctOpenLow and
    // the last eight from ctLiveLow, in the order Fields uses.
    for (int i = 0; i < 20; ++i) {
        const std::size_t offset =
            i < 12 ? offsetof(TestPlanRecord, ctOpenLow) + 8 * i : offsetof(TestPlanRecord, ctLiveLow) + 8 * (i - 12);
        for (double v : TimeValues())
            cases.push_back({"time limit " + std::to_string(i) + " = " + Fixed(v, 3),
                             [=](TestPlanRecord& p) { SetDouble(p, offset, v); }});
    }
    const std::size_t distances[] = {offsetof(TravelAnalysis, strokeLow), offsetof(TravelAnalysis, strokeHigh),
                                     offsetof(TravelAnalysis, overtravelLow), offsetof(TravelAnalysis, overtravelHigh),
                                     offsetof(TravelAnalysis, bounceBackLow), offsetof(TravelAnalysis, bounceBackHigh)};
    // For each operation, covers six distance limits and two velocity limits with seven values
    // each. The label carries the offset within the plan, so Open and Close cases differ.
    for (std::size_t travel : {offsetof(TestPlanRecord, openTravel), offsetof(TestPlanRecord, closeTravel)}) {
        for (std::size_t d : distances)
            for (double v : DistanceValues(units))
                cases.push_back({"distance limit " + std::to_string(travel + d) + " = " + Fixed(v, 3),
                                 [=](TestPlanRecord& p) { SetDouble(p, travel + d, v / df); }});
        for (std::size_t d : {offsetof(TravelAnalysis, velocityLow), offsetof(TravelAnalysis, velocityHigh)})
            for (double v : VelocityValues(units))
                cases.push_back({"velocity limit " + std::to_string(travel + d) + " = " + Fixed(v, 3),
                                 [=](TestPlanRecord& p) { SetDouble(p, travel + d, v); }});
    }
    // Both stroke limits alike: the closing stroke has no word of its own.
    cases.push_back({"both strokes alike", [=](TestPlanRecord& p) {
                         // Every other stroke case sets one operation and leaves the other at
                         // zero, which the shared words cannot hold for both. Here the two agree,
                         // so both strokes come back as shown.
                         p.openTravel.strokeLow = p.closeTravel.strokeLow = 1.0;
                         p.openTravel.strokeHigh = p.closeTravel.strokeHigh = 2.0;
                     }});
    // Kinds run to 7, so kinds past each list are covered: 5-7 for a first point and 7 for a
    // second point show "(none)".
    for (int point = 0; point < 4; ++point) {
        const bool second = point % 2;
        for (int kind = 0; kind <= 7; ++kind) {
            // Kind 1 takes percents: 25.7 has a fraction a whole-percent word drops, and 100 is
            // the whole stroke. Kinds 3 and 4 take times, and the rest take distances.
            std::vector<double> values = kind == 1                ? std::vector<double>{0, -5, 25, 25.7, 100}
                                         : kind == 3 || kind == 4 ? TimeValues()
                                                                  : DistanceValues(units);
            for (double v : values)
                cases.push_back({"point " + std::to_string(point) + " kind " + std::to_string(kind) + " = " + Fixed(v, 3),
                                 [=](TestPlanRecord& p) {
                                     TravelAnalysis& t = point < 2 ? p.openTravel : p.closeTravel;
                                     // Starts from a zeroed point, so nothing of BasePlan's
                                     // percent point remains.
                                     TravelPoint tp{static_cast<std::uint16_t>(kind), 0.0, 0.0};
                                     if (kind == 1) tp.valueA = v;
                                     else if (kind == 3 || kind == 4) tp.valueB = v;
                                     else tp.valueB = v / df;
                                     // Kinds 5 and 6 also get a 5 ms time part, which the "(ms)"
                                     // field requires to be named.
                                     if (kind == 5 || kind == 6) tp.valueA = 5.0;
                                     (second ? t.point2 : t.point1) = tp;
                                 }});
        }
    }
    // Tries constants around the word's limit of 655.35. Mode 3 also sets a Delta T of 4.5 ms, and
    // mode 0 shows no constant at all.
    for (int mode = 0; mode <= 3; ++mode)
        for (double v : {0.0, 12.0, 12.345, 655.35, 655.36})
            cases.push_back({"velocity mode " + std::to_string(mode) + " constant " + Fixed(v, 3),
                             [=](TestPlanRecord& p) {
                                 p.velocityMode = static_cast<std::uint16_t>(mode);
                                 p.velocityConstant = v;
                                 p.velocityConstant2 = mode == 3 ? 4.5 : 0.0;
                             }});
    // Tries each distance value as a manual stroke, which also makes Manual Override read "Manual
    // Stroke".
    for (double v : DistanceValues(units))
        cases.push_back({"manual stroke " + Fixed(v, 3), [=](TestPlanRecord& p) {
                             p.manualStroke = 1;
                             p.manualStrokeValue = v / df;
                         }});
    // English values are in./deg, with 65.535 the largest thousandth word and 65.536 past it.
    // Metric values are mm/deg: 0.254 is 0.01 in., and 1664.589 is 65.535 x 25.4.
    const std::vector<double> encoder =
        units == 0 ? std::vector<double>{0, -0.5, 0.125, 0.1234, 65.535, 65.536, 700}
                   : std::vector<double>{0, -0.5, 0.254, 0.1234, 1664.589, 1664.615, 20000};
    for (double v : encoder)
        cases.push_back({"encoder " + Fixed(v, 4), [=](TestPlanRecord& p) {
                             p.encoderMode = 128;
                             p.encoderScale = v / df;
                         }});
    const std::size_t texts[] = {offsetof(TestPlanRecord, company),      offsetof(TestPlanRecord, station),
                                 offsetof(TestPlanRecord, circuit),      offsetof(TestPlanRecord, manufacturer),
                                 offsetof(TestPlanRecord, model),        offsetof(TestPlanRecord, serialNumber),
                                 offsetof(TestPlanRecord, operatorName), offsetof(TestPlanRecord, comment1),
                                 offsetof(TestPlanRecord, comment2)};
    // Lengths 0 and 4 fit. Length 20 fills the file's text with no room for a NUL, and 21 and 30
    // go past it.
    for (std::size_t t : texts)
        for (std::size_t length : {0, 4, 20, 21, 30})
            cases.push_back({"text " + std::to_string(t) + " of " + std::to_string(length), [=](TestPlanRecord& p) {
                                 // The field is cleared first, so the text ends right after
                                 // `length` characters. The letter varies with the length: 'E' for
                                 // 4, 'U' for 20.
                                 std::memset(reinterpret_cast<char*>(&p) + t, 0, kPlanTextSize);
                                 std::memset(reinterpret_cast<char*>(&p) + t, 'A' + static_cast<int>(length % 26),
                                             length);
                             }});
    return cases;
}

// Every case in every unit system is both checked by DevicePlanChanges and saved as a compact
// file. Each shown field must then either read back as shown with no change named, or differ and
// have a change with a non-empty holds text.
TEST(DevicePlanChanges, EveryValueComesBackAsShownOrIsNamedWithWhatTheFileHolds) {
    testsupport::TempDir dir;
    const std::vector<Field> fields = Fields();
    // One ostaGlobals serves every case, and its plan is overwritten before each save.
    auto record = std::make_unique<ostaGlobals>();
    int named = 0;
    for (int units : {0, 1, 2}) {
        for (const Case& c : Cases(units)) {
            SCOPED_TRACE("units " + std::to_string(units) + ": " + c.what);
            TestPlanRecord plan = BasePlan(units);
            c.set(plan);
            // The changes come from the plan alone, before anything is written, so the test checks
            // that they predict what saving does.
            const std::vector<DevicePlanChange> changes = DevicePlanChanges(plan);

            record->plan = plan;
            // Set before each save; the size check below requires the saved file to be the
            // 256-byte compact form.
            record->devicePlanMode = 1;
            // Every case writes the same path, so each read sees only this case's file.
            const std::string path = dir / "compact.set";
            ASSERT_EQ(record->SavePlan(path), 1);
            const CompactFile file{testsupport::ReadFile(path)};
            ASSERT_EQ(file.bytes.size(), 256u);

            for (const Field& field : fields) {
                // If more than one change carries the field's name, the last one is the one
                // checked.
                const DevicePlanChange* change = nullptr;
                for (const DevicePlanChange& candidate : changes)
                    if (candidate.field == field.name) change = &candidate;
                // A field the window does not show for this plan must not be named, whatever the
                // file holds.
                if (!field.applies(plan)) {
                    EXPECT_EQ(change, nullptr) << field.name << " is not shown for this plan";
                    continue;
                }
                const std::string shown = field.shown(plan);
                const std::string held = field.held(file);
                if (SameShown(shown, held)) {
                    EXPECT_EQ(change, nullptr) << field.name << ": " << shown << " comes back as shown";
                } else {
                    ASSERT_NE(change, nullptr) << field.name << ": " << shown << " comes back as " << held;
                    EXPECT_FALSE(change->holds.empty());
                    // Counts named changes across all cases for the final check.
                    ++named;
                }
            }
            // No change is named for a field the window does not show.
            for (const DevicePlanChange& change : changes) {
                // Each change must name a field in the list, so a change under an unknown name
                // fails here.
                bool known = false;
                for (const Field& field : fields) known = known || field.name == change.field;
                EXPECT_TRUE(known) << change.field;
            }
        }
    }
    // Without at least one named change, the loop above would also pass if no case ever reached
    // past what the form holds.
    EXPECT_GT(named, 0);
}

// DevicePlanChangeLines gives one line per change in field order. Each line states the value and
// either what it becomes with the form's range, or that it has no place.
TEST(DevicePlanChanges, TheMessageNamesEachValueWhatItBecomesAndWhatTheFormHolds) {
    TestPlanRecord plan = BasePlan(0);
    // The word keeps only tenths, so 12.34 ms comes back as 12.30.
    plan.ctOpenLow = 12.34;
    SetFieldText(plan.company, "ACME");
    plan.velocityMode = 3;
    // A constant of 10.00 fits word 32 exactly, so no line names it. Mode 3 does appear, both
    // under Manual Override and as Delta T.
    plan.velocityConstant = 10.0;
    plan.velocityConstant2 = 4.5;
    const std::string lines = DevicePlanChangeLines(DevicePlanChanges(plan));
    EXPECT_EQ(lines,
              "Company: \"ACME\" is not kept (has no place for it)\n"
              "Contact Low (Open): 12.34 ms becomes 12.30 ms (holds 0 to 6553.4 ms in steps of 0.1 ms)\n"
              "Manual Override: V = C / Delta T becomes Manual Stroke (holds Manual Stroke, V = C / Time(AP1 to "
              "AP2), V = C * Distance(AP1 to AP2) / Stroke or Disabled)\n"
              "Delta T: 4.5 ms is not kept (has no place for it)\n");
    // A metric plan at BasePlan's values has nothing the file cannot hold.
    EXPECT_TRUE(DevicePlanChanges(BasePlan(1)).empty());

    // A degrees plan is told once as its unit, and each value by the number it becomes.
    TestPlanRecord degrees = BasePlan(2);
    // 12.34 is taken as cm, as in a metric plan: 12.34 / 2.54 = 4.858 in. is kept as 486
    // hundredths, which reads 4.86 x 25.4 = 123.444, so "123.44 mm". The plan's other values are
    // zeros, which SameShown counts as the same in mm, so only three changes remain.
    degrees.openTravel.strokeLow = degrees.closeTravel.strokeLow = 12.34;
    const std::vector<DevicePlanChange> changes = DevicePlanChanges(degrees);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].field, "Stroke Low (Open)");
    EXPECT_EQ(changes[0].value, "12.34 deg");
    EXPECT_EQ(changes[0].kept, "123.44 mm");
    EXPECT_EQ(changes[1].field, "Stroke Low (Close)");
    EXPECT_EQ(changes[2].field, "Measure Unit");
}

// A plan value that is no plan number (not finite, past 14 integer digits)
// is named blank in the changes, as every form shows it: no "nan", "inf" or
// number longer than a form prints; the value it becomes is told.
TEST(DevicePlanChanges, AValueThatIsNoPlanNumberIsNamedBlank) {
    // 1e306 and -1e15 have more than 14 integer digits, and infinity and NaN are not finite. Each
    // value goes at once into a time, a distance, a point, the constant and the encoder.
    for (const double none : {1e306, -1e15, std::numeric_limits<double>::infinity(), std::nan("")}) {
        SCOPED_TRACE(none);
        TestPlanRecord plan = BasePlan(0);
        plan.ctOpenLow = none;
        plan.openTravel.strokeHigh = none;
        plan.closeTravel.point2 = TravelPoint{2, 0.0, none};
        plan.velocityMode = 1;
        plan.velocityConstant = none;
        plan.encoderScale = none;
        const std::string lines = DevicePlanChangeLines(DevicePlanChanges(plan));
        // The two spaces show that the value itself is blank between the colon and the unit.
        EXPECT_NE(lines.find("Contact Low (Open):  ms becomes"), std::string::npos) << lines;
        const auto words = testsupport::NonFiniteWords(lines);
        // The helpers search the whole message for non-finite words and for numbers longer than 14
        // digits.
        EXPECT_TRUE(words.empty()) << lines;
        EXPECT_TRUE(testsupport::OverlongNumbers(lines, 14).empty()) << lines;
    }
}

}  // namespace
