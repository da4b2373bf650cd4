#include "tickwell/records/testobject/CTimerTest.h"

#include <algorithm>
#include <cstring>

#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twShotFile.h"

namespace {

using tickwell::AnalysisResults;
using tickwell::ContactResult;
using tickwell::TravelResult;

// The report's time slot (0 open, 2 close, 4 second open; the resistor one
// after each) of each operation of a test type, in the order the analysis
// keeps its unchanged times (rawTimes rows 2k and 2k + 1 for operation k).
int OperationSlots(std::uint32_t shotType, int (&slots)[3]) {
    switch (shotType) {
    case kShotOpen: slots[0] = 0; return 1;
    case kShotClose: slots[0] = 2; return 1;
    case kShotOpenClose: slots[0] = 0; slots[1] = 2; return 2;
    case kShotCloseOpen: slots[0] = 2; slots[1] = 0; return 2;
    case kShotOpenCloseOpen: slots[0] = 0; slots[1] = 2; slots[2] = 4; return 3;
    default: return 0;
    }
}

ReportContact ToReportContact(const AnalysisResults& results, const ContactResult& c) {
    ReportContact contact;
    contact.channel = static_cast<int>(c.code);
    const double times[6] = {c.openMain, c.openResistor, c.closeMain, c.closeResistor, c.reopenMain, c.reopenResistor};
    std::copy_n(times, 6, contact.times);
    std::copy_n(times, 6, contact.measured);
    // The times as measured, before the plan's overrides (Tickwell's form
    // marks no overridden time, but the values stay true to their names).
    const int n = static_cast<int>(c.code) - 1;
    int slots[3] = {};
    const int operations = n >= 0 && n < kPlanContacts ? OperationSlots(results.shotType, slots) : 0;
    for (int k = 0; k < operations; ++k) {
        contact.measured[slots[k]] = results.rawTimes[2 * k][n];
        contact.measured[slots[k] + 1] = results.rawTimes[2 * k + 1][n];
    }
    // Tickwell measures no contact bounce: the bounce values stay 0.
    contact.wipe = c.wipe;
    contact.openPass = static_cast<int>(c.openMainPass);
    contact.closePass = static_cast<int>(c.closeMainPass);
    contact.openResPass = static_cast<int>(c.openResistorPass);
    contact.closeResPass = static_cast<int>(c.closeResistorPass);
    return contact;
}

ReportTravel ToReportTravel(const TravelResult& t) {
    return ReportTravel{t.stroke,
                        t.velocity,
                        t.overtravel,
                        t.bounceBack,
                        t.totalTravel,
                        static_cast<int>(t.strokePass),
                        static_cast<int>(t.velocityPass),
                        static_cast<int>(t.overtravelPass),
                        static_cast<int>(t.bounceBackPass)};
}

}  // namespace

int CTimerTest::Load(const std::string& testPath) {
    hcTest::Load(testPath);
    // The reader also names the file in g_shotState, through which the
    // analysis reads the channels.
    if (!LoadShotHeader(testPath)) return 0;
    return Analyze();
}

int CTimerTest::Analyze() { return tickwell::AnalyzeShot(results) ? 1 : 0; }

void CTimerTest::FillReportValues(ReportValues& values) {
    FillProgramValues(values, ReportForm::Tickwell, g_cycleMs);

    values.shotDate = FieldText(results.date);
    values.shotTime = FieldText(results.time);
    constexpr std::size_t kPlanTextWidth = sizeof results.planTexts / kReportPlanTexts;
    for (int i = 0; i < kReportPlanTexts; ++i) {
        const char* text = results.planTexts + i * kPlanTextWidth;
        values.planTexts[i].assign(text, strnlen(text, kPlanTextWidth));
    }
    values.shotType = static_cast<int>(results.shotType);
    values.isDual = static_cast<int>(results.multiOperation);
    values.hasResistor = static_cast<int>(results.resistorFlag);
    values.startsClosed = static_cast<int>(results.startsClosed);
    values.distanceUnit = g_distanceUnit ? g_distanceUnit : "";
    values.velocityUnit = g_velocityUnit ? g_velocityUnit : "";
    values.displayFactor = g_displayFactor;

    // Tickwell's plan is the record's first kTickwellPlanSize bytes: the
    // fields after them (pass/fail switch, device series ...) stay zero.
    std::memcpy(&values.plan, &g_testPlan, kTickwellPlanSize);
    FillPointTexts(values, results.travelRecords[results.startsClosed ? 0 : 1]);

    const std::uint32_t contactCount = std::min<std::uint32_t>(results.contactCount, tickwell::kMaxContactResults);
    for (std::uint32_t i = 0; i < contactCount; ++i)
        values.contacts.push_back(ToReportContact(results, results.contacts[i]));
    for (int slot = 0; slot < 4; ++slot) values.spreadPass[slot] = static_cast<int>(results.spreads[slot].spreadPass);
    const std::uint32_t travelCount = std::min<std::uint32_t>(results.travelCount, tickwell::kMaxTravelResults);
    for (std::uint32_t i = 0; i < travelCount; ++i) values.travels.push_back(ToReportTravel(results.travel[i]));

    values.v1Min = results.v1Min;
    values.v1Max = results.v1Max;
    values.initiatorCurrent = results.i1Peak;
    values.probeTime = results.coilStartTime;
    std::copy_n(results.slowCloseDistances, 4, values.slowClose);
    std::copy_n(results.scrWords, 2, values.scrWords);
}
