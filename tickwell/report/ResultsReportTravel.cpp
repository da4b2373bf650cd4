// The travel sections of the results report: the peak-to-peak travel of a
// multi-operation shot or the travel limits table, velocity formula and
// analysis points of a single operation; then the closing block (initiator,
// shot length, insertion resistor, delay, trigger).

#include "ostaline/records/analysis/ostaLimits.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/report/ResultsReport.h"

namespace tickwell {

// The texts of the travel section, from the plan and the results.
struct TravelTexts {
    std::string delay;
    std::vector<std::string> delayCells;  // the worksheet's delay row after its label
    std::string resistor;
    std::string resistorRange;            // the worksheet's resistor word, empty without one
    std::string shotLength;
    std::string trigger;
    std::string ap1, ap2, rotary;
    std::string velocityFormula;
    std::vector<std::string> velocityCells;  // the worksheet's velocity row after its label
};

namespace {

// Rate flags of the plan.
enum : std::uint8_t {
    kRate20Sec = 0x01,
    kNoCloseOpenDelay = 0x08,
    kDelaySet = 0x10,
    kInternalTrigger = 0x20,
    kRate10Sec = 0x40,
};
constexpr std::uint8_t kRotaryEncoder = 0x80;

// The closing block's rows: V1, rule, shot length, resistor, delay, trigger, rule.
constexpr int kClosingRows = 7;

const std::vector<TabStop> kPeakHeadingTabs{{33, 1}, {42, 1}, {51, 1}};
const std::vector<TabStop> kPeakValueTabs{{38, 0}, {47, 0}, {56, 0}};
const std::vector<TabStop> kLimitsHeadingTabs{{34, 1}, {40, 1}, {49, 1}, {55, 1}, {64, 1}, {70, 1}};
const std::vector<TabStop> kLimitsValueTabs{{38, 0}, {42, 0}, {53, 0}, {57, 0}, {68, 0}, {72, 0}};


// Whether the plan's rotary encoder is shown: set, with a scale that is a
// plan number (one that is none is shown as no encoder).
bool RotaryEncoderShown() {
    const EncoderScaleUnit& encoderUnit = GetEncoderScaleUnit(g_testPlan.unitSystem);
    return g_testPlan.encoderMode == kRotaryEncoder && !std::isnan(g_testPlan.EncoderScaleShown(encoderUnit.displayFactor));
}

TravelTexts MakeTravelTexts(const AnalysisResults& r) {
    TravelTexts t;
    const std::uint8_t flags = g_testPlan.rateFlags;
    const int delay1 = g_testPlan.delay1;
    const int delay2 = g_testPlan.delay2;
    // The worksheet's row holds only its label for the types without a delay.
    t.delay = "Delay: None";
    const bool openThenClose = r.shotType == kShotOpenClose || r.shotType == kShotOpenCloseOpen;
    if (openThenClose || r.shotType == kShotCloseOpen) t.delayCells = {"None"};
    if (openThenClose && (flags & kDelaySet)) {
        if (r.shotType == kShotOpenCloseOpen && delay2 != 0) {
            t.delay = ReportFormat("Delay (O-C): %d (ms), Delay (C-O): %d (ms)", delay1, delay2);
            t.delayCells = {"O-C:", ReportFormat("%d", delay1), "C-O:", ReportFormat("%d", delay2)};
        } else {
            t.delay = ReportFormat("Delay: %d (ms)", delay1);
            t.delayCells = {ReportFormat("%d", delay1)};
        }
    } else if (r.shotType == kShotCloseOpen && !(flags & kNoCloseOpenDelay)) {
        if (flags & kDelaySet) {
            t.delay = ReportFormat("Delay: %d (ms)", delay1);
            t.delayCells = {ReportFormat("%d", delay1)};
        } else {
            t.delay = "Delay: CONTACT #1";
            t.delayCells = {"CONTACT #1"};
        }
    }

    t.resistorRange = ResistorRangeText(flags);
    t.resistor = t.resistorRange.empty() ? "Insertion Resistor:  None" : "Insertion Resistor: " + t.resistorRange;

    t.shotLength = flags & kRate10Sec ? "10 SEC" : flags & kRate20Sec ? "20 SEC" : "1 SEC";
    t.trigger = flags & kInternalTrigger ? "Internal" : "External";

    const TravelAnalysis& record = r.startsClosed ? r.travelRecords[0] : r.travelRecords[1];
    const TravelPoint point1 = record.point1;  // copied out of the packed record
    const TravelPoint point2 = record.point2;
    FormatTravelReference(point1, true, t.ap1);
    FormatTravelReference(point2, false, t.ap2);
    if (RotaryEncoderShown()) {
        const EncoderScaleUnit& encoderUnit = GetEncoderScaleUnit(g_testPlan.unitSystem);
        t.rotary = ReportFormat(", Rotary Enc: %3.3lf %s/deg", g_testPlan.EncoderScaleShown(encoderUnit.displayFactor),
                                encoderUnit.unitText);
    }

    if (!g_testPlan.ManualStrokeOn(g_displayFactor)) {
        const double c = g_testPlan.velocityConstant;
        const double deltaT = g_testPlan.velocityConstant2;
        switch (g_testPlan.VelocityModeApplied()) {
        case 1:
            t.velocityFormula = ReportFormat("Velocity = %3.2lf / Time(AP1 to AP2)", c);
            t.velocityCells = {"Time", ReportFormat("%3.2lf", c)};
            break;
        case 2:
            t.velocityFormula = ReportFormat("Velocity = %3.2lf * Dist(AP1 to AP2)/Stroke", c);
            t.velocityCells = {"Distance", ReportFormat("%3.2lf", c)};
            break;
        case 3:
            t.velocityFormula = ReportFormat("Velocity = C / Delta T (%3.2lf/%3.2lf)", c, deltaT);
            t.velocityCells = {"C/DeltaT", ReportFormat("%3.2lf", c), ReportFormat("%3.2lf", deltaT)};
            break;
        default: break;  // normal calculation, or a method without a formula
        }
    }
    return t;
}

char Mark(std::uint32_t pass) { return pass ? 'P' : 'F'; }

// One quantity of the limits tables.
struct LimitRow {
    const char* drawLabel;    // with the unit
    const char* textLabel;    // the text file's and the six-channel table's label
    bool velocity;            // velocity unit and no display factor
    double TravelResult::*value;
    std::uint32_t TravelResult::*pass;
};

// Stroke, velocity, overtravel, bounce-back and, with a manual stroke, the measured stroke.
std::vector<LimitRow> LimitRows(bool manualStroke) {
    std::vector<LimitRow> rows{
        {"Stroke (%s)", "Stroke ....", false, &TravelResult::stroke, &TravelResult::shownStrokePass},
        {"Velocity (%s)", "Velocity ..", true, &TravelResult::velocity, &TravelResult::velocityPass},
        {"Overtravel (%s)", "Overtravel.", false, &TravelResult::overtravel, &TravelResult::overtravelPass},
        {"Bounce Back (%s)", "Bounce Back", false, &TravelResult::bounceBack, &TravelResult::bounceBackPass},
    };
    if (manualStroke)
        rows.push_back({"Act. Stroke (%s)", "Act. Stroke", false, &TravelResult::stroke, &TravelResult::strokePass});
    return rows;
}

// The value text of a channel: "%2.2lf"; the Stroke row shows the manual stroke when one is set.
std::string LimitValue(const AnalysisResults& r, const LimitRow& row, int index, int channel) {
    double value = r.travel[channel].*row.value;
    if (index == 0 && g_testPlan.ManualStrokeOn(g_displayFactor)) value = g_testPlan.manualStrokeValue;
    if (!row.velocity) value *= g_displayFactor;
    return ReportFormat("%2.2lf", value);
}

// One cell of a limits table: the value text and its mark, both blank in a
// column whose travel channel was not recorded (SLOW-C and SCR measure no
// travel in these columns at all): a blank column checks nothing. Without
// any travel channel a manual stroke is still the shot's stroke: it stands
// once, in the first column, judged against the stroke limits.
struct LimitCell {
    std::string value;
    char mark = ' ';
};
LimitCell LimitCellOf(const AnalysisResults& r, const LimitRow& row, int index, int channel) {
    if (OperationKinds(static_cast<int>(r.shotType)).empty()) return {};
    if (channel < static_cast<int>(r.travelCount))
        return {LimitValue(r, row, index, channel), Mark(r.travel[channel].*row.pass)};
    if (channel != 0 || r.travelCount != 0 || index != 0 || !g_testPlan.ManualStrokeOn(g_displayFactor)) return {};
    const TravelAnalysis& limits = r.startsClosed ? r.travelRecords[0] : r.travelRecords[1];
    const double manual = g_testPlan.manualStrokeValue;  // copies out of the packed records
    const double low = limits.strokeLow;
    const double high = limits.strokeHigh;
    return {ReportFormat("%2.2lf", manual * g_displayFactor), Mark(PassesLimits(manual, low, high))};
}

// The peak-to-peak travel of a channel with two decimals (the page) or three
// (the files); blank for a channel not recorded.
std::string PeakText(const AnalysisResults& r, int channel, int decimals) {
    if (channel >= static_cast<int>(r.travelCount)) return {};
    const double peak = r.travel[channel].totalTravel * g_displayFactor;
    return decimals == 2 ? ReportFormat("%3.2lf", peak) : ReportFormat("%3.3lf", peak);
}

// An analysis point's text in two cells: up to its first blank, and the rest
// from that blank; a text without a blank stands whole in the first.
std::vector<std::string> SplitAtBlank(const std::string& text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) return {text, ""};
    return {text.substr(0, blank), text.substr(blank)};
}

// The worksheet's label of a limits row.
const char* ExcelLimitLabel(std::size_t index) {
    static const char* const kLabels[] = {"Stroke:", "Velocity:", "Overtravel:", "Bounce Back:", "Actual Stroke:"};
    return kLabels[index];
}

}  // namespace

