/*
 * Loads a Tickwell shot into the global shot state and plan, analyses it into results, and copies
 * those results, the global plan, the units and the display settings into the shared report
 * values. Load reads the header and then runs Analyze, so results only reflect a shot after a Load
 * that got past the header. FillReportValues reads results as they stand and analyses nothing
 * itself. Analyze can be run again on the globals once the plan changes.
 */
#include "tickwell/records/testobject/CTimerTest.h"

#include <algorithm>
#include <cstring>

#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/testobject/twReportContacts.h"

namespace {

using tickwell::AnalysisResults;
using tickwell::TravelResult;

// The pass flags become ints because that is how the shared report form holds them. The measured
// values are passed through unchanged.
ReportTravel ToReportTravel(const TravelResult& t) {
    return ReportTravel{t.stroke,
                        t.velocity,
                        t.overtravel,
                        t.bounceBack,
                        t.totalTravel,
                        static_cast<int>(t.strokePass),
                        static_cast<int>(t.velocityPass),
                        static_cast<int>(t.overtravelPass),
                        static_cast<int>(t.bounceBackPass),
                        static_cast<int>(t.shownStrokePass)};
}

}  // namespace

int CTimerTest::Load(const std::string& testPath) {
    // The base Load runs first, so the test's file name and path are set even when the shot cannot
    // be read.
    hcTest::Load(testPath);
    // The reader also names the file in g_shotState, through which the
    // analysis reads the channels.
    if (!LoadShotHeader(testPath)) return 0;
    // Once the header has been read, Load's result is the analysis result: 0 means a channel could
    // not be read.
    return Analyze();
}

int CTimerTest::Analyze() { return tickwell::AnalyzeShot(results) ? 1 : 0; }

void CTimerTest::FillReportValues(ReportValues& values) {
    FillProgramValues(values, ReportForm::Tickwell, g_cycleMs);

    values.shotDate = FieldText(results.date);
    values.shotTime = FieldText(results.time);
    // planTexts is one flat char array split evenly into kReportPlanTexts fields. strnlen stops at
    // a field's width, because a field that fills its whole width has no terminating NUL.
    constexpr std::size_t kPlanTextWidth = sizeof results.planTexts / kReportPlanTexts;
    for (int i = 0; i < kReportPlanTexts; ++i) {
        const char* text = results.planTexts + i * kPlanTextWidth;
        values.planTexts[i].assign(text, strnlen(text, kPlanTextWidth));
    }
    // A unit the globals have not set becomes empty text rather than a null pointer.
    values.distanceUnit = g_distanceUnit ? g_distanceUnit : "";
    values.velocityUnit = g_velocityUnit ? g_velocityUnit : "";
    values.displayFactor = g_displayFactor;

    // This also sets the form, mains cycle, display factor, test type, flags, plan and contact
    // list, overwriting anything set above.
    tickwell::FillContactReportValues(results, g_testPlan, values);
    // The point texts come from travel record 0 for a shot that starts closed and from record 1
    // otherwise.
    FillPointTexts(values, results.travelRecords[results.startsClosed ? 0 : 1]);

    // travelCount is clamped to the travel array's size, so a bad count cannot read past it.
    const std::uint32_t travelCount = std::min<std::uint32_t>(results.travelCount, tickwell::kMaxTravelResults);
    for (std::uint32_t i = 0; i < travelCount; ++i) values.travels.push_back(ToReportTravel(results.travel[i]));

    values.v1Min = results.v1Min;
    values.v1Max = results.v1Max;
    values.initiatorCurrent = results.i1Peak;
    values.probeTime = results.coilStartTime;
}
