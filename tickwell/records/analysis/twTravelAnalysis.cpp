// Tickwell's travel analysis over the global shot and plan: the shared travel
// core with Tickwell's time conversion, distances in counts kept modulo 65536,
// and CT from the analysed contacts (no contact channel: a message, no velocity).

#include <vector>

#include "ostaline/records/analysis/ostaTravelCore.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "tickwell/records/analysis/twAnalysisCommon.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/record/twShotHelpers.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"
#include "tickwell/records/files/twPlanStore.h"

namespace tickwell {

namespace {

// The factor of the channel's samples under the global plan.
double ChannelFactor(const std::uint8_t* samples, int n) {
    const double factor = OverrideFactor(g_testPlan, samples, n, g_countsPerUnit, g_displayFactor);
    DebugLog("Set override factor to %3.3lf\n", factor);
    return factor;
}

// The travel setting of the global shot and plan for one channel's samples;
// CT comes from results when given, and a shot without a contact channel says so.
travel::TravelSetting Setting(const AnalysisResults* results, const std::uint8_t* samples, int n) {
    travel::TravelSetting setting;
    setting.startsClosed = g_shotState.initiallyClosed != 0;
    setting.countsPerUnit = g_countsPerUnit;
    setting.displayFactor = g_displayFactor;
    setting.strokeScale = ChannelFactor(samples, n);
    if (g_testPlan.ManualStrokeOn(g_displayFactor)) setting.manualStroke = double{g_testPlan.manualStrokeValue};  // a copy: the plan is packed
    setting.velocityScale = g_velocityScale;
    setting.velocityMode = g_testPlan.VelocityModeApplied();
    setting.velocityConstant = g_testPlan.velocityConstant;
    setting.velocityConstant2 = g_testPlan.velocityConstant2;
    // Points offset by a time stay within the channel's recorded samples
    // (ReadShotChannel repeats sample cap - 2 in the cap's last slot).
    setting.samplePeriod = SamplePeriodMs();
    setting.sampleCap = SampleCapOfShot();
    setting.overflow = travel::CountsOverflow::Wrap;
    setting.timeToIndex = [](double ms) { return static_cast<int>(TimeToIndex(ms)); };
    setting.indexToTime = [](int index) { return IndexToTime(index); };
    if (results) {
        setting.contactTime = [results](double& ms) {
            const int contact = FirstContactChannel();
            if (contact == 0) {
                if (!g_velocityWarningShown) ErrorBox("Contact not found, Cannot calculate Velocity");
                g_velocityWarningShown = 1;
                return false;
            }
            ms = 0.0;
            int at = 0;
            if (FindContactResult(*results, contact, &at)) {
                const ContactResult& result = results->contacts[at];
                ms = g_shotState.initiallyClosed ? result.openMain : result.closeMain;
            }
            DebugLog("Travel CT time %3.3lf\n", ms);
            return true;
        };
    }
    return setting;
}

}  // namespace

double OverrideFactor(const TestPlanRecord& plan, const std::uint8_t* samples, int n, double countsPerUnit,
                      double displayFactor) {
    if (!plan.ManualStrokeOn(displayFactor) || n <= 0 || countsPerUnit == 0.0) return 1.0;
    return ManualStrokeScale(plan.manualStrokeValue, travel::MeasuredStroke(samples, n, countsPerUnit));
}

int AnalyzeTravelChannels(AnalysisResults& results) {
    for (TravelResult& entry : results.travel) {
        entry = TravelResult{};
        entry.strokePass = entry.shownStrokePass = entry.velocityPass = entry.overtravelPass = entry.bounceBackPass = 1;
    }
    results.travelCount = 0;
    const int count = DirectoryCount();
    for (int index = 0; index < count; ++index) {
        if (IsTravelCode(g_shotState.channels[index].code)) AnalyzeTravel(results, index);
    }
    return 1;
}

int TravelEntryOf(int index) {
    if (index < 0 || index >= DirectoryCount() || !IsTravelCode(g_shotState.channels[index].code)) return -1;
    int entry = 0;
    for (int before = 0; before < index; ++before) entry += IsTravelCode(g_shotState.channels[before].code) ? 1 : 0;
    return entry;
}

void AnalyzeTravel(AnalysisResults& results, int index) {
    // The reader has reported a channel it cannot read; there is nothing of
    // this channel to measure then.
    if (!ReadShotChannel(index, g_samples)) return;
    const int n = WordsInHand();
    if (n == 0) return;

    if (g_shotState.shotType == kShotSlowClose) {
        travel::SlowCloseDistances(g_samples, n, g_countsPerUnit, g_displayFactor, results.slowCloseDistances);
        results.slowCloseMeasured = 1;
        return;
    }
    if (results.travelCount >= static_cast<std::uint32_t>(kMaxTravelResults)) return;
    TravelResult& entry = results.travel[results.travelCount++];
    if (results.multiOperation) {
        entry.totalTravel = travel::TravelRange(g_samples, n, g_countsPerUnit);
        return;
    }
    travel::TravelMeasures measures;
    travel::MeasureTravel(Setting(&results, g_samples, n), g_shotState.initiallyClosed ? g_testPlan.openTravel : g_testPlan.closeTravel,
                          g_samples, n, measures);
    travel::StoreMeasures(measures, entry);
}

int CalcVelocity(const AnalysisResults& results, TravelResult& entry, const TravelAnalysis& record,
                 const std::uint8_t* samples, int n) {
    return travel::TravelVelocity(Setting(&results, samples, n), entry.stroke, record, samples, n, entry.velocity);
}

void FindStrokePercentPoint(bool isFirst, const TravelResult& entry, const TravelPoint& point, double& outTime,
                            double& outDistance, const std::uint8_t* samples, int n, double contactTime) {
    travel::FindTravelPoint(Setting(nullptr, samples, n), isFirst, entry.stroke, point, samples, n, contactTime, outTime,
                            outDistance);
}

int FindDistancePoint(int start, const std::uint8_t* samples, int n, std::uint16_t target, std::uint16_t openLine,
                      std::uint16_t closeLine, int& outIndex, double& outTime) {
    return travel::FindTravelDistance(Setting(nullptr, samples, n), start, samples, n, target, openLine, closeLine, outIndex,
                                      outTime);
}

void FormatTravelReference(const TravelPoint& point, bool isFirst, std::string& out) {
    travel::FormatTravelReference(point, isFirst, g_displayFactor, g_distanceUnit, out);
}

}  // namespace tickwell
