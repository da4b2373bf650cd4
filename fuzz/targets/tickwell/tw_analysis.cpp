// Tickwell's analysis of a shot file with the plan it holds, as a document
// loads it, and the values its reports are written from. Checks: every time,
// distance and velocity found is a finite number; every time measured is
// "not found" (0) or lies within the shot's length; each report text of a
// time reads "not found" or as that time within the precision it is printed
// with, in few characters. The text results are written too.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/report/ResultsReport.h"

namespace {

// The time of the longest channel of the shot in hand, in milliseconds.
double ShotLengthMs() {
    const ShotHeaderState shot = g_shotState;
    std::int32_t longest = 0;
    for (int row = 0; row < shot.channelCount; ++row) {
        g_shotState = shot;
        if (ReadShotChannel(row, g_samples)) longest = std::max(longest, g_shotState.sampleCount);
    }
    g_shotState = shot;
    return IndexToTime(longest);
}

void CheckFinite(double value, const char* what) {
    if (!std::isfinite(value)) fuzz::Fail(what);
}

void CheckTime(double time, double length) {
    CheckFinite(time, "a time that is not a finite number");
    if (time < 0.0 || time > length) fuzz::Fail("a time outside the shot");
}

// A report's text of a time: "not found", or the time (an override mark
// first) in at most a few characters.
void CheckTimeText(const std::string& text, double time) {
    if (text == kTimeNotFoundText) return;
    if (text.size() > 16) fuzz::Fail("a time's report text runs long");
    const std::string_view number = std::string_view(text).substr(text.rfind('*') == 0 ? 1 : 0);
    char* end = nullptr;
    const std::string copy(number);
    const double read = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || !std::isfinite(read) || std::fabs(read - time) > 0.0005 + 1e-9 * std::fabs(time))
        fuzz::Fail("a time's report text reads otherwise");
}

void CheckReportValues(const ReportValues& values, double length) {
    for (const ReportContact& contact : values.contacts) {
        for (int slot = 0; slot < 6; ++slot) {
            CheckTime(contact.measured[slot], length);
            const bool overridden = std::memcmp(&contact.times[slot], &contact.measured[slot], sizeof(double)) != 0;
            if (overridden) continue;  // the plan's value, as the user gave it
            CheckTimeText(ContactTimeText(values, contact, slot), contact.times[slot]);
            const std::string cycles = ContactCycleText(values, contact, slot);
            if (cycles.size() > 16) fuzz::Fail("a cycle count's report text runs long");
        }
        for (int k = 0; k < 4; ++k) {
            const OnTimeRow row = OnTimeRowOf(values, contact, k);
            if (row.time.find("nan") != std::string::npos || row.time.find("inf") != std::string::npos)
                fuzz::Fail("an on-time that is not a finite number");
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

// The measured times and wipes of each contact number, before the plan's
// overrides, lie within the shot.
void CheckMeasured(const tickwell::AnalysisResults& results, double length) {
    for (const auto& row : results.rawTimes)
        for (double time : row) CheckTime(time, length);
    for (double wipe : results.rawWipe) CheckFinite(wipe, "a wipe that is not a finite number");
    CheckTime(results.coilStartTime, length);
}

// The plan's numbers that the analysis reads, made finite: the program's
// dialogs store no other (a plan file may hold any bytes; what the analysis
// makes of those is not checked here).
void MakePlanNumbersFinite(TestPlanRecord& plan) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    const std::string path = fuzz::WriteScratch("SHOT.DAT", data, size);
    static CTimerTest& test = *new CTimerTest;
    test.results = tickwell::AnalysisResults{};
    if (!LoadShotHeader(path)) return 0;
    MakePlanNumbersFinite(g_testPlan);
    if (!test.Analyze()) return 0;
    const double length = ShotLengthMs() + 1e-9;
    CheckMeasured(test.results, length);
    ReportValues values;
    test.FillReportValues(values);
    CheckReportValues(values, length);

    tickwell::ResultsReport report;
    report.Attach(nullptr, &test.results);
    // The text results of the values checked above, with the sanitizers watching.
    report.ShotTextReport();
    return 0;
}