void ResultsReport::WriteTravelLimits3(int row, int& lines) {
    const AnalysisResults& r = *results_;
    const std::vector<LimitRow> rows = LimitRows(g_testPlan.ManualStrokeOn(g_displayFactor));
    lines = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const LimitRow& q = rows[k];
        const char* unit = q.velocity ? g_velocityUnit : g_distanceUnit;
        std::string v[3];
        char m[3];
        for (int ch = 0; ch < 3; ++ch) {
            const LimitCell cell = LimitCellOf(r, q, static_cast<int>(k), ch);
            v[ch] = cell.value;
            m[ch] = cell.mark;
        }
        if (textMode_) {
            Emit(ReportFormat("%s \t(%6s %c)\t(%6s %c)\t(%6s %c)\t%-6s \n", q.textLabel, v[0].c_str(), m[0],
                              v[1].c_str(), m[1], v[2].c_str(), m[2], unit));
        } else if (excelMode_) {
            const auto mark = [](char c) { return c == ' ' ? std::string() : std::string(1, c); };
            ExcelRow({ExcelLimitLabel(k), v[0], mark(m[0]), v[1], mark(m[1]), v[2], mark(m[2]), unit});
        } else {
            Text(row + static_cast<int>(k), 4, ReportFormat(q.drawLabel, unit));
            Tabbed(row + static_cast<int>(k), kLimitsValueTabs,
                   ReportFormat("%6s\t%c\t%6s\t%c\t%6s\t%c", v[0].c_str(), m[0], v[1].c_str(), m[1], v[2].c_str(),
                                m[2]));
        }
        lines += 1;
    }
}

