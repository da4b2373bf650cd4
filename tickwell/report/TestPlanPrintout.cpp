// The test-plan page of the results report: the plan's identification, the
// contact and travel limits, the analysis points, the manual stroke override
// with the velocity calculation and the rotary encoder.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "ostaline/records/record/ostaPlanUnits.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/report/ResultsReport.h"
#include "platform/text/cp1252.h"

namespace tickwell {

namespace {

constexpr std::size_t kPlanPrintTextLength = 25;
constexpr std::size_t kMaxPlanPathLength = 259;
constexpr int kValueFieldLength = 10;

std::string PlanText(const char* field) {
    return platform::Cp1252ToUtf8(std::string_view(field, strnlen(field, std::min(kPlanTextSize, kPlanPrintTextLength))));
}

// A limit as the plan page shows it, printed or in its field: blank when it
// is no plan number (a plan file may hold any value; such a limit fails
// every value, and its field is stored back only when the user types in it).
std::string LimitText(const char* format, double value) { return PlanNumberFormat(format, value); }

// One line of the contact limits: its label and up to four limits (OPEN,
// CLOSE, C-O live, O-C dead); delta lines have two.
struct ContactLimitLine {
    const char* label;
    int count;
    double values[4];
};

// One line of the travel limits: open and close value, velocity or distance.
struct TravelLimitLine {
    const char* label;
    double open;
    double close;
    bool velocity;
};

}  // namespace

void ResultsReport::PrintTestPlan(bool showFileLine, bool printing) {
    const TestPlanRecord& p = g_testPlan;
    const int c = 4;
    int r = printing ? 4 : 3;
    if (!printing) {
        sink_->ShowDescriptionFields(true, pageIndex_ == 0);
        sink_->ShowValueFields(true);
    }
    sink_->PageBorder();
    sink_->SelectFont(kReportBodyFont, false);

    if (showFileLine && !results_) {
        // The path as the file system gives it, cut to 259 bytes at a whole
        // character; only its ASCII letters are raised.
        std::string path = platform::NameForDisplay(platform::Utf8LeftBytes(g_planPath, kMaxPlanPathLength));
        for (char& ch : path)
            if (static_cast<unsigned char>(ch) < 0x80) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        sink_->CentredText(r + 1, ReportFormat("Test Plan File: %s", path.c_str()));
        r += printing ? 3 : 2;
    } else if (!showFileLine && printing) {
        r += 2;
    }

    if (results_) {
        int lines = 0;
        WriteHeader(lines);
        r = lines;
    } else {
        const struct {
            const char* left;
            const char* leftText;
            const char* right;
            const char* rightText;
        } kRows[] = {{"Company: %s", p.company, "MFR: %s", p.manufacturer},
                     {"Station: %s", p.station, "Model: %s", p.model},
                     {"Circuit: %s", p.circuit, "S/N: %s", p.serialNumber},
                     {"Comment1: %s", p.comment1, "Operator: %s", p.operatorName},
                     {"Comment2: %s", p.comment2, nullptr, nullptr}};
        for (int i = 0; i < 5; ++i) {
            Text(r + i, c, ReportFormat(kRows[i].left, PlanText(kRows[i].leftText).c_str()));
            if (kRows[i].right) Text(r + i, c + 50, ReportFormat(kRows[i].right, PlanText(kRows[i].rightText).c_str()));
        }
        r += 7;
    }

    Text(r, c, "Breaker Test Parameters ");
    r += printing ? 3 : 2;

    const ContactLimitLine contactLines[] = {
        {"     Contact Low", 4, {p.ctOpenLow, p.ctCloseLow, p.ctLiveLow, p.ctDeadLow}},
        {"     Contact High", 4, {p.ctOpenHigh, p.ctCloseHigh, p.ctLiveHigh, p.ctDeadHigh}},
        {"     Contact Delta", 2, {p.ctOpenDelta, p.ctCloseDelta, 0, 0}},
        {"     Res On Low", 4, {p.ctOpenResLow, p.ctCloseResLow, p.ctLiveResLow, p.ctDeadResLow}},
        {"     Res On High", 4, {p.ctOpenResHigh, p.ctCloseResHigh, p.ctLiveResHigh, p.ctDeadResHigh}},
        {"     Res On Delta", 2, {p.ctOpenResDelta, p.ctCloseResDelta, 0, 0}},
    };
    const TravelAnalysis open = p.openTravel;  // copied out of the packed record
    const TravelAnalysis close = p.closeTravel;
    const TravelLimitLine travelLines[] = {
        {"     Stroke Low", open.strokeLow, close.strokeLow, false},
        {"     Stroke High", open.strokeHigh, close.strokeHigh, false},
        {"     Velocity Low", open.velocityLow, close.velocityLow, true},
        {"     Velocity High", open.velocityHigh, close.velocityHigh, true},
        {"     Overtravel Low", open.overtravelLow, close.overtravelLow, false},
        {"     Overtravel High", open.overtravelHigh, close.overtravelHigh, false},
        {"     Bounce Back Low", open.bounceBackLow, close.bounceBackLow, false},
        {"     Bounce Back High", open.bounceBackHigh, close.bounceBackHigh, false},
    };
    // Distances are shown in the display unit, velocities as stored.
    auto travelValue = [](const TravelLimitLine& line, double value) {
        return LimitText("%3.2lf", line.velocity ? value : value * g_displayFactor);
    };
    auto travelUnit = [](const TravelLimitLine& line) { return line.velocity ? g_velocityUnit : g_distanceUnit; };

    // The screen form places its lines in 1.5-line steps below row r + 2.
    const int base = r + 2;
    int steps = 0;
    if (printing) {
        Text(r, c, "Contact Analysis");
        Text(r + 1, 27, "OPEN");
        Text(r + 1, 43, "CLOSE");
        Text(r + 1, 59, "C-O (LIVE)");
        Text(r + 1, 75, "O-C (DEAD)");
        const std::vector<TabStop> tabs{{34, 0}, {51, 0}, {69, 0}, {86, 0}};
        for (int k = 0; k < 6; ++k) {
            const ContactLimitLine& line = contactLines[k];
            Text(r + 2 + k, c, line.label);
            std::string text;
            for (int v = 0; v < line.count; ++v)
                text += ReportFormat(v ? "\t%5s ms" : "%5s ms", LimitText("%1.1lf", line.values[v]).c_str());
            Tabbed(r + 2 + k, tabs, text);
        }
        r += 11;
        Text(r, c, "Travel Analysis");
        Text(r, 31, "OPEN");
        Text(r, 44, "CLOSE");
        for (int k = 0; k < 8; ++k) {
            const TravelLimitLine& line = travelLines[k];
            Text(r + 1 + k, c, line.label);
            Tabbed(r + 1 + k, {{35, 0}, {36, 1}, {49, 0}, {50, 1}},
                   ReportFormat("%s\t%s\t%s\t%s", travelValue(line, line.open).c_str(),
                                travelUnit(line), travelValue(line, line.close).c_str(),
                                travelUnit(line)));
        }
        r += 9;
    } else {
        // The value columns stand 20 columns apart, further when the fields
        // need more room; each travel unit follows its field.
        const int fieldColumns = sink_->FieldColumns(kValueFieldLength);
        const int contactStep = std::max(20, fieldColumns + 2);
        int contactColumns[4];
        for (int v = 0; v < 4; ++v) contactColumns[v] = 27 + v * contactStep;
        const int openUnit = std::max(44, 31 + fieldColumns + 1);
        const int closeField = openUnit + 10;
        const int closeUnit = closeField + (openUnit - 31);

        Text(r, c, "Contact Analysis");
        Text(r + 1, contactColumns[0], "OPEN (ms)");
        Text(r + 1, contactColumns[1], "CLOSE (ms)");
        Text(r + 1, contactColumns[2], "C-O (LIVE) (ms)");
        Text(r + 1, contactColumns[3], "O-C (DEAD) (ms)");
        int field = 1;
        for (const ContactLimitLine& line : contactLines) {
            sink_->Text({base, c, steps}, line.label);
            for (int v = 0; v < line.count; ++v)
                sink_->ValueField({base, contactColumns[v], steps}, field++, LimitText("%1.1lf", line.values[v]),
                                  kValueFieldLength);
            ++steps;
        }
        steps += 2;
        sink_->Text({base, c, steps}, "Travel Analysis");
        sink_->Text({base, 31, steps}, "OPEN");
        sink_->Text({base, closeField, steps}, "CLOSE");
        ++steps;
        for (const TravelLimitLine& line : travelLines) {
            sink_->Text({base, c, steps}, line.label);
            sink_->ValueField({base, 31, steps}, field++, travelValue(line, line.open), kValueFieldLength);
            sink_->ValueField({base, closeField, steps}, field++, travelValue(line, line.close), kValueFieldLength);
            sink_->Text({base, openUnit, steps}, travelUnit(line));
            sink_->Text({base, closeUnit, steps}, travelUnit(line));
            ++steps;
        }
        ++steps;
        r += 30;
    }

    // The analysis points: the first and second point of the open and the close record.
    std::string openAp1, openAp2, closeAp1, closeAp2;
    FormatTravelReference(open.point1, true, openAp1);
    FormatTravelReference(open.point2, false, openAp2);
    FormatTravelReference(close.point1, true, closeAp1);
    FormatTravelReference(close.point2, false, closeAp2);
    const std::string openLine = ReportFormat("Open  Analysis:  PT#1 (%s)    PT#2 (%s)", openAp1.c_str(), openAp2.c_str());
    const std::string closeLine =
        ReportFormat("Close Analysis:  PT#1 (%s)    PT#2 (%s)", closeAp1.c_str(), closeAp2.c_str());
    // On the screen a button is taller than a line: the lines with Edit
    // buttons stand two steps apart, and each button after its line's text.
    const auto buttonColumn = [&](int column, const std::string& text) {
        return std::max(column, c + sink_->TextColumns(text) + 2);
    };
    if (printing) {
        Text(r + 1, c, openLine);
        Text(r + 2, c, closeLine);
        r += 3;
    } else {
        ++steps;
        sink_->Text({base, c, steps}, openLine);
        sink_->PanelButton({base, buttonColumn(64, openLine), steps}, 201, "Edit");
        steps += 2;
        sink_->Text({base, c, steps}, closeLine);
        sink_->PanelButton({base, buttonColumn(64, closeLine), steps}, 202, "Edit");
        steps += 2;
    }

    // The manual stroke override, with the velocity calculation (normal while the override is on).
    const bool overrideOn = p.ManualStrokeOn(g_displayFactor);
    const std::string overrideText =
        overrideOn ? ReportFormat("%3.2lf %s", p.manualStrokeValue * g_displayFactor, g_distanceUnit) : "Disabled";
    const std::string overrideLine = ReportFormat("Manual Stroke Override: %s", overrideText.c_str());
    if (printing) r += 2;
    const int mode = overrideOn ? 0 : p.VelocityModeApplied();
    const double constant = p.velocityConstant;
    std::string velocityLine;
    switch (mode) {
    case 0: velocityLine = ReportFormat("%s  Velocity Calculation:  Normal", overrideLine.c_str()); break;
    case 1: velocityLine = ReportFormat("%s  Velocity = %3.2lf / Time(AP1 to AP2)", overrideLine.c_str(), constant); break;
    case 2:
        velocityLine = ReportFormat("%s  Velocity = %3.2lf  * Dist(AP1 to AP2) / Stroke", overrideLine.c_str(), constant);
        break;
    case 3:
        velocityLine = ReportFormat("%s  Velocity = C / Delta T (%3.2lf / %3.2lf) ", overrideLine.c_str(), constant,
                                    static_cast<double>(p.velocityConstant2));
        break;
    default: break;  // no text for other methods
    }
    // A scale that is no plan number is shown as no encoder.
    const EncoderScaleUnit& encoderUnit = GetEncoderScaleUnit(p.unitSystem);
    const double encoderScale = p.EncoderScaleShown(encoderUnit.displayFactor);
    const std::string encoderLine =
        p.encoderMode == 0x80 && !std::isnan(encoderScale)
            ? ReportFormat("Rotary Encoder: %3.3lf %s/DEG", encoderScale, encoderUnit.unitText)
            : std::string();
    if (printing) {
        if (!velocityLine.empty()) {
            Text(r, c, velocityLine);
            r += 1;
        }
        if (!encoderLine.empty()) Text(r + 1, c, encoderLine);
    } else {
        if (!velocityLine.empty()) sink_->Text({base, c, steps}, velocityLine);
        sink_->PanelButton({base, buttonColumn(74, velocityLine), steps}, 203, "Edit");
        if (!encoderLine.empty()) sink_->Text({base, c, steps + 1}, encoderLine);
    }

    // Printed from a results view (a document attached): the title block.
    if (printing && results_) DrawPageTitle();
}

}  // namespace tickwell
