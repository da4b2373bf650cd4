#pragma once
// Tickwell's analysis of a shot file with the plan it holds, as a document
// loads it, and the values its reports are written from; the text results
// are written too, with the sanitizers watching. Shared by the target whose
// plans hold only the finite numbers the dialogs store and the target whose
// plans hold any bytes a file may.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/analysis_checks.h"
#include "fuzz/fuzz_support.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/report/ResultsReport.h"

namespace fuzz {

// The time of the last sample of the longest channel of the shot in hand, in
// milliseconds: no search finds a time past it.
inline double TickwellShotLengthMs() {
    const ShotHeaderState shot = g_shotState;
    std::int32_t longest = 0;
    for (int row = 0; row < shot.channelCount; ++row) {
        g_shotState = shot;
        if (ReadShotChannel(row, g_samples)) longest = std::max(longest, g_shotState.sampleCount);
    }
    g_shotState = shot;
    return longest > 0 ? IndexToTime(longest - 1) : 0.0;
}

// The measured times and wipes of each contact number, before the plan's
// overrides, lie within the shot.
inline void CheckTickwellMeasured(const tickwell::AnalysisResults& results, double length) {
    for (const auto& row : results.rawTimes)
        for (double time : row) CheckTime(time, length);
    for (double wipe : results.rawWipe) CheckFinite(wipe, "a wipe that is not a finite number");
    CheckTime(results.coilStartTime, length);
}

enum class PlanNumbers {
    Finite,  // what the dialogs store: checked through to the report values
    AsRead,  // any bytes: what is found in the shot is checked
};

inline void AnalyseTickwellShot(const std::uint8_t* data, std::size_t size, PlanNumbers numbers) {
    QuietUi();
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    const std::string path = WriteScratch("SHOT.DAT", data, size);
    static CTimerTest& test = *new CTimerTest;
    test.results = tickwell::AnalysisResults{};
    if (!LoadShotHeader(path)) return;
    if (numbers == PlanNumbers::Finite) MakePlanNumbersFinite(g_testPlan);
    if (!test.Analyze()) return;
    const double length = TickwellShotLengthMs() + 1e-9;
    CheckTickwellMeasured(test.results, length);
    ReportValues values;
    test.FillReportValues(values);
    if (numbers == PlanNumbers::Finite) CheckReportValues(values, length);

    tickwell::ResultsReport report;
    report.Attach(nullptr, &test.results);
    report.ShotTextReport();
}

}  // namespace fuzz