void ResultsReport::WriteTravelLimits6(int row, int& lines) {
    const AnalysisResults& r = *results_;
    const std::vector<LimitRow> rows = LimitRows(g_testPlan.ManualStrokeOn(g_displayFactor));
    static const char kHeading[] = "               #1 P/F   #2 P/F   #3 P/F   #4 P/F   #5 P/F   #6 P/F    ";
    // On the worksheet the heading takes a row of its own above the lines.
    if (excelMode_) ExcelRowFrom(5, {kHeading});
    else Text(row + 1, 4, kHeading);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const LimitRow& q = rows[k];
        std::string line = q.textLabel;
        for (int ch = 0; ch < kMaxTravelResults; ++ch) {
            const LimitCell cell = LimitCellOf(r, q, static_cast<int>(k), ch);
            line += ReportFormat(" %6s %c", cell.value.c_str(), cell.mark);
        }
        line += ReportFormat("  %-4s", q.velocity ? g_velocityUnit : g_distanceUnit);
        if (excelMode_) ExcelRow({line});
        else Text(row + 2 + static_cast<int>(k), 4, line);
    }
    lines = 2 + static_cast<int>(rows.size());
}

void ResultsReport::WriteTravelAnalysis(int row) {
    const AnalysisResults& res = *results_;
    const TravelTexts t = MakeTravelTexts(res);
    const int v1Max = static_cast<int>(res.v1Max);
    const int v1Min = static_cast<int>(res.v1Min);

    if (textMode_) {
        if (res.multiOperation) {
            Emit("Travel Analysis\n");
            Emit(ReportFormat("Peak To Peak (%s)\tT1\tT2\tT3\n", g_distanceUnit));
            Emit(ReportFormat("\t%s\t%s\t%s\n", PeakText(res, 0, 3).c_str(), PeakText(res, 1, 3).c_str(),
                              PeakText(res, 2, 3).c_str()));
        } else {
            // SCR and SLOW-C measure no travel in the limits table: their own
            // results stand in its place, as on the page.
            int lines = 0;
            if (res.shotType == kShotScr) {
                for (const std::string& line : ScrLines()) Emit(line + "\n");
            } else if (res.shotType == kShotSlowClose) {
                for (const std::string& line : TouchWipeRows())
                    if (!line.empty()) Emit(line + "\n");
            } else {
                WriteTravelLimits3(0, lines);
            }
            if (!t.velocityFormula.empty()) Emit(t.velocityFormula + "\n");
            Emit(ReportFormat("AP1 (%s) AP2 (%s)%s\n", t.ap1.c_str(), t.ap2.c_str(), t.rotary.c_str()));
        }
        Emit(ReportFormat("Shot Length: %s\nTrigger: %s %s%s\n", t.shotLength.c_str(), t.trigger.c_str(),
                          t.resistor.c_str(), t.delay.c_str()));
        Emit(ReportFormat("V1 Nominal: %dV\nV1 Min: %dV\nInitiator Current: %3.3lf AMPS\n\n\n", v1Max, v1Min,
                          res.i1Peak));
        return;
    }
    if (excelMode_) {
        WriteTravelAnalysisCells(t);
        return;
    }

    int r = row + 1;
    const int travelFirst = row;
    if (res.multiOperation) {
        Text(r, 4, "TRAVEL ANALYSIS");
        Text(r + 1, 4, ReportFormat("Peak To Peak (%s):", g_distanceUnit));
        Tabbed(r + 1, kPeakHeadingTabs, "T1\tT2\tT3");
        Tabbed(r + 2, kPeakValueTabs,
               ReportFormat("%s\t%s\t%s", PeakText(res, 0, 2).c_str(), PeakText(res, 1, 2).c_str(),
                            PeakText(res, 2, 2).c_str()));
        sink_->Rule(r + 3);
        r += 4;
    } else {
        sink_->SelectFont(kReportTableTitleFont, true);
        Text(r, 4, "TRAVEL ANALYSIS");
        sink_->SelectFont(kReportBodyFont, true);
        Tabbed(r, kLimitsHeadingTabs, "T1\tP/F\tT2\tP/F\tT3\tP/F");
        r += 1;
        if (!Printing()) sink_->FillTableBackground(33, r, 75, r + static_cast<int>(res.travelCount) + 1);
        int lines = 0;
        if (res.travelCount > 3) WriteTravelLimits6(r, lines);
        else WriteTravelLimits3(r, lines);
        r += lines;
        if (!t.velocityFormula.empty()) {
            Text(r, 4, t.velocityFormula);
            r += 1;
        }
        sink_->Rule(r);
        r += 1;
        Text(r, 4, "Speed Analysis:");
        Text(r + 1, 4, ReportFormat("Point 1 = %s", t.ap1.c_str()));
        Text(r + 2, 4, ReportFormat("Point 2 = %s", t.ap2.c_str()));
        sink_->PanelButton({r + 1, 34, 0}, 200, "Edit");
        sink_->Rule(r + 3);
        r += 4;
    }
    // On a printed sheet the travel section stands whole, and so does the closing block.
    sink_->Band(travelFirst, r - travelFirst);
    sink_->Band(r, kClosingRows);
    Text(r, 4, ReportFormat("V1 Nominal: %dV   V1 Min: %dV    Initiator Current: %3.3lf AMPS", v1Max, v1Min,
                            res.i1Peak));
    sink_->Rule(r + 1);
    Text(r + 2, 4, ReportFormat("Shot Length: %s", t.shotLength.c_str()));
    Text(r + 3, 4, t.resistor);
    Text(r + 4, 4, t.delay);
    Text(r + 5, 4, ReportFormat("Trigger: %s", t.trigger.c_str()));
    sink_->Rule(r + 6);
}

