// The travel sections of the results report: the peak-to-peak travel of a
// multi-operation shot or the travel limits table, velocity formula and
// analysis points of a single operation; then the closing block (initiator,
// shot length, insertion resistor, delay, trigger).

#include "ostaline/records/reports/ostaReportValues.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/report/ResultsReport.h"

namespace tickwell {

namespace {

// Rate flags of the plan.
enum : std::uint8_t {
    kRate20Sec = 0x01,
    kResistorLow = 0x02,
    kResistorHigh = 0x04,
    kNoCloseOpenDelay = 0x08,
    kDelaySet = 0x10,
    kInternalTrigger = 0x20,
    kRate10Sec = 0x40,
    kResistorFitted = 0x80,
};
constexpr std::uint8_t kRotaryEncoder = 0x80;

const std::vector<TabStop> kPeakHeadingTabs{{33, 1}, {42, 1}, {51, 1}};
const std::vector<TabStop> kPeakValueTabs{{38, 0}, {47, 0}, {56, 0}};
const std::vector<TabStop> kLimitsHeadingTabs{{34, 1}, {40, 1}, {49, 1}, {55, 1}, {64, 1}, {70, 1}};
const std::vector<TabStop> kLimitsValueTabs{{38, 0}, {42, 0}, {53, 0}, {57, 0}, {68, 0}, {72, 0}};

// The texts of the travel section, from the plan and the results.
struct TravelTexts {
    std::string delay;
    std::string resistor;
    std::string shotLength;
    std::string trigger;
    std::string ap1, ap2, rotary;
    std::string velocityFormula;
};

TravelTexts MakeTravelTexts(const AnalysisResults& r) {
    TravelTexts t;
    const std::uint8_t flags = g_testPlan.rateFlags;
    const int delay1 = g_testPlan.delay1;
    const int delay2 = g_testPlan.delay2;
    t.delay = "Delay: None";
    if (r.shotType == kShotOpenClose || r.shotType == kShotOpenCloseOpen) {
        if (flags & kDelaySet) {
            t.delay = r.shotType == kShotOpenCloseOpen && delay2 != 0
                          ? ReportFormat("Delay (O-C): %d (ms), Delay (C-O): %d (ms)", delay1, delay2)
                          : ReportFormat("Delay: %d (ms)", delay1);
        }
    } else if (r.shotType == kShotCloseOpen && !(flags & kNoCloseOpenDelay)) {
        t.delay = flags & kDelaySet ? ReportFormat("Delay: %d (ms)", delay1) : std::string("Delay: CONTACT #1");
    }

    if (!(flags & kResistorFitted)) t.resistor = "Insertion Resistor:  None";
    else if (flags & kResistorLow) t.resistor = "Insertion Resistor: < 1000 OHMS";
    else if (flags & kResistorHigh) t.resistor = "Insertion Resistor: > 2000 OHMS";
    else t.resistor = "Insertion Resistor: 1000-2000 OHMS";

    t.shotLength = flags & kRate10Sec ? "10 SEC" : flags & kRate20Sec ? "20 SEC" : "1 SEC";
    t.trigger = flags & kInternalTrigger ? "Internal" : "External";

    const TravelAnalysis& record = r.startsClosed ? r.travelRecords[0] : r.travelRecords[1];
    const TravelPoint point1 = record.point1;  // copied out of the packed record
    const TravelPoint point2 = record.point2;
    FormatTravelReference(point1, true, t.ap1);
    FormatTravelReference(point2, false, t.ap2);
    if (g_testPlan.encoderMode == kRotaryEncoder)
        t.rotary = ReportFormat(", Rotary Enc: %3.3lf %s/deg", g_testPlan.encoderScale * g_displayFactor,
                                g_distanceUnit);

    if (g_testPlan.manualStroke == 0) {
        const double c = g_testPlan.velocityConstant;
        switch (g_testPlan.velocityMode) {
        case 1: t.velocityFormula = ReportFormat("Velocity = %3.2lf / Time(AP1 to AP2)", c); break;
        case 2: t.velocityFormula = ReportFormat("Velocity = %3.2lf * Dist(AP1 to AP2)/Stroke", c); break;
        case 3:
            t.velocityFormula = ReportFormat("Velocity = C / Delta T (%3.2lf/%3.2lf)", c, g_testPlan.velocityConstant2);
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
        {"Stroke (%s)", "Stroke ....", false, &TravelResult::stroke, &TravelResult::strokePass},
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
    if (index == 0 && g_testPlan.manualStroke != 0) value = g_testPlan.manualStrokeValue;
    if (!row.velocity) value *= g_displayFactor;
    return ReportFormat("%2.2lf", value);
}

}  // namespace

void ResultsReport::WriteTravelLimits3(int row, int& lines) {
    const AnalysisResults& r = *results_;
    const std::vector<LimitRow> rows = LimitRows(g_testPlan.manualStroke != 0);
    lines = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const LimitRow& q = rows[k];
        const char* unit = q.velocity ? g_velocityUnit : g_distanceUnit;
        std::string v[3];
        char m[3];
        for (int ch = 0; ch < 3; ++ch) {
            v[ch] = LimitValue(r, q, static_cast<int>(k), ch);
            m[ch] = Mark(r.travel[ch].*q.pass);
        }
        if (textMode_) {
            Emit(ReportFormat("%s \t(%6s %c)\t(%6s %c)\t(%6s %c)\t%-6s \n", q.textLabel, v[0].c_str(), m[0],
                              v[1].c_str(), m[1], v[2].c_str(), m[2], unit));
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
    const std::vector<LimitRow> rows = LimitRows(g_testPlan.manualStroke != 0);
    Text(row + 1, 4, "               #1 P/F   #2 P/F   #3 P/F   #4 P/F   #5 P/F   #6 P/F    ");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const LimitRow& q = rows[k];
        std::string line = q.textLabel;
        for (int ch = 0; ch < kMaxTravelResults; ++ch)
            line += ReportFormat(" %6s %c", LimitValue(r, q, static_cast<int>(k), ch).c_str(), Mark(r.travel[ch].*q.pass));
        line += ReportFormat("  %-4s", q.velocity ? g_velocityUnit : g_distanceUnit);
        Text(row + 2 + static_cast<int>(k), 4, line);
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
            Emit(ReportFormat("\t%3.3lf\t%3.3lf\t%3.3lf\n", res.travel[0].totalTravel * g_displayFactor,
                              res.travel[1].totalTravel * g_displayFactor, res.travel[2].totalTravel * g_displayFactor));
        } else {
            int lines = 0;
            WriteTravelLimits3(0, lines);
            if (!t.velocityFormula.empty()) Emit(t.velocityFormula + "\n");
            Emit(ReportFormat("AP1 (%s) AP2 (%s)%s\n", t.ap1.c_str(), t.ap2.c_str(), t.rotary.c_str()));
        }
        Emit(ReportFormat("Shot Length: %s\nTrigger: %s %s%s\n", t.shotLength.c_str(), t.trigger.c_str(),
                          t.resistor.c_str(), t.delay.c_str()));
        Emit(ReportFormat("V1 Nominal: %dV\nV1 Min: %dV\nInitiator Current: %3.3lf AMPS\n\n\n", v1Max, v1Min,
                          res.i1Peak));
        return;
    }

    int r = row + 1;
    if (res.multiOperation) {
        Text(r, 4, "TRAVEL ANALYSIS");
        Text(r + 1, 4, ReportFormat("Peak To Peak (%s):", g_distanceUnit));
        Tabbed(r + 1, kPeakHeadingTabs, "T1\tT2\tT3");
        Tabbed(r + 2, kPeakValueTabs,
               ReportFormat("%3.2lf\t%3.2lf\t%3.2lf", res.travel[0].totalTravel * g_displayFactor,
                            res.travel[1].totalTravel * g_displayFactor, res.travel[2].totalTravel * g_displayFactor));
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
    Text(r, 4, ReportFormat("V1 Nominal: %dV   V1 Min: %dV    Initiator Current: %3.3lf AMPS", v1Max, v1Min,
                            res.i1Peak));
    sink_->Rule(r + 1);
    Text(r + 2, 4, ReportFormat("Shot Length: %s", t.shotLength.c_str()));
    Text(r + 3, 4, t.resistor);
    Text(r + 4, 4, t.delay);
    Text(r + 5, 4, ReportFormat("Trigger: %s", t.trigger.c_str()));
    sink_->Rule(r + 6);
}

}  // namespace tickwell
