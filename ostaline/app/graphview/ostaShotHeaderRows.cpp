/*
 * Turns a test's record and results into the groups of rows that the shot-header grid shows, and
 * supplies the layout arithmetic its renderer uses. BuildShotHeaderRows fills groups in a fixed
 * order: header, contacts, resistor, online test, travel, speed analysis, V2/V3 and parameters. It
 * then converts every text from Windows-1252 to UTF-8. A row's value is either plain text or
 * tab-separated fields drawn in columns described by a "start%,width%,align;" layout.
 * ParseColumnLayout, CellWidthToFit, NameColumnWidth and PlaceColumnTexts measure text only
 * through the function they are given.
 */
#include "ostaline/app/graphview/ostaShotHeaderRows.h"

#include "platform/text/cp1252.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "framework/text/hcTokens.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "ostaline/records/reports/ostaTest.h"

namespace {

// Percentages of the cell width: three right-aligned 30 % columns starting at 0, 33 and 66; or the
// value right-aligned in the first 20 % with its unit left-aligned from 25 %.
constexpr const char* kThreeColumns = "0,30,R;33,30,R;66,30,R";
constexpr const char* kValueAndUnit = "0,20,R;25,50,L";

// Bits of plan.headerFlags and plan.rateFlags, tested in ShotParametersGroup and
// BuildShotHeaderRows.
constexpr std::uint8_t kHeaderLiveTest = 0x02;
constexpr std::uint8_t kRateInternalTrigger = 0x20;
constexpr std::uint8_t kRateHalfMs = 0x40;
constexpr std::uint8_t kRateOneMs = 0x01;

// A fixed text field that need not end with a NUL.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// Plain row.
ShotHeaderRow Plain(std::string name, std::string value) { return {std::move(name), std::move(value), {}, false}; }
// Row drawn in columns.
ShotHeaderRow Columns(std::string name, std::string value, const char* layout, bool shaded = false) {
    // An empty layout marks a plain row, which the grid draws as one text column; Columns rows
    // always carry a layout.
    return {std::move(name), std::move(value), layout, shaded};
}

// This group must stay first with Filename as its first row, because BuildShotHeaderRows
// overwrites exactly that value at the end.
ShotHeaderGroup ShotHeaderGroupOf(const std::string& title, const ostaTest& test, const ShotResults& r) {
    ShotHeaderGroup group{"Shot Header", false, {}};
    group.rows.push_back(Plain("Filename", title));
    group.rows.push_back(Plain("Date/Time", FieldText(r.shotDate, sizeof r.shotDate) + " " +
                                                FieldText(r.shotTime, sizeof r.shotTime)));
    group.rows.push_back(Plain("Test", test.GetTestTypeName()));
    // planTexts: company, station, circuit, manufacturer, model, serialNumber,
    // operatorName, comment1, comment2. The grid names the model first.
    static constexpr std::pair<const char*, int> kTexts[] = {
        {"Company", 0}, {"Station", 1}, {"Circuit", 2},  {"Model", 4},      {"Manufacturer", 3},
        {"S/N", 5},     {"Operator", 6}, {"Comment 1", 7}, {"Comment 2", 8},
    };
    // Each field is read up to kPlanTextSize bytes, so a field with no terminating NUL is cut
    // there rather than overrun.
    for (const auto& [name, index] : kTexts) group.rows.push_back(Plain(name, FieldText(r.planTexts[index], kPlanTextSize)));
    return group;
}

// The slots used in ContactTexts pair a main time at an even index with its resistor time at the
// next odd one: 0/1 open, 2/3 close, 4/5 second open.
bool NotFound(const ContactResult& c, int slot) { return IsTimeNotFound(c.times[slot], c.measured[slot]); }

// A main-contact time with its override mark: "*" when the time shown is not
// the one found. A time that was not found reads as the reports read it.
std::string MarkedTime(const ContactResult& c, int slot) {
    if (NotFound(c, slot)) return kTimeNotFoundText;
    // Three decimals, prefixed by "*" when the shown time differs from the measured one; e.g. time
    // 12.5 against measured 12.4 gives "*12.500".
    return ReportFormat("%s%3.3lf", c.times[slot] != c.measured[slot] ? "*" : "", c.times[slot]);
}
std::string Time(double ms) { return ReportFormat("%3.3lf", ms); }
// A resistor time: never marked.
std::string Time(const ContactResult& c, int slot) {
    return NotFound(c, slot) ? kTimeNotFoundText : Time(c.times[slot]);
}
// The absolute difference of two times (dead, live or on time); "not found"
// when either time was not found, as the reports read it.
std::string Difference(const ContactResult& c, int later, int earlier) {
    if (NotFound(c, later) || NotFound(c, earlier)) return kTimeNotFoundText;
    // Absolute, so the argument order never yields a negative time; e.g. slots 45.2 and 30.0 give
    // "15.200".
    return Time(std::abs(c.times[later] - c.times[earlier]));
}
// Fields are separated by tabs with none trailing; e.g. {"a","b"} gives "a\tb", and an empty list
// gives "".
std::string Join(std::initializer_list<std::string> texts) {
    std::string joined;
    bool first = true;
    for (const std::string& text : texts) {
        if (!first) joined += '\t';
        joined += text;
        first = false;
    }
    return joined;
}

// The contacts text and the resistor text of one contact.
std::pair<std::string, std::string> ContactTexts(const ContactResult& c, int shotType) {
    // For Close-Open, the third column is still slot 2 minus slot 0, which is the pair its heading
    // labels Live. An unknown type gives empty values, so rows show no times.
    switch (shotType) {
    case kTestOpen:
        return {MarkedTime(c, 0), Join({Time(c, 1), Difference(c, 1, 0)})};
    case kTestClose:
        return {MarkedTime(c, 2), Join({Time(c, 3), Difference(c, 3, 2)})};
    case kTestOpenClose:
        return {Join({MarkedTime(c, 0), MarkedTime(c, 2), Difference(c, 2, 0)}),
                Join({Time(c, 1), Time(c, 3), Difference(c, 3, 1)})};
    case kTestCloseOpen:
        return {Join({MarkedTime(c, 2), MarkedTime(c, 0), Difference(c, 2, 0)}),
                Join({Time(c, 3), Time(c, 1), Difference(c, 3, 1)})};
    case kTestOpenCloseOpen:
        return {Join({MarkedTime(c, 0), MarkedTime(c, 2), MarkedTime(c, 4)}),
                Join({Time(c, 1), Time(c, 3), Time(c, 5)})};
    default:
        return {};
    }
}

// The "Channel" headings of the contacts and the resistor group.
std::pair<std::string, std::string> ContactHeadings(int shotType) {
    // Each heading's fields line up one to one with the columns ContactTexts produces for the same
    // type.
    switch (shotType) {
    case kTestOpen:
        return {"Open", "Open\tOn Time"};
    case kTestClose:
        return {"Close", "Close\tOn Time"};
    case kTestOpenClose:
        return {"Open\tClose\tDead", "Open\tClose\tDead"};
    case kTestCloseOpen:
        return {"Close\tOpen\tLive", "Close\tOpen\tLive"};
    case kTestOpenCloseOpen:
        return {"Open\tClose\tOpen", "Open\tClose\tOpen"};
    default:
        return {};
    }
}

void AddContactGroups(const ShotResults& r, std::vector<ShotHeaderGroup>& groups) {
    const auto [contactsHeading, resistorHeading] = ContactHeadings(r.shotType);
    ShotHeaderGroup contacts{"Contacts", false, {Columns("Channel", contactsHeading, kThreeColumns, true)}};
    ShotHeaderGroup resistor{"Resistor", false, {Columns("Channel", resistorHeading, kThreeColumns, true)}};
    // A count below zero gives no rows, and one above the array size reads only kMaxContactResults
    // entries.
    const int count = std::clamp(r.contactCount, 0, kMaxContactResults);
    for (int n = 1; n <= count; ++n) {
        const auto [contactText, resistorText] = ContactTexts(r.contacts[n - 1], r.shotType);
        contacts.rows.push_back(Columns(ReportFormat("   C%d", n), contactText, kThreeColumns));
        resistor.rows.push_back(Columns(ReportFormat("   R%d", n), resistorText, kThreeColumns));
    }
    groups.push_back(std::move(contacts));
    // The resistor group is always built but is appended only when the shot has a resistor.
    if (r.hasResistor) groups.push_back(std::move(resistor));
}

std::string Distance(const ostaGlobals& record, double stored) {
    // The stored value is scaled by the display factor, then printed with two decimals, a tab and
    // the unit, filling kValueAndUnit's two columns; e.g. 1.5 with factor 2 gives "3.00\t" plus
    // the unit.
    return ReportFormat("%2.2lf\t%s", stored * record.displayFactor, record.distanceUnitText);
}

void AddTravelGroups(const ostaGlobals& record, const ShotResults& r, std::vector<ShotHeaderGroup>& groups) {
    const int count = std::clamp(r.travelCount, 0, kMaxTravelResults);
    // With no travel results there are neither travel nor speed-analysis groups.
    if (count == 0) return;
    const TestPlanRecord& plan = record.plan;
    if (r.isDual) {
        // Dual shots show only the peak-to-peak range of each channel, then return before the
        // per-travel groups and the speed analysis.
        ShotHeaderGroup group{"Travel Analysis", false, {Columns("Channel", "Peak to Peak", "0,100,L;", true)}};
        for (int n = 1; n <= count; ++n) {
            group.rows.push_back(
                Columns(ReportFormat("   T%d", n), Distance(record, r.travels[n - 1].travelRange), kValueAndUnit));
        }
        groups.push_back(std::move(group));
        return;
    }
    const bool manualStroke = plan.ManualStrokeOn(record.displayFactor);
    for (int n = 1; n <= count; ++n) {
        const TravelResult& t = r.travels[n - 1];
        // Every travel gets its own group, and groups after the first start collapsed.
        ShotHeaderGroup group{ReportFormat("Travel T%d", n), n > 1, {}};
        const double manualStrokeValue = plan.manualStrokeValue;
        // With manual stroke on, Stroke shows the plan's value and the measured stroke moves to an
        // extra Actual Stroke row.
        group.rows.push_back(Columns("Stroke", Distance(record, manualStroke ? manualStrokeValue : t.stroke),
                                     kValueAndUnit));
        group.rows.push_back(
            Columns("Velocity", ReportFormat("%2.2lf\t%s", t.velocity, record.velocityUnitText), kValueAndUnit));
        group.rows.push_back(Columns("Overtravel", Distance(record, t.overtravel), kValueAndUnit));
        group.rows.push_back(Columns("Bounceback", Distance(record, t.bounceBack), kValueAndUnit));
        if (manualStroke) group.rows.push_back(Columns("Actual Stroke", Distance(record, t.stroke), kValueAndUnit));
        groups.push_back(std::move(group));
    }
    // Setup 0 serves a shot that starts closed, setup 1 any other; the flag passed to
    // FormatTravelReference tells point 1 from point 2.
    const TravelAnalysis setup = r.travelSetup[r.startsClosed ? 0 : 1];
    const TravelPoint point1 = setup.point1;
    const TravelPoint point2 = setup.point2;
    std::string ap1, ap2;
    record.FormatTravelReference(point1, true, ap1);
    record.FormatTravelReference(point2, false, ap2);
    groups.push_back({"Speed Analysis", false, {Plain("AP1", ap1), Plain("AP2", ap2)}});
}

std::string ShotLengthText(std::uint8_t rateFlags) {
    // The half-ms bit is tested first, so a plan with both bits set reads "10 SEC"; with neither
    // it reads "1 SEC".
    const int seconds = (rateFlags & kRateHalfMs) ? 10 : (rateFlags & kRateOneMs) ? 20 : 1;
    return ReportFormat("%d SEC", seconds);
}

// The reports' insertion resistor range without their label: "None",
// "20-200 OHMS" ...
std::string InsertionResistor(const ReportValues& values) {
    // Everything up to the colon and the spaces after it are dropped; e.g. "Resistor: 20-200 OHMS"
    // gives "20-200 OHMS". Text with no colon is kept whole, and a colon followed only by spaces
    // gives "".
    const std::string text = InsertionResistorText(values);
    const std::size_t colon = text.find(':');
    const std::size_t start = colon == std::string::npos ? 0 : text.find_first_not_of(' ', colon + 1);
    return start == std::string::npos ? std::string() : text.substr(start);
}

// The reports' delay text; a type with no delay shows "None".
std::string Delay(const ReportValues& values) {
    // Only the three types with two or more operations have a delay between them.
    const bool hasDelay = values.shotType == kTestOpenClose || values.shotType == kTestCloseOpen ||
                          values.shotType == kTestOpenCloseOpen;
    return hasDelay ? DelayText(values) : "None";
}

// The velocity calculation the plan applies; empty for a mode without one.
std::string VelocityMethod(const TestPlanRecord& plan) {
    const double constant = plan.velocityConstant;
    // Mode 3 prints both constants; e.g. 10 and 2.5 give "C / Delta T (10.00/2.50)".
    switch (plan.VelocityModeApplied()) {
    case 1:
        return ReportFormat("%3.2lf / Time(AP1 to AP2)", constant);
    case 2:
        return ReportFormat("%3.2lf * Dist(AP1 to AP2)/Stroke", constant);
    case 3:
        return ReportFormat("C / Delta T (%3.2lf/%3.2lf)", constant, static_cast<double>(plan.velocityConstant2));
    default:
        return {};
    }
}

ShotHeaderGroup ShotParametersGroup(const ostaGlobals& record, const ShotResults& r) {
    const TestPlanRecord& plan = record.plan;
    ShotHeaderGroup group{"Shot Parameters", false, {}};
    group.rows.push_back(Plain("Initiator Current", ReportFormat("%3.3lf A", r.initiatorCurrent)));
    group.rows.push_back(Plain("Trigger", (plan.rateFlags & kRateInternalTrigger) ? "Internal" : "External"));
    group.rows.push_back(Plain("Shot Length", ShotLengthText(plan.rateFlags)));
    // The reports' texts of the plan serve the grid too.
    auto values = std::make_unique<ReportValues>();
    // Only these four fields are filled before the report text functions below read the values.
    values->plan = plan;
    values->shotType = r.shotType;
    values->displayFactor = record.displayFactor;
    values->distanceUnit = record.distanceUnitText;
    if (std::string encoder = TravelEncoderText(*values); !encoder.empty()) {
        group.rows.push_back(Plain("Rotary Encoder", encoder));
    }
    // The cast truncates toward zero; e.g. 125.9 reads "125 V".
    group.rows.push_back(Plain("V1 Nominal", ReportFormat("%d V", static_cast<int>(r.v1Max))));
    group.rows.push_back(Plain("V1 Min", ReportFormat("%d V", static_cast<int>(r.v1Min))));
    // The velocity row appears only for a non-dual shot whose plan applies a mode with manual
    // stroke off, the same conditions under which the per-travel rows show a computed stroke.
    if (!r.isDual && plan.VelocityModeApplied() != 0 && !plan.ManualStrokeOn(record.displayFactor)) {
        // A damaged plan's unknown mode has no calculation to show: no row.
        if (std::string method = VelocityMethod(plan); !method.empty()) group.rows.push_back(Plain("Velocity", method));
    }
    group.rows.push_back(Plain("Insertion Resistor", InsertionResistor(*values)));
    group.rows.push_back(Plain("Delay", Delay(*values)));
    group.rows.push_back(Plain("Live Test", (plan.headerFlags & kHeaderLiveTest) ? "Yes" : "No"));
    return group;
}

}  // namespace