void ResultsReport::WriteTravelAnalysisCells(const TravelTexts& t) {
    const AnalysisResults& res = *results_;
    if (res.multiOperation) {
        ExcelRow({"Travel Analysis"});
        ExcelRow({"Peak To Peak:", g_distanceUnit, "T1", "T2", "T3"});
        ExcelRowFrom(3, {PeakText(res, 0, 3), PeakText(res, 1, 3), PeakText(res, 2, 3)});
    }
    std::vector<std::string> delay{"Delay:"};
    delay.insert(delay.end(), t.delayCells.begin(), t.delayCells.end());
    ExcelRow(delay);
    if (!res.multiOperation) {
        int lines = 0;
        if (res.travelCount > 3) WriteTravelLimits6(0, lines);
        else WriteTravelLimits3(0, lines);
        if (!t.velocityCells.empty()) {
            std::vector<std::string> velocity{"Velocity:"};
            velocity.insert(velocity.end(), t.velocityCells.begin(), t.velocityCells.end());
            ExcelRow(velocity);
        }
        if (RotaryEncoderShown()) {
            const EncoderScaleUnit& encoderUnit = GetEncoderScaleUnit(g_testPlan.unitSystem);
            ExcelRow({"Rotary Encoder:", ReportFormat("%3.3lf", g_testPlan.EncoderScaleShown(encoderUnit.displayFactor)),
                      ReportFormat("%s/deg", encoderUnit.unitText)});
        } else {
            ExcelRow({"Rotary Encoder:"});
        }
        const std::vector<std::string> ap1 = SplitAtBlank(t.ap1);
        const std::vector<std::string> ap2 = SplitAtBlank(t.ap2);
        ExcelRow({"AP1:", ap1[0], ap1[1], "AP2:", ap2[0], ap2[1]});
    }
    ExcelRow({"Shot Length:", t.shotLength});
    ExcelRow({"Trigger:", t.trigger});
    ExcelRow({"Resistor:", t.resistorRange});
    ExcelRow({"V1 Nominal:", ReportFormat("%3.3lf", res.v1Max), "V"});
    ExcelRow({"V1 Min:", ReportFormat("%3.3lf", res.v1Min), "V"});
    ExcelRow({"Initiator Current:", ReportFormat("%3.3lf", res.i1Peak), "A"});
    if (res.shotType != kShotOpenCloseOpen) ExcelRow({"CT Time:", ReportFormat("%3.3lf", res.coilStartTime), "ms"});
}

}  // namespace tickwell
