// Travel analysis: stroke, overtravel, bounce-back and the velocity between
// two analysis points of each travel channel, and the texts of the analysis
// points. Count differences are taken as the larger sample minus the smaller.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tickwell/records/analysis/twAnalysisCommon.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/record/twShotHelpers.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"
#include "tickwell/records/files/twPlanStore.h"

namespace tickwell {

double g_overrideFactor = 1.0;
PageTravelTraceSource g_pageTravelTraceSource = nullptr;

namespace {

constexpr double kLatestPointTime = 1000.0;  // ms; times offset from a point are held within 0 .. 1000

enum PointKind : std::uint16_t {
    kContactPoint = 0,  // point 1: "Contact Point #1"; point 2: "Contact #1 + Distance"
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

// A distance in counts as the search takes it: truncated toward zero and
// kept modulo 65536.
std::uint16_t DistanceCounts(double counts) {
    if (!std::isfinite(counts)) return 0;
    double whole = std::fmod(std::trunc(counts), 65536.0);
    if (whole < 0.0) whole += 65536.0;
    return static_cast<std::uint16_t>(whole);
}

// |a - b| / counts per unit: a count difference as a stored distance.
double CountsToDistance(int a, int b) { return std::abs(a - b) / g_countsPerUnit; }

// Measured stroke of a travel channel: its last sample against its first.
double MeasuredStroke(const std::uint8_t* samples, int n) {
    return n > 0 ? CountsToDistance(Sample16(samples, n - 1), Sample16(samples, 0)) : 0.0;
}

// The stroke measured on the first travel trace of the graph page on screen,
// read into a buffer of its own so that g_samples and its sample count stay
// those of the channel under analysis. False when there is no such trace or
// it cannot be read.
bool MeasurePageTravelTrace(double& measured) {
    if (!g_pageTravelTraceSource) return false;
    const int index = g_pageTravelTraceSource();
    if (index < 0 || index >= DirectoryCount()) return false;
    const std::int32_t countInHand = g_shotState.sampleCount;
    const std::uint32_t lastInHand = g_lastSampleCount;
    std::vector<std::uint8_t> buffer(kSampleBufferSize);
    const bool read = ReadShotChannel(index, buffer.data()) != 0;
    if (read) measured = MeasuredStroke(buffer.data(), WordsInHand());
    g_shotState.sampleCount = countInHand;
    g_lastSampleCount = lastInHand;
    return read;
}

}  // namespace

void SetOverrideFactor() {
    double factor = 1.0;
    if (static_cast<std::int16_t>(g_testPlan.manualStroke) != 0) {
        double measured = 0.0;
        if (!MeasurePageTravelTrace(measured)) measured = MeasuredStroke(g_samples, WordsInHand());
        // A stroke that measures 0, or a manual stroke of 0, scales nothing.
        const double manual = g_testPlan.manualStrokeValue;
        if (measured != 0.0 && manual != 0.0) factor = manual / measured;
    }
    g_overrideFactor = factor;
    DebugLog("Set override factor to %3.3lf\n", factor);
}

int AnalyzeTravelChannels(AnalysisResults& results) {
    for (TravelResult& entry : results.travel) {
        entry = TravelResult{};
        entry.strokePass = entry.velocityPass = entry.overtravelPass = entry.bounceBackPass = 1;
    }
    results.travelCount = 0;
    const int count = DirectoryCount();
    for (int index = 0; index < count; ++index) {
        if (IsTravelCode(g_shotState.channels[index].code)) AnalyzeTravel(results, index);
    }
    return 1;
}

void FindTravelExtremes(const std::uint8_t* samples, int n, int& outMin, int& outMax, int& outMinIndex,
                        int& outMaxIndex) {
    outMin = 65535;
    outMax = 0;
    outMinIndex = 0;
    outMaxIndex = 0;
    if (n <= 0) return;
    const int first = Sample16(samples, 0);
    for (int i = 0; i < n; ++i) {
        const int deviation = Sample16(samples, i) - first;
        if (deviation > outMax) {
            outMax = deviation;
            outMaxIndex = i;
        }
        if (deviation < outMin) {
            outMin = deviation;
            outMinIndex = i;
        }
    }
}

void AnalyzeTravel(AnalysisResults& results, int index) {
    // The reader has reported a channel it cannot read; there is nothing of
    // this channel to measure then.
    if (!ReadShotChannel(index, g_samples)) return;
    const int n = WordsInHand();
    if (n == 0) return;
    SetOverrideFactor();
    const std::uint8_t* s = g_samples;

    if (g_shotState.shotType == kShotSlowClose) {
        // The touch positions of contacts 1-3 and the closed position; a
        // channel shorter than four samples repeats its last one.
        const auto shown = [&](int i) { return Sample16(s, std::min(i, n - 1)) / g_countsPerUnit * g_displayFactor; };
        results.slowCloseDistances[0] = shown(3);
        results.slowCloseDistances[1] = shown(0);
        results.slowCloseDistances[2] = shown(1);
        results.slowCloseDistances[3] = shown(2);
        return;
    }
    if (results.travelCount >= static_cast<std::uint32_t>(kMaxTravelResults)) return;
    TravelResult& entry = results.travel[results.travelCount];
    const TravelAnalysis record = g_shotState.initiallyClosed ? g_testPlan.openTravel : g_testPlan.closeTravel;

    int lowest = 0, highest = 0, lowestIndex = 0, highestIndex = 0;
    FindTravelExtremes(s, n, lowest, highest, lowestIndex, highestIndex);
    if (results.multiOperation) {
        entry.totalTravel = (highest - lowest) / g_countsPerUnit;
        ++results.travelCount;
        return;
    }

    const int first = Sample16(s, 0);
    const int last = Sample16(s, n - 1);
    entry.stroke = CountsToDistance(last, first);
    entry.strokePass = PassesLimits(entry.stroke, record.strokeLow, record.strokeHigh);
    entry.overtravel = CountsToDistance(Sample16(s, highestIndex), last) * g_overrideFactor;
    entry.overtravelPass = PassesLimits(entry.overtravel, record.overtravelLow, record.overtravelHigh);

    // Bounce-back: walking back from the last sample to the farthest
    // excursion, the sample that comes nearest the start position.
    int best = 65535;
    int bestIndex = lowestIndex;
    for (int i = n - 1; i >= 0; --i) {
        const int distance = std::abs(Sample16(s, i) - first);
        if (distance == highest) break;
        if (distance < best) {
            best = distance;
            bestIndex = i;
        }
    }
    if (bestIndex != 0) {
        entry.bounceBack = CountsToDistance(Sample16(s, bestIndex), last) * g_overrideFactor;
        entry.bounceBackPass = PassesLimits(entry.bounceBack, record.bounceBackLow, record.bounceBackHigh);
    }

    CalcVelocity(results, entry, record, s, n);
    entry.velocity *= g_overrideFactor;
    entry.velocityPass = PassesLimits(entry.velocity, record.velocityLow, record.velocityHigh);

    // A breaker that did not move is not failed on travel.
    if (entry.stroke == 0.0) entry.strokePass = entry.velocityPass = entry.overtravelPass = entry.bounceBackPass = 1;
    ++results.travelCount;
}

int CalcVelocity(const AnalysisResults& results, TravelResult& entry, const TravelAnalysis& record,
                 const std::uint8_t* samples, int n) {
    double contactTime = 0.0;
    if (NeedsContactTime(record.point1.kind) || NeedsContactTime(record.point2.kind)) {
        const int contact = FirstContactChannel();
        if (contact == 0) {
            ErrorBox("Contact not found, Cannot calculate Velocity");
            return 0;
        }
        int at = 0;
        if (FindContactResult(results, contact, &at)) {
            const ContactResult& result = results.contacts[at];
            contactTime = g_shotState.initiallyClosed ? result.openMain : result.closeMain;
        }
        DebugLog("Travel CT time %3.3lf\n", contactTime);
    }
    double t1 = 0.0, d1 = 0.0, t2 = 0.0, d2 = 0.0;
    FindStrokePercentPoint(true, entry, record.point1, t1, d1, samples, n, contactTime);
    FindStrokePercentPoint(false, entry, record.point2, t2, d2, samples, n, contactTime);

    const double deltaT = std::fabs(t2 - t1);
    const double deltaD = std::fabs(d2 - d1);
    entry.velocity = t1 == t2 ? 0.0 : (deltaD / g_velocityScale) / (deltaT / 1000.0);
    DebugLog("Velocity is %3.3lf (d1 %3.3lf d2 %3.3lf t1 %3.3lf t2 %3.3lf\n\n", entry.velocity, d1, d2, t1, t2);
    DebugLog("Delta T is %3.3lf Delta D is %3.3lf\n", deltaT, deltaD);

    const double constant = g_testPlan.velocityConstant;
    switch (g_testPlan.velocityMode) {
    case 1: entry.velocity = deltaT == 0.0 ? 0.0 : constant / deltaT; break;  // "V = C / Time(AP1 to AP2)"
    case 2: entry.velocity = entry.stroke == 0.0 ? 0.0 : deltaD / entry.stroke * constant; break;
    case 3: {  // "V = C / Delta T"
        const double plannedDeltaT = g_testPlan.velocityConstant2;
        entry.velocity = plannedDeltaT == 0.0 ? 0.0 : constant / plannedDeltaT;
        break;
    }
    default: break;
    }
    return 1;
}

void FindStrokePercentPoint(bool isFirst, const TravelResult& entry, const TravelPoint& point, double& outTime,
                            double& outDistance, const std::uint8_t* samples, int n, double contactTime) {
    outTime = 0.0;
    outDistance = 0.0;
    if (n <= 0) return;
    const bool startsClosed = g_shotState.initiallyClosed != 0;
    const int closeLine = Sample16(samples, startsClosed ? 0 : n - 1);
    const int openLine = Sample16(samples, startsClosed ? n - 1 : 0);
    const auto indexAt = [&](double ms) { return std::clamp(TimeToIndex(ms), 0, n - 1); };
    const auto distanceAt = [&](double ms) { return CountsToDistance(Sample16(samples, indexAt(ms)), closeLine); };
    // The time at which the travel has left the close line by distance.
    const auto search = [&](int start, double distance, int open, int close, double& time) {
        int index = 0;
        return FindDistancePoint(start, samples, n, DistanceCounts(distance * g_countsPerUnit),
                                 static_cast<std::uint16_t>(open), static_cast<std::uint16_t>(close), index,
                                 time) != 0;
    };
    const double offset = point.valueB / g_overrideFactor;

    switch (point.kind) {
    case kDistanceFromClose:
        outDistance = offset;
        if (!search(0, outDistance, openLine, closeLine, outTime)) outDistance = 0.0;
        break;
    case kDistancePlusTime:
    case kDistanceMinusTime: {
        double found = 0.0;
        if (search(0, offset, openLine, closeLine, found)) {
            outTime = ClampPointTime(point.kind == kDistancePlusTime ? found + point.valueA : found - point.valueA);
            outDistance = distanceAt(outTime);
        }
        break;
    }
    case kContactPlusTime:
    case kContactMinusTime:
        outTime = ClampPointTime(point.kind == kContactPlusTime ? contactTime + point.valueB
                                                                : contactTime - point.valueB);
        outDistance = distanceAt(outTime);
        break;
    case kContactPoint: {
        outTime = contactTime;
        outDistance = distanceAt(contactTime);
        if (isFirst) break;
        // "Contact #1 + Distance": the point lies the distance beyond the
        // contact's position, measured either way from it.
        const int contactIndex = indexAt(contactTime);
        const double contactDistance = outDistance;
        if (search(contactIndex + 1, offset, kNoOpenLine, Sample16(samples, contactIndex), outTime)) {
            outDistance = offset + contactDistance;
        } else {
            outTime = 0.0;
            outDistance = 0.0;
        }
        break;
    }
    default:  // kPercentOfStroke, and any kind not known
        DebugLog("Use percent %3.3lf of Stroke %3.3lf\n", point.valueA, entry.stroke);
        outDistance = point.valueA / 100.0 * entry.stroke;
        if (!search(0, outDistance, openLine, closeLine, outTime)) outDistance = 0.0;
        break;
    }
    DebugLog("Close Line %u Time %3.3lf Dist %3.3lf\n\n", static_cast<unsigned>(closeLine), outTime, outDistance);
}

int FindDistancePoint(int start, const std::uint8_t* samples, int n, std::uint16_t target, std::uint16_t openLine,
                      std::uint16_t closeLine, int& outIndex, double& outTime) {
    outIndex = 0;
    outTime = 0.0;
    DebugLog("Find Dist %u From Close %u\n", static_cast<unsigned>(target), static_cast<unsigned>(closeLine));
    const auto moved = [&](int sample) {
        if (openLine == kNoOpenLine) return std::abs(sample - closeLine);
        return closeLine > openLine ? closeLine - sample : sample - closeLine;
    };
    const bool forward = g_shotState.initiallyClosed != 0;
    if (!forward && start == 0) start = n - 1;
    if (start < 0 || start >= n) return 0;  // nothing lies there to search
    const int step = forward ? 1 : -1;
    for (int i = start; i >= 0 && i < n; i += step) {
        const int sample = Sample16(samples, i);
        if (moved(sample) < target) continue;
        outIndex = i;
        outTime = IndexToTime(i);
        DebugLog("Found %d at position %d\n", sample, i);
        return 1;
    }
    return 0;
}

void FormatTravelReference(const TravelPoint& point, bool isFirst, std::string& out) {
    char text[128];
    const double shown = point.valueB * g_displayFactor;
    const char* unit = g_distanceUnit;
    switch (point.kind) {
    case kContactPoint:
        if (isFirst) {
            out = "CT";
            return;
        }
        std::snprintf(text, sizeof text, "CT+%2.2lf %s", shown, unit);
        break;
    case kPercentOfStroke: std::snprintf(text, sizeof text, "%2.2lf Percent", point.valueA); break;
    case kDistanceFromClose: std::snprintf(text, sizeof text, "%2.2lf %s", shown, unit); break;
    case kContactPlusTime: std::snprintf(text, sizeof text, "CT+%3.3lf ms", point.valueB); break;
    case kDistancePlusTime: std::snprintf(text, sizeof text, "%2.2lf %s + %3.3lf ms", shown, unit, point.valueA); break;
    case kDistanceMinusTime: std::snprintf(text, sizeof text, "%2.2lf %s - %3.3lf ms", shown, unit, point.valueA); break;
    default: std::snprintf(text, sizeof text, "CT-%3.3lf ms", point.valueB); break;
    }
    out = text;
}

}  // namespace tickwell
