#pragma once
// A generated table of shots for both programs' cursor read-outs, swept over
// everything a shown velocity depends on: the velocity method, its constant
// and constant 2 (each any double: none, zero, negative, tiny, near and past
// 14 integer digits), the manual stroke (switched on or off, any double), the
// unit system, the rate (0.05 ms, 0.5 ms, a low-rate record of 0.1 ms) and
// one to three travels. Each travel rests, moves a known number of counts a
// sample from 100 ms to 300 ms and rests again; what each read-out cell
// shows is worked out here from that ramp by hand, with the rule that a
// number no form prints (not finite, or of more than 14 integer digits) is
// shown as not measured.

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ostaline/records/record/TestPlanRecord.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"

namespace testsupport {

struct VelocitySweepShot {
    std::string name;
    std::uint16_t units;
    std::uint16_t method;  // 0 distance over time; 1 C / time; 2 distance / stroke x C; 3 C / C2
    double constant, constant2;
    bool manualSwitch;  // the plan's manual-stroke switch
    double manualStroke;
    int samples;                 // 20000 (0.05 ms) or 12000 of 0.5 ms; 8000: low rate, 0.1 ms
    std::uint8_t rateFlags;      // 0x40: samples of 0.5 ms
    int travels;                 // 1 to 3
    bool closing;                // a CLOSE shot (starts open); otherwise OPEN
    int sign;                    // 1: the counts rise along the ramps; -1: they fall

    // Counts of a stored unit, stored units of a velocity unit and shown
    // units of a stored one, of each unit system: in./ft/s, cm (shown mm)/m/s, deg/deg/s.
    static double CountsPerStored(std::uint16_t u) {
        return u == kUnitsEnglish ? 200.0 : u == kUnitsDegrees ? 1000.0 / 360.0 : 200.0 / 2.54;
    }
    static double StoredPerVelocity(std::uint16_t u) { return u == kUnitsEnglish ? 12.0 : u == kUnitsDegrees ? 1.0 : 100.0; }
    static double ShownPerStored(std::uint16_t u) { return u == kUnitsMetric ? 10.0 : 1.0; }
    // A velocity unit of `from` in velocity units of `to` (both counts a second).
    static double VelocityRatio(std::uint16_t from, std::uint16_t to) {
        return CountsPerStored(from) * StoredPerVelocity(from) / (CountsPerStored(to) * StoredPerVelocity(to));
    }
    // Whether a form can print the number: finite, at most 14 integer digits.
    static bool Printable(double value) { return std::fabs(value) < 1e14; }
    // What a read-out shows of a value: the value, or 0 (not measured).
    static double Shown(double value) { return Printable(value) ? value : 0.0; }

    double Period() const { return (rateFlags & 0x40 ? 0.5 : 0.05) * (samples < 12000 ? 2 : 1); }
    int RampStart() const { return static_cast<int>(100.0 / Period() + 0.5); }
    int RampSamples() const { return static_cast<int>(200.0 / Period() + 0.5); }
    // Counts a sample of travel k along its ramp: 1, 3 and 7 at full rate,
    // ten times as many at 0.5 ms.
    int Slope(int k) const { return sign * (k == 0 ? 1 : k == 1 ? 3 : 7) * (rateFlags & 0x40 ? 10 : 1); }
    int StrokeCounts(int k) const { return std::abs(Slope(k)) * RampSamples(); }
    std::uint16_t Rest(int k, bool before) const {
        const bool low = (Slope(k) > 0) == before;
        return static_cast<std::uint16_t>(low ? 1000 : 1000 + StrokeCounts(k));
    }
    // Travel k's count at sample i.
    int Count(int k, int i) const {
        if (i <= RampStart()) return Rest(k, true);
        if (i >= RampStart() + RampSamples()) return Rest(k, false);
        return Rest(k, true) + Slope(k) * (i - RampStart());
    }

