#include "ostaline/records/analysis/ostaTravelCore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ostaline/records/analysis/ostaLimits.h"
#include "ostaline/records/reports/ostaReportValues.h"

namespace travel {
namespace {

enum PointKind : std::uint16_t {
    kContactPoint = 0,  // point 1: CT; point 2: CT + a distance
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

// No point (an instrument plan's unknown reference code): nothing is searched
// for it or shown. Other kinds above 6, as stored files may hold them, are
// located as kind 1 and shown as kind 4.
bool IsNoPoint(std::uint16_t kind) { return kind == kNoTravelPoint; }

bool NoLimits(double low, double high) { return low == 0.0 && high == 0.0; }

// A plan's analysis point as the search and its text take it: no point
// (kNoTravelPoint) when a value its kind reads is no plan number as a form
// shows it (a distance in the shown unit; a plan file may hold any number),
// as every plan number that is none.
TravelPoint PlanPoint(const TravelPoint& planPoint, bool firstPoint, double displayFactor) {
    TravelPoint point = planPoint;
    const double a = point.valueA;  // copies: the record is packed
    const double b = point.valueB;
    const auto number = [](double value) { return TestPlanRecord::IsPlanNumber(value); };
    const auto distance = [&](double value) { return number(value) && number(value * displayFactor); };
    bool holds = true;
    switch (point.kind) {
    case kContactPoint: holds = firstPoint || distance(b); break;
    case kPercentOfStroke: holds = number(a); break;
    case kDistanceFromClose: holds = distance(b); break;
    case kContactPlusTime:
    case kContactMinusTime: holds = number(b); break;
    case kDistancePlusTime:
    case kDistanceMinusTime: holds = distance(b) && number(a); break;
    default: holds = IsNoPoint(point.kind) || (number(a) && number(b)); break;  // any other kind reads both
    }
    if (!holds) point.kind = kNoTravelPoint;
    return point;
}

// The velocity of every mode but the one of two constants is taken between
// the analysis points: with either point none it is not measured.
bool VelocityLacksAPoint(const TravelSetting& setting, const TravelAnalysis& limits) {
    return setting.velocityMode != 3 && (IsNoPoint(PlanPoint(limits.point1, true, setting.displayFactor).kind) ||
                                         IsNoPoint(PlanPoint(limits.point2, false, setting.displayFactor).kind));
}

// A distance in counts as the 16-bit search takes it: whole counts.
std::uint16_t DistanceCounts(const TravelSetting& setting, double counts) {
    if (!std::isfinite(counts)) return setting.overflow == CountsOverflow::Clamp && counts > 0 ? 65535 : 0;
    const double whole = std::trunc(counts);
    if (setting.overflow == CountsOverflow::Clamp) return static_cast<std::uint16_t>(std::clamp(whole, 0.0, 65535.0));
    double wrapped = std::fmod(whole, 65536.0);
    if (wrapped < 0.0) wrapped += 65536.0;
    return static_cast<std::uint16_t>(wrapped);
}

// The last sample of a channel of n samples that holds a recorded position:
// n - 1, or cap - 2 when the channel fills the setting's cap (its last slot
// only repeats the one before it).
int LastRecordedSample(const TravelSetting& setting, int n) {
    if (setting.sampleCap >= 2 && n >= setting.sampleCap) return setting.sampleCap - 2;
    return n - 1;
}

// The time from which the program reads the channel's last recorded sample
// (timeToIndex reads sample i from i + 1 periods on): a point offset by a
// time is held within 0 .. this, where it reads that sample.
double LatestPointTime(const TravelSetting& setting, int n) {
    return std::max(LastRecordedSample(setting, n) + 1, 0) * setting.samplePeriod;
}

}  // namespace

double Measured(double value) { return TestPlanRecord::IsPlanNumber(value) ? value : 0.0; }

double MeasuredStroke(const std::uint8_t* samples, int n, double countsPerUnit) {
    return n > 0 ? std::abs(TravelSample(samples, n - 1) - TravelSample(samples, 0)) / countsPerUnit : 0.0;
}

double TravelRange(const std::uint8_t* samples, int n, double countsPerUnit) {
    int lowest = 0, highest = 0, lowestIndex = 0, highestIndex = 0;
    FindTravelExtremes(samples, n, lowest, highest, lowestIndex, highestIndex);
    return (highest - lowest) / countsPerUnit;
}

void SlowCloseDistances(const std::uint8_t* samples, int n, double countsPerUnit, double displayFactor,
                        double out[4]) {
    const auto shown = [&](int i) {
        return TravelSample(samples, std::min(i, n - 1)) / countsPerUnit * displayFactor;
    };
    out[0] = n > 0 ? shown(3) : 0.0;
    for (int i = 0; i < 3; ++i) out[i + 1] = n > 0 ? shown(i) : 0.0;
}

void FindTravelExtremes(const std::uint8_t* samples, int n, int& lowest, int& highest, int& lowestIndex,
                        int& highestIndex) {
    lowest = highest = lowestIndex = highestIndex = 0;
    if (n <= 0) return;
    const int first = TravelSample(samples, 0);
    for (int i = 0; i < n; ++i) {
        const int deviation = TravelSample(samples, i) - first;
        if (deviation > highest) {
            highest = deviation;
            highestIndex = i;
        }
        if (deviation < lowest) {
            lowest = deviation;
            lowestIndex = i;
        }
    }
}

void MeasureTravel(const TravelSetting& setting, const TravelAnalysis& limits, const std::uint8_t* samples, int n,
                   TravelMeasures& out) {
    out = TravelMeasures{};
    if (n <= 0) return;
    const double perUnit = setting.countsPerUnit;
    const int first = TravelSample(samples, 0);
    const int last = TravelSample(samples, n - 1);
    int lowest = 0, highest = 0, lowestIndex = 0, highestIndex = 0;
    FindTravelExtremes(samples, n, lowest, highest, lowestIndex, highestIndex);

    // The peak is the sample farthest from the first, whichever way the
    // transducer counts as the mechanism moves (the first such sample): a
    // trace that falls overshoots below its final position as a rising one
    // does above it.
    const bool falls = -lowest > highest || (-lowest == highest && lowestIndex < highestIndex);
    const int peakIndex = falls ? lowestIndex : highestIndex;
    const int peakDistance = falls ? -lowest : highest;

    out.stroke = std::abs(last - first) / perUnit;
    out.strokePass = PassesLimits(out.stroke, limits.strokeLow, limits.strokeHigh);
    out.shownStrokePass =
        setting.manualStroke ? PassesLimits(*setting.manualStroke, limits.strokeLow, limits.strokeHigh) : out.strokePass;
    out.overtravel = Measured(std::abs(TravelSample(samples, peakIndex) - last) / perUnit * setting.strokeScale);
    out.overtravelPass = PassesLimits(out.overtravel, limits.overtravelLow, limits.overtravelHigh);

    // Bounce-back: walking back from the last sample to the peak, the sample
    // that comes nearest the start position. A trace that ends at its peak
    // takes the farthest excursion the other way.
    int dip = -1;
    for (int i = n - 1; i >= 0; --i) {
        const int distance = std::abs(TravelSample(samples, i) - first);
        if (distance == peakDistance) break;
        if (dip < 0 || distance < std::abs(TravelSample(samples, dip) - first)) dip = i;
    }
    if (dip < 0) dip = falls ? highestIndex : lowestIndex;
    if (dip != 0) {
        out.bounceBack = Measured(std::abs(TravelSample(samples, dip) - last) / perUnit * setting.strokeScale);
        out.bounceBackPass = PassesLimits(out.bounceBack, limits.bounceBackLow, limits.bounceBackHigh);
    } else {
        // No return after the peak: the bounce-back stays 0 and is not
        // failed on it, but a check against a limit that is none fails.
        out.bounceBackPass = TestPlanRecord::IsPlanNumber(limits.bounceBackLow) &&
                             TestPlanRecord::IsPlanNumber(limits.bounceBackHigh);
    }

    TravelVelocity(setting, out.stroke, limits, samples, n, out.velocity);
    out.velocity = Measured(out.velocity * setting.strokeScale);
    out.velocityPass = PassesLimits(out.velocity, limits.velocityLow, limits.velocityHigh);
    // A velocity not measured for want of a point fails the limits that ask for one.
    if (VelocityLacksAPoint(setting, limits)) out.velocityPass = NoLimits(limits.velocityLow, limits.velocityHigh);

    // A channel that did not move: a check without limits (no transducer
    // expected) is not failed on it; a check with limits fails, since nothing
    // it measures was measured.
    if (out.stroke == 0.0) {
        out.strokePass = NoLimits(limits.strokeLow, limits.strokeHigh);
        out.shownStrokePass = out.strokePass;
        out.velocityPass = NoLimits(limits.velocityLow, limits.velocityHigh);
        out.overtravelPass = NoLimits(limits.overtravelLow, limits.overtravelHigh);
        out.bounceBackPass = NoLimits(limits.bounceBackLow, limits.bounceBackHigh);
    }
}

bool TravelVelocity(const TravelSetting& setting, double stroke, const TravelAnalysis& limits,
                    const std::uint8_t* samples, int n, double& velocity) {
    velocity = 0.0;
    if (VelocityLacksAPoint(setting, limits)) return false;
    double ctTime = 0.0;
    if (NeedsContactTime(limits.point1.kind) || NeedsContactTime(limits.point2.kind)) {
        if (!setting.contactTime || !setting.contactTime(ctTime)) return false;
    }
    double t1 = 0.0, d1 = 0.0, t2 = 0.0, d2 = 0.0;
    FindTravelPoint(setting, true, stroke, limits.point1, samples, n, ctTime, t1, d1);
    FindTravelPoint(setting, false, stroke, limits.point2, samples, n, ctTime, t2, d2);

    const double dt = std::fabs(t2 - t1);
    const double distance = std::fabs(d2 - d1);
    const double constant = setting.velocityConstant;
    switch (setting.velocityMode) {
    case 1: velocity = dt == 0.0 ? 0.0 : constant / dt; break;  // constant / time between the points
    case 2: velocity = stroke == 0.0 ? 0.0 : distance / stroke * constant; break;
    case 3: velocity = setting.velocityConstant2 == 0.0 ? 0.0 : constant / setting.velocityConstant2; break;
    default: velocity = dt == 0.0 ? 0.0 : distance / setting.velocityScale / (dt / 1000.0); break;
    }
    velocity = Measured(velocity);
    return true;
}

void FindTravelPoint(const TravelSetting& setting, bool firstPoint, double stroke, const TravelPoint& planPoint,
                     const std::uint8_t* samples, int n, double ctTime, double& time, double& distance) {
    const TravelPoint point = PlanPoint(planPoint, firstPoint, setting.displayFactor);
    time = 0.0;
    distance = 0.0;
    if (n <= 0 || IsNoPoint(point.kind)) return;
    const int closed = TravelSample(samples, setting.startsClosed ? 0 : n - 1);
    const int open = TravelSample(samples, setting.startsClosed ? n - 1 : 0);
    // A time before the first sample reads the first; from the last recorded
    // sample's time on, that sample (never the copy a full channel ends with:
    // the distance and the time of a point held at the end are one sample's).
    const int last = LastRecordedSample(setting, n);
    const double latestTime = LatestPointTime(setting, n);
    const auto indexAt = [&](double ms) {
        return ms >= latestTime ? last : std::clamp(setting.timeToIndex(ms), 0, last);
    };
    const auto distanceAt = [&](double ms) {
        return std::abs(TravelSample(samples, indexAt(ms)) - closed) / setting.countsPerUnit;
    };
    const auto clampTime = [&](double ms) { return std::clamp(ms, 0.0, latestTime); };
    const auto search = [&](int start, double wanted, int openLine, int closeLine, double& found) {
        if (wanted < 0.0) return false;  // no travel lies at a negative distance
        int index = 0;
        return FindTravelDistance(setting, start, samples, n, DistanceCounts(setting, wanted * setting.countsPerUnit),
                                  static_cast<std::uint16_t>(openLine), static_cast<std::uint16_t>(closeLine), index,
                                  found);
    };
    // Distances of the plan are manual-stroke distances: searched unscaled.
    const double offset = point.valueB / setting.strokeScale;

    const std::uint16_t kind = point.kind;
    if (kind == kDistancePlusTime || kind == kDistanceMinusTime) {
        double at = 0.0;
        if (!search(0, offset, open, closed, at)) return;
        time = clampTime(kind == kDistancePlusTime ? at + point.valueA : at - point.valueA);
        distance = distanceAt(time);
    } else if (kind == kContactPoint) {
        const double atContact = distanceAt(ctTime);
        if (firstPoint) {
            time = ctTime;
            distance = atContact;
            return;
        }
        // CT + a distance: the point lies the distance beyond the contact's
        // position, measured either way from it.
        const int i = indexAt(ctTime);
        double at = 0.0;
        if (!search(i + 1, offset, kNoOpenLine, TravelSample(samples, i), at)) return;
        time = at;
        distance = offset + atContact;
    } else if (kind == kContactPlusTime || kind == kContactMinusTime) {
        time = clampTime(kind == kContactPlusTime ? ctTime + point.valueB : ctTime - point.valueB);
        distance = distanceAt(time);
    } else {  // distance from close, percent of stroke, and any other kind
        const double wanted = kind == kDistanceFromClose ? offset : point.valueA / 100.0 * stroke;
        double at = 0.0;
        if (!search(0, wanted, open, closed, at)) return;
        time = at;
        distance = wanted;
    }
}

bool FindTravelDistance(const TravelSetting& setting, int start, const std::uint8_t* samples, int n,
                        std::uint16_t distance, std::uint16_t openLine, std::uint16_t closeLine, int& index,
                        double& time) {
    index = 0;
    time = 0.0;
    const auto reached = [&](int i) {
        const int sample = TravelSample(samples, i);
        int moved = 0;
        if (openLine == kNoOpenLine) {
            moved = std::abs(sample - closeLine);
        } else {
            moved = closeLine > openLine ? closeLine - sample : sample - closeLine;
        }
        return moved >= distance;
    };
    const bool forward = setting.startsClosed;
    if (!forward && start == 0) start = n - 1;
    if (start < 0 || start >= n) return false;  // nothing lies there to search
    const int step = forward ? 1 : -1;
    for (int i = start; i >= 0 && i < n; i += step) {
        if (!reached(i)) continue;
        index = i;
        time = setting.indexToTime(i);
        return true;
    }
    return false;
}

void FormatTravelReference(const TravelPoint& planPoint, bool firstPoint, double displayFactor, const char* unitText,
                           std::string& text) {
    // A point whose value is no plan number is no point: its text is blank.
    const TravelPoint point = PlanPoint(planPoint, firstPoint, displayFactor);
    const double shown = point.valueB * displayFactor;
    if (IsNoPoint(point.kind)) {
        text.clear();
        return;
    }
    switch (point.kind) {
    case kContactPoint: text = firstPoint ? "CT" : ReportFormat("CT+%2.2lf %s", shown, unitText); break;
    case kPercentOfStroke: text = ReportFormat("%2.2lf Percent", point.valueA); break;
    case kDistanceFromClose: text = ReportFormat("%2.2lf %s", shown, unitText); break;
    case kContactPlusTime: text = ReportFormat("CT+%3.3lf ms", point.valueB); break;
    case kDistancePlusTime: text = ReportFormat("%2.2lf %s + %3.3lf ms", shown, unitText, point.valueA); break;
    case kDistanceMinusTime: text = ReportFormat("%2.2lf %s - %3.3lf ms", shown, unitText, point.valueA); break;
    default: text = ReportFormat("CT-%3.3lf ms", point.valueB); break;  // contact #1 - time
    }
}

}  // namespace travel
