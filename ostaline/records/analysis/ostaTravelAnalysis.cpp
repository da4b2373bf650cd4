// Ostaline's travel analysis over the record's shot and plan: the shared
// travel core with the record's time conversion, distances held at 16 bits,
// and CT from the analysed contacts (no reference contact: no velocity, in
// silence).

#include "ostaline/records/analysis/ostaAnalysisCommon.h"
#include "ostaline/records/analysis/ostaReferenceChannels.h"
#include "ostaline/records/analysis/ostaTravelCore.h"
#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

// The travel setting of the record's channels; CT comes from results when given.
travel::TravelSetting SettingOf(const ostaGlobals& record, const ShotResults* results) {
    travel::TravelSetting setting;
    setting.startsClosed = record.shot.initiallyClosed != 0;
    setting.countsPerUnit = record.countsPerUnit;
    setting.displayFactor = record.displayFactor;
    setting.strokeScale = record.strokeScale;
    if (record.plan.ManualStrokeOn(record.displayFactor))
        setting.manualStroke = double{record.plan.manualStrokeValue};  // a copy: the plan is packed
    setting.velocityScale = record.velocityScale;
    setting.velocityMode = record.plan.VelocityModeApplied();
    setting.velocityConstant = record.plan.velocityConstant;
    setting.velocityConstant2 = record.plan.velocityConstant2;
    // Points offset by a time stay within the channel's recorded samples
    // (LoadChannel repeats sample cap - 2 in the cap's last slot).
    setting.samplePeriod = record.SamplePeriod();
    setting.sampleCap = record.SampleCap();
    setting.overflow = travel::CountsOverflow::Clamp;
    setting.timeToIndex = [&record](double ms) { return record.TimeToIndex(ms); };
    setting.indexToTime = [&record](int index) { return record.IndexToTime(index); };
    if (results) {
        setting.contactTime = [&record, results](double& ms) {
            const int contact = FindReferenceContact(record.plan, record.shot);
            if (contact == 0) return false;
            ms = 0.0;
            for (int i = 0; i < results->contactCount; ++i) {
                if (results->contacts[i].channel != contact) continue;
                ms = results->contacts[i].times[record.shot.initiallyClosed ? kOpenTime : kCloseTime];
                break;
            }
            return true;
        };
    }
    return setting;
}

}  // namespace

void ostaGlobals::AnalyzeTravelChannels(ShotResults& results) {
    for (TravelResult& entry : results.travels) {
        entry = TravelResult{};
        entry.strokePass = entry.shownStrokePass = entry.velocityPass = entry.overtravelPass = entry.bounceBackPass = 1;
    }
    const int rows = std::min<int>(shot.channelCount, kMaxShotChannels);
    for (int row = 0; row < rows; ++row) {
        const int code = shot.channels[row].code;
        if (IsTravelCode(code)) AnalyzeTravel(results, row);
    }
}

void ostaGlobals::AnalyzeTravel(ShotResults& results, int index) {
    // A channel that cannot be read (LoadChannel has said so) or holds no
    // samples has nothing to measure; a seventh travel channel has no entry.
    if (!LoadChannel(index, samples.data())) return;
    const int n = WordSamplesInHand(*this);
    if (n == 0) return;
    ComputeStrokeScale();
    const std::uint8_t* s = samples.data();

    if (shot.shotType == kTestSlowClose) {
        travel::SlowCloseDistances(s, n, countsPerUnit, displayFactor, results.slowClose);
        results.slowCloseMeasured = 1;
        return;
    }
    if (results.travelCount >= kMaxTravelResults) return;
    TravelResult& entry = results.travels[results.travelCount++];
    if (results.isDual) {
        entry.travelRange = travel::TravelRange(s, n, countsPerUnit);
        return;
    }
    travel::TravelMeasures measures;
    travel::MeasureTravel(SettingOf(*this, &results), shot.initiallyClosed ? plan.openTravel : plan.closeTravel, s,
                          n, measures);
    travel::StoreMeasures(measures, entry);
}

void ostaGlobals::ComputeVelocity(const ShotResults& results, TravelResult& entry, const TravelAnalysis& travel,
                                  const std::uint8_t* data, int count) const {
    travel::TravelVelocity(SettingOf(*this, &results), entry.stroke, travel, data, count, entry.velocity);
}

void ostaGlobals::FindTravelPoint(bool firstPoint, const TravelResult& entry, const TravelPoint& point,
                                  const std::uint8_t* data, int count, double ctTime, double& time,
                                  double& distance) const {
    travel::FindTravelPoint(SettingOf(*this, nullptr), firstPoint, entry.stroke, point, data, count, ctTime,
                            time, distance);
}

void ostaGlobals::FormatTravelReference(const TravelPoint& point, bool firstPoint, std::string& text) const {
    travel::FormatTravelReference(point, firstPoint, displayFactor, distanceUnitText, text);
}