std::vector<ShotHeaderGroup> BuildShotHeaderRows(const std::string& title, const ostaTest& test,
                                                 const ShotResults& r) {
    const TestPlanRecord& plan = test.plan;
    std::vector<ShotHeaderGroup> groups;
    groups.push_back(ShotHeaderGroupOf(title, test, r));
    AddContactGroups(r, groups);
    // The online test's probe time is listed only for a single open or close shot that is not a
    // live test.
    if (!(plan.headerFlags & kHeaderLiveTest) && (r.shotType == kTestOpen || r.shotType == kTestClose)) {
        groups.push_back({"Online Test", false, {Columns("CT Channel", Time(r.probeTime), kThreeColumns)}});
    }
    AddTravelGroups(test, r, groups);
    // Three transition rows, each giving V2 and V3 to two decimals in ms.
    if (plan.deviceSeriesShot != 0) {
        ShotHeaderGroup group{"V2/V3 Transition Times", false, {Columns("Transition", "V2\tV3", kThreeColumns, true)}};
        for (int n = 1; n <= 3; ++n) {
            group.rows.push_back(Columns(ReportFormat("   T%d:", n),
                                         ReportFormat("%3.2lf ms\t%3.2lf ms", r.v2Transitions[n - 1],
                                                      r.v3Transitions[n - 1]),
                                         kThreeColumns));
        }
        groups.push_back(std::move(group));
    }
    groups.push_back(ShotParametersGroup(test, r));
    // The rows are built from the record's Windows-1252 texts; the grid shows
    // UTF-8, and the file name as the file system gives it.
    for (ShotHeaderGroup& group : groups) {
        group.name = platform::Cp1252ToUtf8(group.name);
        for (ShotHeaderRow& row : group.rows) {
            row.name = platform::Cp1252ToUtf8(row.name);
            row.value = platform::Cp1252ToUtf8(row.value);
        }
    }
    // Set after the conversion, so the file name is never passed through the Windows-1252
    // conversion.
    groups.front().rows.front().value = platform::NameForDisplay(title);
    return groups;
}

