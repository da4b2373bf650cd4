// Travel analysis: stroke, overtravel, bounce-back and the velocity between
// two analysis points of each travel channel (16-bit transducer counts), and
// the texts of the analysis points.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/analysis/ostaAnalysisCommon.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

constexpr std::uint16_t kNoReference = 65535;
constexpr double kLatestPointTime = 1000.0;  // ms; times of kinds 3-6 are held within 0 .. 1000

enum PointKind : std::uint16_t {
    kContactPoint = 0,
    kPercentOfStroke = 1,
    kDistanceFromClose = 2,
    kContactPlusTime = 3,
    kContactMinusTime = 4,
    kDistancePlusTime = 5,
    kDistanceMinusTime = 6,
};

bool NeedsContactTime(std::uint16_t kind) {
    return kind == kContactPoint || kind == kContactPlusTime || kind == kContactMinusTime;
}

double ClampPointTime(double ms) { return std::clamp(ms, 0.0, kLatestPointTime); }

// A distance in counts as the search takes it: whole counts, 0 .. 65535.
std::uint16_t DistanceCounts(double counts) {
    return static_cast<std::uint16_t>(std::clamp(std::trunc(counts), 0.0, 65535.0));
}

int Sample(const std::uint8_t* data, int index) { return GetSample16(data, static_cast<std::size_t>(index)); }

}  // namespace

