#pragma once
// What the analysis targets of both programs check in the values their
// reports are written from, and the plan numbers the programs' dialogs can
// store: every time, distance and velocity a finite number; every time
// "not found" (0) or within the shot; each report text of a time "not found"
// or that time within the precision it is printed with, in few characters.

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "ostaline/records/reports/ostaReportValues.h"

namespace fuzz {

inline void CheckFinite(double value, const char* what) {
    if (!std::isfinite(value)) Fail(what);
}

inline void CheckTime(double time, double length) {
    CheckFinite(time, "a time that is not a finite number");
    if (time < 0.0 || time > length) Fail("a time outside the shot");
}

// A report's text of a time: "not found", or the time (an override mark
// first) in at most a few characters.
inline void CheckTimeText(const std::string& text, double time) {
    if (text == kTimeNotFoundText) return;
    if (text.size() > 16) Fail("a time's report text runs long");
    const std::string_view number = std::string_view(text).substr(text.rfind('*') == 0 ? 1 : 0);
    char* end = nullptr;
    const std::string copy(number);
    const double read = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || !std::isfinite(read) || std::fabs(read - time) > 0.0005 + 1e-9 * std::fabs(time))
        Fail("a time's report text reads otherwise");
}

inline void CheckReportValues(const ReportValues& values, double length) {
    for (const ReportContact& contact : values.contacts) {
        for (int slot = 0; slot < 6; ++slot) {
            CheckTime(contact.measured[slot], length);
            const bool overridden = std::memcmp(&contact.times[slot], &contact.measured[slot], sizeof(double)) != 0;
            if (overridden) continue;  // the plan's value, as the user gave it
            CheckTimeText(ContactTimeText(values, contact, slot), contact.times[slot]);
            const std::string cycles = ContactCycleText(values, contact, slot);
            if (cycles.size() > 16) Fail("a cycle count's report text runs long");
        }
        for (int k = 0; k < 4; ++k) {
            const OnTimeRow row = OnTimeRowOf(values, contact, k);
            if (row.time.find("nan") != std::string::npos || row.time.find("inf") != std::string::npos)
                Fail("an on-time that is not a finite number");
        }
        CheckFinite(contact.wipe, "a wipe that is not a finite number");
    }
    for (const ReportTravel& travel : values.travels) {
        for (double value : {travel.stroke, travel.velocity, travel.overtravel, travel.bounceBack, travel.travelRange})
            CheckFinite(value, "a travel value that is not a finite number");
    }
    for (double value : {values.v1Min, values.v1Max, values.initiatorCurrent, values.slowClose[0], values.slowClose[1],
                         values.slowClose[2], values.slowClose[3]})
        CheckFinite(value, "a channel value that is not a finite number");
    CheckTime(values.probeTime, length);
}

// The plan's numbers that the analysis reads, made finite: the program's
// dialogs store no other (a plan file may hold any bytes; what the analysis
// makes of those is not checked here).
inline void MakePlanNumbersFinite(TestPlanRecord& plan) {
    auto finite = [&plan](std::size_t offset, int count) {
        char* bytes = reinterpret_cast<char*>(&plan);
        for (int i = 0; i < count; ++i) {
            double value;
            std::memcpy(&value, bytes + offset + i * sizeof value, sizeof value);
            if (!std::isfinite(value)) std::memset(bytes + offset + i * sizeof value, 0, sizeof value);
        }
    };
    finite(offsetof(TestPlanRecord, ctOpenLow), 12);
    for (std::size_t travel : {offsetof(TestPlanRecord, openTravel), offsetof(TestPlanRecord, closeTravel)}) {
        for (std::size_t point : {offsetof(TravelAnalysis, point1), offsetof(TravelAnalysis, point2)})
            finite(travel + point + offsetof(TravelPoint, valueA), 2);
        finite(travel + offsetof(TravelAnalysis, velocityLow), 8);
    }
    finite(offsetof(TestPlanRecord, manualStrokeValue), 1);
    finite(offsetof(TestPlanRecord, velocityConstant), 2);
    finite(offsetof(TestPlanRecord, encoderScale), 1);
    finite(offsetof(TestPlanRecord, wipeOverride), kPlanContacts);
    finite(offsetof(TestPlanRecord, ctLiveLow), 8);
    for (std::size_t overrides : {offsetof(TestPlanRecord, firstOverrides), offsetof(TestPlanRecord, secondOverrides),
                                  offsetof(TestPlanRecord, thirdOverrides)})
        finite(overrides + offsetof(ContactOverride, ctOverride), 2 * kPlanContacts);
}

}  // namespace fuzz