    // The manual stroke stands for the measured stroke when it is switched on
    // and is a distance a form can scale and print (the plan's override
    // rule); one of 0 leaves the measured stroke.
    bool ManualStrokeApplied() const {
        const double most = TestPlanRecord::kMaxManualStroke;
        return manualSwitch && manualStroke > 0.0 && std::fabs(manualStroke) <= most &&
               std::fabs(manualStroke * ShownPerStored(units)) <= most;
    }
    // Stored units a count of travel k stands for.
    double StoredPerCount(int k) const {
        return ManualStrokeApplied() ? manualStroke / StrokeCounts(k) : 1.0 / CountsPerStored(units);
    }
    // The shown distance of travel k at sample i, from where the shot rests closed.
    double Distance(int k, int i) const {
        const int closed = closing ? Count(k, samples - 1) : Count(k, 0);
        return std::abs(Count(k, i) - closed) * StoredPerCount(k) * ShownPerStored(units);
    }
    // The speed of travel k along its ramp, in the velocity unit.
    double RampSpeed(int k) const {
        return std::abs(Slope(k)) * StoredPerCount(k) / StoredPerVelocity(units) / (Period() / 1000.0);
    }
    // The method the plan applies: a constant it needs that no form prints is none.
    int AppliedMethod() const {
        if ((method == 1 || method == 2) && !Printable(constant)) return 0;
        if (method == 3 && (!Printable(constant) || !Printable(constant2))) return 0;
        return method;
    }
    // Manual Velocity of travel k over a drag of dt ms that moved `counts`.
    double DragVelocity(int k, int counts, double dt) const {
        switch (AppliedMethod()) {
        case 1: return constant / dt;
        case 2: return static_cast<double>(counts) / StrokeCounts(k) * constant;
        case 3: return constant2 == 0.0 ? 0.0 : constant / constant2;
        default: return counts * StoredPerCount(k) / StoredPerVelocity(units) / (dt / 1000.0);
        }
    }