std::vector<PropColumn> ParseColumnLayout(const std::string& layout) {
    hcTokens entries(";");
    hcTokens pieces(",");
    // At most kMaxPropColumns entries are read; e.g. "0,20,R;25,50,L" gives {0,20,right} and
    // {25,50,left}. Any alignment other than C or R means left, and atoi makes a non-numeric start
    // or width 0.
    const int count = std::min(entries.Tokenize(layout.c_str()), kMaxPropColumns);
    std::vector<PropColumn> columns;
    for (int i = 0; i < count; ++i) {
        pieces.Tokenize(entries.GetToken(i));
        const std::string align = pieces.GetToken(2);
        columns.push_back({std::atoi(pieces.GetToken(0)), std::atoi(pieces.GetToken(1)),
                           align == "C" ? kAlignCentre : align == "R" ? kAlignRight : kAlignLeft});
    }
    return columns;
}

int CellWidthToFit(const std::string& value, const std::vector<PropColumn>& columns,
                   const std::function<int(const std::string&)>& textWidth) {
    hcTokens tokens("\t");
    // Fields beyond the layout's columns are ignored, and so are columns left without a field.
    const int count = std::min<int>(tokens.Tokenize(value.c_str()), static_cast<int>(columns.size()));
    int width = 0;
    for (int i = 0; i < count; ++i) {
        const int percent = columns[i].widthPercent;
        if (percent <= 0) continue;
        // The column is percent * width / 100 pixels wide, rounded down.
        width = std::max(width, (textWidth(tokens.GetToken(i)) * 100 + percent - 1) / percent);
    }
    return width;
}