void ostaGlobals::AnalyzeTravelChannels(ShotResults& results) {
    for (TravelResult& entry : results.travels) {
        entry = TravelResult{};
        entry.strokePass = entry.velocityPass = entry.overtravelPass = entry.bounceBackPass = 1;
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
    const int first = Sample(s, 0);
    const int last = Sample(s, n - 1);

    if (shot.shotType == kTestSlowClose) {
        // The touch positions, then the final position; a channel shorter
        // than four samples repeats its last one.
        const auto shown = [&](int i) { return Sample(s, std::min(i, n - 1)) / countsPerUnit * displayFactor; };
        results.slowClose[1] = shown(0);
        results.slowClose[2] = shown(1);
        results.slowClose[3] = shown(2);
        results.slowClose[0] = shown(3);
        return;
    }
    if (results.travelCount >= kMaxTravelResults) return;
    TravelResult& entry = results.travels[results.travelCount];
    const TravelAnalysis travel = shot.initiallyClosed ? plan.openTravel : plan.closeTravel;

    int peak = 0;
    int highest = 0;
    int lowest = 0;
    int low = 0;
    for (int i = 0; i < n; ++i) {
        const int d = Sample(s, i) - first;
        if (d > highest) {
            highest = d;
            peak = i;
        }
        if (d < lowest) {
            lowest = d;
            low = i;
        }
    }

    if (results.isDual) {
        entry.travelRange = (highest - lowest) / countsPerUnit;
        ++results.travelCount;
        return;
    }

    entry.stroke = std::abs(last - first) / countsPerUnit;
    entry.strokePass = PassesLimits(entry.stroke, travel.strokeLow, travel.strokeHigh);
    entry.overtravel = std::abs(Sample(s, peak) - last) / countsPerUnit * strokeScale;
    entry.overtravelPass = PassesLimits(entry.overtravel, travel.overtravelLow, travel.overtravelHigh);

    // Bounce back: the deepest return between the peak and the end, walking
    // back from the end until a sample as far out as the peak.
    int dip = -1;
    for (int i = n - 1; i >= 0 && std::abs(Sample(s, i) - first) != highest; --i) {
        if (dip < 0 || std::abs(Sample(s, i) - first) < std::abs(Sample(s, dip) - first)) dip = i;
    }
    if (dip < 0) dip = low;
    if (dip != 0) {
        entry.bounceBack = std::abs(Sample(s, dip) - last) / countsPerUnit * strokeScale;
        entry.bounceBackPass = PassesLimits(entry.bounceBack, travel.bounceBackLow, travel.bounceBackHigh);
    }

    ComputeVelocity(results, entry, travel, s, n);
    entry.velocity *= strokeScale;
    entry.velocityPass = PassesLimits(entry.velocity, travel.velocityLow, travel.velocityHigh);

    // A breaker that did not move (or has no transducer) is not failed on travel.
    if (entry.stroke == 0.0) entry.strokePass = entry.velocityPass = entry.overtravelPass = entry.bounceBackPass = 1;
    ++results.travelCount;
}

void ostaGlobals::ComputeVelocity(const ShotResults& results, TravelResult& entry, const TravelAnalysis& travel,
                                  const std::uint8_t* data, int count) const {
    double ctTime = 0.0;
    if (NeedsContactTime(travel.point1.kind) || NeedsContactTime(travel.point2.kind)) {
        const int contact = FindReferenceContact();
        if (contact == 0) return;
        for (int i = 0; i < results.contactCount; ++i) {
            if (results.contacts[i].channel != contact) continue;
            ctTime = results.contacts[i].times[shot.initiallyClosed ? kOpenTime : kCloseTime];
            break;
        }
    }
    double t1 = 0.0, d1 = 0.0, t2 = 0.0, d2 = 0.0;
    FindTravelPoint(true, entry, travel.point1, data, count, ctTime, t1, d1);
    FindTravelPoint(false, entry, travel.point2, data, count, ctTime, t2, d2);

    const double dt = std::fabs(t2 - t1);
    const double distance = std::fabs(d2 - d1);
    entry.velocity = dt == 0.0 ? 0.0 : distance / velocityScale / (dt / 1000.0);
    const double constant = plan.velocityConstant;
    switch (plan.velocityMode) {
    case 1: entry.velocity = dt == 0.0 ? 0.0 : constant / dt; break;  // constant / time between the points
    case 2: entry.velocity = entry.stroke == 0.0 ? 0.0 : distance / entry.stroke * constant; break;
    case 3: entry.velocity = plan.velocityConstant2 == 0.0 ? 0.0 : constant / plan.velocityConstant2; break;
    default: break;  // 0: distance over time
    }
}

void ostaGlobals::FindTravelPoint(bool firstPoint, const TravelResult& entry, const TravelPoint& point,
                                  const std::uint8_t* data, int count, double ctTime, double& time,
                                  double& distance) const {
    time = 0.0;
    distance = 0.0;
    if (count <= 0) return;
    const int closed = Sample(data, shot.initiallyClosed ? 0 : count - 1);
    const int open = Sample(data, shot.initiallyClosed ? count - 1 : 0);
    // The travel at a time; a time past the channel's end reads its last sample.
    const auto distanceAt = [&](double ms) {
        return std::abs(Sample(data, std::min(TimeToIndex(ms), count - 1)) - closed) / countsPerUnit;
    };
    const auto search = [&](int start, double wanted, std::uint16_t refA, std::uint16_t refB, double& foundTime) {
        int index = 0;
        return FindTravelDistance(start, data, count, DistanceCounts(wanted * countsPerUnit), refA, refB, index,
                                  foundTime);
    };

    const std::uint16_t kind = point.kind;
    if (kind == kDistancePlusTime || kind == kDistanceMinusTime) {
        const double d = point.valueB / strokeScale;
        double at = 0.0;
        if (!search(0, d, static_cast<std::uint16_t>(open), static_cast<std::uint16_t>(closed), at)) return;
        time = ClampPointTime(kind == kDistancePlusTime ? at + point.valueA : at - point.valueA);
        distance = distanceAt(time);
    } else if (kind == kContactPoint) {
        const double atContact = distanceAt(ctTime);
        if (firstPoint) {
            time = ctTime;
            distance = atContact;
            return;
        }
        const int i = std::min(TimeToIndex(ctTime), count - 1);
        const double d = point.valueB / strokeScale;
        double at = 0.0;
        if (!search(i + 1, d, kNoReference, static_cast<std::uint16_t>(Sample(data, i)), at)) return;
        time = at;
        distance = d + atContact;
    } else if (kind == kContactPlusTime || kind == kContactMinusTime) {
        time = ClampPointTime(kind == kContactPlusTime ? ctTime + point.valueB : ctTime - point.valueB);
        distance = distanceAt(time);
    } else {
        const double d =
            kind == kDistanceFromClose ? point.valueB / strokeScale : point.valueA / 100.0 * entry.stroke;
        double at = 0.0;
        if (!search(0, d, static_cast<std::uint16_t>(open), static_cast<std::uint16_t>(closed), at)) return;
        time = at;
        distance = d;
    }
}

bool ostaGlobals::FindTravelDistance(int start, const std::uint8_t* data, int count, std::uint16_t distance,
                                     std::uint16_t refA, std::uint16_t refB, int& index, double& time) const {
    index = 0;
    time = 0.0;
    const auto reached = [&](int i) {
        const int sample = Sample(data, i);
        int moved = 0;
        if (refA == kNoReference) {
            moved = std::abs(sample - refB);
        } else {
            moved = refB > refA ? refB - sample : sample - refB;
        }
        return moved >= distance;
    };
    const auto hit = [&](int i) {
        index = i;
        time = IndexToTime(i);
        return true;
    };
    if (start < 0 || start >= count) return false;
    if (shot.initiallyClosed) {
        for (int i = start; i < count; ++i)
            if (reached(i)) return hit(i);
    } else {
        for (int i = start == 0 ? count - 1 : start; i >= 0; --i)
            if (reached(i)) return hit(i);
    }
    return false;
}

int ostaGlobals::FindReferenceContact() const {
    for (int page = 0; page < kGraphPages; ++page) {
        for (int slot = 0; slot < 12; ++slot) {
            const int code = plan.pageChannels[page][slot];
            if (IsContactCode(code) && FindChannel(code)) return code;
        }
    }
    const int rows = std::min<int>(shot.channelCount, kMaxShotChannels);
    for (int row = 0; row < rows; ++row) {
        const int code = shot.channels[row].code;
        if (IsContactCode(code)) return code;
    }
    return 0;
}

void ostaGlobals::FormatTravelReference(const TravelPoint& point, bool firstPoint, std::string& text) const {
    char buffer[128];
    const double shownDistance = point.valueB * displayFactor;
    switch (point.kind) {
    case kContactPoint:
        if (firstPoint) {
            text = "CT";
            return;
        }
        std::snprintf(buffer, sizeof buffer, "CT+%2.2lf %s", shownDistance, distanceUnitText);
        break;
    case kPercentOfStroke: std::snprintf(buffer, sizeof buffer, "%2.2lf Percent", point.valueA); break;
    case kDistanceFromClose: std::snprintf(buffer, sizeof buffer, "%2.2lf %s", shownDistance, distanceUnitText); break;
    case kContactPlusTime: std::snprintf(buffer, sizeof buffer, "CT+%3.3lf ms", point.valueB); break;
    case kDistancePlusTime:
        std::snprintf(buffer, sizeof buffer, "%2.2lf %s + %3.3lf ms", shownDistance, distanceUnitText, point.valueA);
        break;
    case kDistanceMinusTime:
        std::snprintf(buffer, sizeof buffer, "%2.2lf %s - %3.3lf ms", shownDistance, distanceUnitText, point.valueA);
        break;
    default: std::snprintf(buffer, sizeof buffer, "CT-%3.3lf ms", point.valueB); break;
    }
    text = buffer;
}