    ShotFileBuilder File(ShotFileBuilder::Form form) const {
        PlanBuilder plan;
        plan.Units(units).RateFlags(rateFlags).VelocityMode(method, constant).F64(2028, constant2);
        plan.U16(1928, manualSwitch ? 1 : 0).F64(1930, manualStroke);
        for (int operation : {0, 1}) {
            plan.TravelPoint(operation, 1, 1, 20.0, 20.0);
            plan.TravelPoint(operation, 2, 1, 60.0, 60.0);
        }
        ShotFileBuilder file;
        for (int k = 0; k < travels; ++k) {
            plan.U16(1200 + 2 * (16 + k), static_cast<std::uint16_t>(k + 1));  // the first page shows the travels
            file.Channel(28 + k, TravelRamp(samples, RampStart(), RampStart() + RampSamples(), Rest(k, true),
                                            Rest(k, false)));
        }
        file.SetForm(form).Type(closing ? 1 : 0).Plan(plan);
        // Contact 1 changes state halfway along the ramp (Tickwell's analysis looks for it).
        const std::uint16_t before = closing ? 255 : 0;
        file.Channel(1, ContactTrace(samples, {RampStart() + RampSamples() / 2}, before,
                                     static_cast<std::uint16_t>(255 - before)));
        return file;
    }
    std::string FileName() const { return name + ".DAT"; }
    // The row's settings, for a failure's message.
    std::string Description() const {
        char text[256];
        std::snprintf(text, sizeof text, "%s: units %d method %d C %g C2 %g manual %s %g, %d samples of %g ms, %d travels",
                      name.c_str(), units, method, constant, constant2, manualSwitch ? "on" : "off", manualStroke,
                      samples, Period(), travels);
        return text;
    }
};

// Any double a plan may hold as a velocity constant or manual stroke.
inline std::vector<double> SweptPlanNumbers() {
    return {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, 0.0, -5.0, 1e-300, 1.0, 7.0, 9.9e13, 1e14, 1e300};
}

// The table: every method with every constant (method 3 with every constant
// 2), each under every manual stroke in turn; unit system, rate, travel
// count, direction and shot type cycle at different strides so that each
// combination of them meets every method.
inline std::vector<VelocitySweepShot> VelocitySweepShots() {
    struct Rate {
        int samples;
        std::uint8_t flags;
    };
    const Rate rates[] = {{20000, 0x00}, {12000, 0x40}, {8000, 0x00}};
    const std::uint16_t units[] = {kUnitsEnglish, kUnitsMetric, kUnitsDegrees};
    struct Manual {
        bool on;
        double value;
    };
    const double most = TestPlanRecord::kMaxManualStroke;
    const Manual manuals[] = {{false, 0.0},    {true, 5.0},    {false, 5.0},    {false, std::nan("")},
                              {true, std::nan("")}, {true, HUGE_VAL}, {true, -3.0}, {true, 0.0},
                              {true, 1e-300},  {true, most / 10.0}, {true, std::nextafter(most, 1e300)},
                              {true, 1e300}};
    std::vector<VelocitySweepShot> shots;
    const std::vector<double> numbers = SweptPlanNumbers();
    int row = 0;
    for (std::uint16_t method = 0; method < 4; ++method) {
        for (const double constant : numbers) {
            for (const double constant2 : method == 3 ? numbers : std::vector<double>{0.0}) {
                for (const Manual& manual : manuals) {
                    const Rate& rate = rates[row % 3];
                    VelocitySweepShot shot{"V" + std::to_string(row), units[(row / 3) % 3], method, constant,
                                           constant2, manual.on, manual.value, rate.samples, rate.flags,
                                           1 + (row / 9) % 3, (row / 2) % 2 == 0, row % 5 < 3 ? 1 : -1};
                    shots.push_back(shot);
                    ++row;
                }
            }
        }
    }
    return shots;
}

// The values of a read-out velocity or distance cell: "v", "(v1, v2, v3)",
// with "Δ " before a moved distance; a blank item is none.
inline std::vector<std::optional<double>> ReadoutValues(std::string text) {
    if (!text.empty() && text.front() == '(') text = text.substr(1, text.size() - 2);
    std::vector<std::optional<double>> values;
    if (text.empty()) return values;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(", ", start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t number = item.find_first_of("-0123456789");
        values.push_back(number == std::string::npos ? std::nullopt
                                                     : std::optional<double>(std::strtod(item.c_str() + number, nullptr)));
        if (comma == std::string::npos) return values;
        start = comma + 2;
    }
}

// What is wrong with a read-out velocity cell of the shot's row: its values,
// travel by travel (those of `listed`, or as many as it lists when that is
// empty), must read expected(k) shown in units `ratio` times the shot's own,
// 0.00 where no form prints that, and be blank for a travel the shot lacks;
// empty when the cell is right. A cell without any value of a page is blank.
inline std::string VelocityCellFault(const std::string& text, const VelocitySweepShot& shot, double ratio,
                                     std::vector<int> listed, const std::function<double(int)>& expected) {
    std::vector<std::optional<double>> cell = ReadoutValues(text);
    if (listed.empty()) {
        if (cell.empty()) return "no value: " + text;
        for (int k = 0; k < static_cast<int>(cell.size()); ++k) listed.push_back(k);
    }
    if (cell.empty()) cell.resize(listed.size());
    if (cell.size() != listed.size()) return "not " + std::to_string(listed.size()) + " values: " + text;
    std::string fault;
    for (std::size_t j = 0; j < listed.size(); ++j) {
        const int k = listed[j];
        const std::string travel = " T" + std::to_string(k + 1);
        if (k >= shot.travels) {
            if (cell[j]) fault += travel + " of no travel channel";
            continue;
        }
        const double value = expected(k) * ratio;
        const double shown = VelocitySweepShot::Shown(value);
        if (!cell[j]) fault += travel + " blank";
        else if (!(std::fabs(*cell[j] - shown) <= 0.0051 * (1.0 + ratio) + 1e-9 * std::fabs(shown)))
            fault += travel + " by hand " + std::to_string(value) + " shown as " + std::to_string(shown);
    }
    return fault.empty() ? fault : fault + ": " + text;
}

// Whether every number of a text is one a form prints: no "nan" or "inf"
// and at most 14 digits before a decimal point.
inline bool AllNumbersPrintable(const std::string& text) {
    std::string lower;
    for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos) return false;
    int digits = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits > 14) return false;
        } else {
            digits = c == '.' ? -1000 : 0;  // decimals may run on
        }
    }
    return true;
}

}  // namespace testsupport