int NameColumnWidth(int clientWidth, int labelsWidth, int valuesWidth) {
    // The name column takes 30 % of the client width or the labels' width, whichever is more, but
    // never so much that less than valuesWidth remains, and never less than 0. E.g. client 300,
    // labels 150, values 200: wanted 150, capped at 100.
    const int wanted = std::max(clientWidth * 30 / 100, labelsWidth);
    return std::max(0, std::min(wanted, clientWidth - valuesWidth));
}

std::vector<PlacedColumnText> PlaceColumnTexts(const std::string& value, const std::vector<PropColumn>& columns,
                                               int cellLeft, int cellRight,
                                               const std::function<int(const std::string&)>& textWidth) {
    hcTokens tokens("\t");
    const int count = std::min<int>(tokens.Tokenize(value.c_str()), static_cast<int>(columns.size()));
    const int width = cellRight - cellLeft;
    std::vector<PlacedColumnText> placed;
    int previousRight = cellLeft;
    for (int i = 0; i < count; ++i) {
        const PropColumn& column = columns[i];
        const int left = cellLeft + column.startPercent * width / 100;
        const int right = left + column.widthPercent * width / 100;
        // A column's drawing room extends left to the previous column's right edge. E.g. a 300 px
        // cell with kThreeColumns places column 2 at 99–189, yet it may draw from 90.
        const int visibleLeft = std::min(left, previousRight);
        std::string text = tokens.GetToken(i);
        if (textWidth) {
            // After the first column, a space's width is kept free so that neighbouring fields
            // never touch. Without a measuring function, texts are placed untrimmed.
            const int room = right - visibleLeft - (i > 0 ? textWidth(" ") : 0);
            if (!text.empty() && textWidth(text) > room) {
                constexpr const char* kEllipsis = "\u2026";
                // The text loses one UTF-8 character at a time until it fits with an ellipsis; if
                // nothing fits, only the ellipsis remains.
                do text = platform::Utf8Left(text, platform::Utf8Length(text) - 1);
                while (!text.empty() && textWidth(text + kEllipsis) > room);
                text += kEllipsis;
            }
        }
        placed.push_back({std::move(text), left, right, column.alignment, visibleLeft});
        previousRight = right;
    }
    return placed;
}
