// The shot analysis: the walk over the channel directory, and the contacts:
// crossing searches by test type, overrides, interval, wipe, limits and
// spreads.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "ostaline/records/analysis/ostaContactLevels.h"
#include "ostaline/records/analysis/ostaReferenceChannels.h"
#include "tickwell/records/analysis/twAnalysisCommon.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/record/twShotHelpers.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"
#include "tickwell/records/files/twPlanStore.h"

namespace tickwell {

namespace {

constexpr int kShortWindow = 112;  // 5.6 ms at the 0.05 ms rate
constexpr int kLongWindow = 600;   // 30 ms at the 0.05 ms rate
constexpr double kDurationSample = 0.05;  // one sample at the fine rate, added to an edge pair's distance

struct Crossing {
    bool found = false;
    int index = 0;
    double time = 0.0;
};

Crossing Search(int window, bool forward, int start, int level, bool atOrAbove) {
    Crossing crossing;
    crossing.found = FindCrossing(window, forward, start, level, atOrAbove, crossing.index, crossing.time) != 0;
    return crossing;
}

// Backward from the record's end for the state an operation leaves; where the
// contact ends in that state, forward from `from` into the other.
Crossing SearchFromEnd(int window, const Crossing& from, int level, bool atOrAbove) {
    Crossing crossing;
    crossing.found = FindOperationFromEnd(window, from.index, level, atOrAbove, crossing.index, crossing.time) != 0;
    return crossing;
}

// Backward from a crossing found. When it was not, forward from the start out
// of the state the operation leaves: from the record's end the search could
// meet a later operation.
Crossing SearchBackFrom(int window, const Crossing& from, int level, bool atOrAbove) {
    if (from.time != 0.0) return Search(window, false, from.index, level, atOrAbove);
    Crossing crossing;
    crossing.found = FindOperationForward(window, 0, level, atOrAbove, crossing.index, crossing.time) != 0;
    return crossing;
}

double Duration(const Crossing& a, const Crossing& b) {
    return a.found && b.found ? std::fabs(a.time - b.time) + kDurationSample : 0.0;
}

// What the searches of one contact give: the event times X1-X6 (main and
// resistor of each operation, in the order the shot performs them) and the
// durations d1-d3.
struct ContactTimes {
    double x[kContactEventRows] = {};
    double d[3] = {};
    bool detected = false;
};

class ContactSearch {
public:
    ContactSearch(const ContactLevels& levels, bool resistorShot) : lv_(levels), resistor_(resistorShot) {}

    ContactTimes Run(std::uint32_t shotType, bool startsClosed) const {
        if (shotType == kShotOpenCloseOpen) return OpenCloseOpen();
        if (IsMultiOperation(shotType)) return startsClosed ? OpenClose() : CloseOpen();
        if (startsClosed) return Open();
        return resistor_ ? CloseResistor() : Close();
    }

private:
    // The close and the second opening are searched only from a time found
    // for the operation before them: from the record's end the searches
    // would meet another of the shot's three operations.
    ContactTimes OpenCloseOpen() const {
        const Crossing q1 = Search(kShortWindow, true, 0, lv_.open, true);
        const Crossing q2 = SearchBackFrom(kLongWindow, q1, lv_.closed, false);
        const Crossing q3 = Search(kShortWindow, true, q1.index, lv_.closed, false);
        Crossing q4;
        if (q3.time != 0.0) q4 = Search(kShortWindow, false, q3.index, lv_.make, true);
        const bool closed = resistor_ ? q3.time != 0.0 : q4.time != 0.0;
        Crossing q5;
        Crossing q6;
        if (closed) q5 = SearchFromEnd(kShortWindow, q3, lv_.closed, false);
        if (q5.time != 0.0) q6 = Search(kLongWindow, true, q5.index, lv_.open, true);
        ContactTimes t;
        t.d[0] = Duration(q1, q2);
        t.d[1] = Duration(q3, q4);
        t.d[2] = Duration(q5, q6);
        t.x[0] = q2.time;
        t.x[4] = q5.time;
        if (resistor_) {
            t.x[1] = q1.time;
            t.x[2] = q3.time;
            t.x[3] = q4.time;
            t.x[5] = q6.time;
        } else {
            t.x[2] = q4.time;
        }
        t.detected = q1.found || q2.found || q3.found || q4.found || q5.found || q6.found;
        return t;
    }

    // O-C: the open, then the close.
    ContactTimes OpenClose() const {
        const Crossing q1 = Search(kShortWindow, true, 0, lv_.open, true);
        const Crossing q2 = SearchBackFrom(kLongWindow, q1, lv_.closed, false);
        const Crossing q3 = SearchFromEnd(kShortWindow, q1, lv_.make, true);
        const Crossing q4 = Search(kLongWindow, true, q3.index, lv_.closed, false);
        ContactTimes t = Pair(q1, q2, q3, q4);
        t.x[0] = q2.time;
        if (resistor_) {
            t.x[1] = q1.time;
            t.x[2] = q4.time;
            t.x[3] = q3.time;
        } else {
            t.x[2] = q3.time;
        }
        return t;
    }

    // C-O: the close, then the open.
    ContactTimes CloseOpen() const {
        const Crossing q1 = Search(kShortWindow, true, 0, lv_.closed, false);
        const Crossing q2 = SearchBackFrom(kLongWindow, q1, lv_.make, true);
        const Crossing q3 = SearchFromEnd(kShortWindow, q1, lv_.closed, false);
        const Crossing q4 = Search(kLongWindow, true, q3.index, lv_.open, true);
        ContactTimes t = Pair(q1, q2, q3, q4);
        if (resistor_) {
            t.x[0] = q1.time;
            t.x[1] = q2.time;
            t.x[2] = q3.time;
            t.x[3] = q4.time;
        } else {
            t.x[0] = q2.time;
            t.x[2] = q3.time;
        }
        return t;
    }

    static ContactTimes Pair(const Crossing& q1, const Crossing& q2, const Crossing& q3, const Crossing& q4) {
        ContactTimes t;
        t.d[0] = Duration(q1, q2);
        t.d[1] = Duration(q3, q4);
        t.detected = q1.found || q2.found || q3.found || q4.found;
        return t;
    }

    ContactTimes Open() const {
        const Crossing q1 = Search(kLongWindow, true, 0, lv_.open, true);
        const Crossing q2 = SearchFromEnd(kLongWindow, {}, lv_.closed, false);
        ContactTimes t;
        t.x[0] = q2.time;
        t.x[1] = q1.time;
        if (q1.found && q2.found && q2.time > 0.0) t.d[0] = q1.time - q2.time + kDurationSample;
        t.detected = q1.found || q2.found;
        return t;
    }

    ContactTimes CloseResistor() const {
        const Crossing q1 = Search(kLongWindow, true, 0, lv_.closed, false);
        const Crossing q2 = SearchFromEnd(kLongWindow, {}, lv_.open, true);
        ContactTimes t;
        t.x[0] = q1.time;
        t.x[1] = q2.time;
        t.detected = q1.found || q2.found;
        return t;
    }

    // A plain contact closing: the settled close, then back from it to the
    // last sample that was still open; only that second crossing detects it.
    ContactTimes Close() const {
        const Crossing q1 = Search(kLongWindow, true, 0, lv_.closed, false);
        Crossing q2;
        if (q1.time != 0.0) q2 = Search(kLongWindow, false, q1.index, kMakeLevel, true);
        ContactTimes t;
        t.x[0] = q2.time;
        if (q2.found && q2.time > 0.0) t.d[0] = q1.time - q2.time + kDurationSample;
        t.detected = q2.found;
        return t;
    }

    static constexpr int kMakeLevel = 100;
    ContactLevels lv_;
    bool resistor_;
};

// The fields of ContactResult that one operation of a shot fills.
struct OperationFields {
    double ContactResult::*main;
    double ContactResult::*resistor;
    double ContactResult::*duration;
    std::uint32_t ContactResult::*mainPass;  // none for the second open, which has no limits of its own
    std::uint32_t ContactResult::*resistorPass;
};

constexpr OperationFields kOpenFields{&ContactResult::openMain, &ContactResult::openResistor,
                                      &ContactResult::openDuration, &ContactResult::openMainPass,
                                      &ContactResult::openResistorPass};
constexpr OperationFields kCloseFields{&ContactResult::closeMain, &ContactResult::closeResistor,
                                       &ContactResult::closeDuration, &ContactResult::closeMainPass,
                                       &ContactResult::closeResistorPass};
constexpr OperationFields kReopenFields{&ContactResult::reopenMain, &ContactResult::reopenResistor,
                                        &ContactResult::reopenDuration, nullptr, nullptr};

// The operations of a shot type in the order it performs them; SLOW-C and
// SCR store none.
int OperationsOf(std::uint32_t shotType, const OperationFields* out[3]) {
    switch (shotType) {
    case kShotOpen: out[0] = &kOpenFields; return 1;
    case kShotClose: out[0] = &kCloseFields; return 1;
    case kShotOpenClose: out[0] = &kOpenFields; out[1] = &kCloseFields; return 2;
    case kShotCloseOpen: out[0] = &kCloseFields; out[1] = &kOpenFields; return 2;
    case kShotOpenCloseOpen:
        out[0] = &kOpenFields;
        out[1] = &kCloseFields;
        out[2] = &kReopenFields;
        return 3;
    default: return 0;
    }
}

// The spreads' times, in the order of AnalysisResults::spreads.
constexpr double ContactResult::*kSpreadTimes[4] = {&ContactResult::openMain, &ContactResult::openResistor,
                                                    &ContactResult::closeMain, &ContactResult::closeResistor};

// A wipe travel channel: its sample count and closed position, and for the
// shot's wipe travel a copy of its samples that lives for one run.
struct WipeTravel {
    std::vector<std::uint8_t> bytes;
    int count = 0;
    int reference = 0;  // the closed position: first sample when the shot starts closed, else last

    // The travel in samples at a contact time: its distance from the closed
    // position. A time before the first sample reads sample 0, one past the
    // channel's end reads its last sample.
    double DistanceAt(const std::uint8_t* samples, double ms) const {
        const int index = std::clamp(TimeToIndex(ms), 0, count - 1);
        return std::abs(Sample16(samples, index) - reference) / g_countsPerUnit;
    }
};

// The channel in g_samples as a wipe travel; empty when it holds no samples.
WipeTravel TravelInHand(bool copy) {
    WipeTravel travel;
    travel.count = WordsInHand();
    if (travel.count == 0) return travel;
    travel.reference = Sample16(g_samples, g_shotState.initiallyClosed ? 0 : travel.count - 1);
    if (copy) travel.bytes.assign(g_samples, g_samples + 2 * travel.count);
    return travel;
}

class ShotAnalysis {
public:
    explicit ShotAnalysis(AnalysisResults& results) : results_(results) {}

    int Run() {
        InitResults(results_);
        const std::uint32_t type = g_shotState.shotType;
        if (!results_.multiOperation && !CopyWipeTravel() && type != kShotScr) return 0;
        const bool scr = type == kShotScr;
        if (scr) ReadScrWords();
        const int count = DirectoryCount();
        for (int index = 0; index < count; ++index) {
            // An SCR shot times no contact; its coil and voltage channels are
            // read as any shot's.
            if (scr && IsContactCode(g_shotState.channels[index].code)) continue;
            if (!AnalyzeEntry(index)) return scr ? 1 : 0;
        }
        if (scr) return 1;
        wipe_ = WipeTravel{};
        ComputeSpreads();
        AnalyzeTravelChannels(results_);
        return 1;
    }

private:
    static bool Read(int index) { return ReadShotChannel(index, g_samples) != 0; }

    // False only when the wipe travel channel exists and cannot be read.
    bool CopyWipeTravel() {
        int code = 0;
        int index = 0;
        if (!FirstTravelChannel(code, index)) return true;
        if (!Read(index)) return false;
        try {
            wipe_ = TravelInHand(true);
        } catch (const std::bad_alloc&) {
            wipe_ = WipeTravel{};
            ErrorBox("Out of Memory, cannot calculate wipe");
        }
        return true;
    }

    void ReadScrWords() {
        int index = 0;
        if (!FindChannel(kCodeScrRaw, &index) || !Read(index)) return;
        if (BytesInHand() < 4) return;
        results_.scrWords[0] = Sample16(g_samples, 0);
        results_.scrWords[1] = Sample16(g_samples, 1);
        results_.scrRecorded = 1;
    }

    bool AnalyzeEntry(int index) {
        const int code = g_shotState.channels[index].code;
        const bool voltage = code >= kCodeV1 && code <= kCodeV3;
        if (!IsContactCode(code) && !voltage && code != kCodeCoil && code != kCodeI1) return true;
        if (!Read(index)) return false;
        const int n = BytesInHand();
        if (voltage) {
            if (results_.analogCount < kMaxAnalogResults) {
                results_.analogLevels[results_.analogCount] = AnalogChannelLevel();
                results_.analogCodes[results_.analogCount] = code;
                ++results_.analogCount;
            }
            if (code == kCodeV1) {
                int low = 0;
                int high = 0;
                ByteChannelRange(g_samples, n, low, high);
                results_.v1Min = low;
                results_.v1Max = high;
            }
        } else if (code == kCodeCoil) {
            FindCoilStart(g_samples, n, results_);
        } else if (code == kCodeI1) {
            results_.i1Peak = PeakAmplitude(g_samples, n);
            results_.i1Sum = SumAbsDeviation(g_samples, 0, n);
        } else {
            return AnalyzeContact(code);
        }
        return true;
    }

    // Appends the contact's entry; false when the travel channel the plan
    // names for its wipe cannot be read (the entry stays).
    bool AnalyzeContact(int code) {
        const TestPlanRecord& plan = g_testPlan;
        const bool resistorShot = g_shotState.resistorFlag != 0;
        const ContactLevels levels = ContactLevelsFor(plan.rateFlags, resistorShot);
        const ContactTimes found =
            ContactSearch(levels, resistorShot).Run(g_shotState.shotType, g_shotState.initiallyClosed != 0);
        const int n = code - 1;

        if (results_.contactCount >= static_cast<std::uint32_t>(kMaxContactResults)) return true;
        const int entryIndex = static_cast<int>(results_.contactCount);
        ContactResult& entry = results_.contacts[entryIndex];

        const OperationFields* operations[3] = {};
        const int operationCount = OperationsOf(g_shotState.shotType, operations);
        for (int k = 0; k < operationCount; ++k) {
            const OperationFields& fields = *operations[k];
            const double main = found.x[2 * k];
            const double resistor = found.x[2 * k + 1];
            results_.rawTimes[2 * k][n] = main;
            results_.rawTimes[2 * k + 1][n] = resistor;
            const ContactOverride& overrides = plan.Overrides(k);
            entry.*fields.main = overrides.MainTime(n, main);
            entry.*fields.resistor = overrides.ResistorTime(n, resistor);
            entry.*fields.duration = found.d[k];
        }

        entry.code = static_cast<std::uint32_t>(code);
        entry.threshold = static_cast<std::uint32_t>(levels.open);
        entry.interval = std::fabs(found.x[2] - found.x[0]);
        entry.wipe = 0.0;

        bool readable = true;
        if (found.detected) {
            if (!results_.multiOperation && wipe_.count > 0 && found.x[0] != 0.0)
                readable = MeasureWipe(n, found.x[0], entry.wipe);
            results_.rawWipe[n] = entry.wipe;
            entry.wipe = plan.WipeAfterOverride(n, entry.wipe, g_displayFactor);
        }
        // Each time against its limits, detected or not: an overridden time is
        // the user's value, whatever it is, also on a channel that recorded
        // nothing. A main time the shot's type does not call for (the close of
        // an OPEN shot) is not judged and passes. A time its operations call
        // for that was not found (0, and no override gave it) fails, limits or
        // none: it is never better than a found time, which fails unset limits.
        entry.openMainPass = PassesTimeLimits(0, entry.openMain);
        entry.openResistorPass = PassesTimeLimits(1, entry.openResistor);
        entry.closeMainPass = PassesTimeLimits(2, entry.closeMain);
        entry.closeResistorPass = PassesTimeLimits(3, entry.closeResistor);
        if (entry.closeMain == 0.0) entry.closeMainPass = 1;
        if (entry.openMain == 0.0) entry.openMainPass = 1;
        for (int k = 0; k < operationCount; ++k) {
            const OperationFields& fields = *operations[k];
            const bool mainFound = entry.*fields.main != 0.0 || found.x[2 * k] != 0.0;
            const bool resistorFound = entry.*fields.resistor != 0.0 || found.x[2 * k + 1] != 0.0;
            const int spreadSlot = &fields == &kOpenFields ? 0 : &fields == &kCloseFields ? 2 : -1;
            if (spreadSlot < 0) continue;  // the second open has no limits and no spread of its own
            entry.*fields.mainPass = mainFound && PassesTimeLimits(spreadSlot, entry.*fields.main);
            TrackSpread(spreadSlot, entryIndex, mainFound);
            if (!resistorShot) continue;
            entry.*fields.resistorPass = resistorFound && PassesTimeLimits(spreadSlot + 1, entry.*fields.resistor);
            TrackSpread(spreadSlot + 1, entryIndex, resistorFound);
        }
        ++results_.contactCount;
        return readable;
    }

    // The wipe at the contact's first main time, from the shot's wipe travel
    // or from the travel channel the plan names for this contact. False when
    // that channel cannot be read.
    bool MeasureWipe(int n, double time, double& wipe) {
        wipe = wipe_.DistanceAt(wipe_.bytes.data(), time);
        const std::uint32_t travel = g_testPlan.wipeTravelChannel[n];
        int index = 0;
        if (travel < 1 || travel > 6 || !FindChannel(kCodeFirstTravel - 1 + static_cast<int>(travel), &index))
            return true;
        if (!Read(index)) return false;
        const WipeTravel own = TravelInHand(false);
        if (own.count > 0) wipe = own.DistanceAt(g_samples, time);
        return true;
    }

    // Whether a time of a spread slot passes the plan's limits of that time.
    static bool PassesTimeLimits(int slot, double time) {
        const TestPlanRecord& p = g_testPlan;
        switch (slot) {
        case 0: return PassesLimits(time, p.ctOpenLow, p.ctOpenHigh);
        case 1: return PassesLimits(time, p.ctOpenResLow, p.ctOpenResHigh);
        case 2: return PassesLimits(time, p.ctCloseLow, p.ctCloseHigh);
        default: return PassesLimits(time, p.ctCloseResLow, p.ctCloseResHigh);
        }
    }

    // Earliest and latest contact of a spread time the shot calls for, over
    // the contacts that have it (found or overridden, 0 included). A contact
    // without it leaves the section without a spread.
    void TrackSpread(int slot, int entryIndex, bool found) {
        if (!found) {
            missing_[slot] = true;
            return;
        }
        ContactSpread& spread = results_.spreads[slot];
        const double value = results_.contacts[entryIndex].*kSpreadTimes[slot];
        if (!seeded_[slot]) {
            spread.earliest = spread.latest = static_cast<std::uint32_t>(entryIndex);
            seeded_[slot] = true;
            return;
        }
        if (value < results_.contacts[spread.earliest].*kSpreadTimes[slot]) spread.earliest = entryIndex;
        if (value > results_.contacts[spread.latest].*kSpreadTimes[slot]) spread.latest = entryIndex;
    }

    // Each spread by Tickwell's rule (TickwellSpreadPasses); one with a
    // contact's time missing fails, as its reports read it.
    void ComputeSpreads() {
        const TestPlanRecord& plan = g_testPlan;
        const double limits[4] = {plan.ctOpenDelta, plan.ctOpenResDelta, plan.ctCloseDelta, plan.ctCloseResDelta};
        for (int slot = 0; slot < 4; ++slot) {
            ContactSpread& spread = results_.spreads[slot];
            spread.spread = seeded_[slot] ? results_.contacts[spread.latest].*kSpreadTimes[slot] -
                                                results_.contacts[spread.earliest].*kSpreadTimes[slot]
                                          : 0.0;
            spread.spreadPass = !missing_[slot] && TickwellSpreadPasses(spread.spread, limits[slot]);
        }
    }

    AnalysisResults& results_;
    WipeTravel wipe_;
    bool seeded_[4] = {};
    bool missing_[4] = {};
};
}  // namespace

void InitResults(AnalysisResults& results) {
    std::memset(&results, 0, sizeof results);
    const ShotHeaderState& shot = g_shotState;
    const TestPlanRecord& plan = g_testPlan;
    results.multiOperation = IsMultiOperation(shot.shotType) ? 1 : 0;
    results.resistorFlag = shot.resistorFlag;
    results.startsClosed = shot.initiallyClosed;
    results.manualStroke = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(plan.manualStroke)));
    std::memcpy(results.date, shot.date, sizeof results.date);
    std::memcpy(results.time, shot.time, sizeof results.time);
    NameResults(results, shot);
    results.shotType = shot.shotType;
    std::memcpy(results.planTexts, plan.company, sizeof results.planTexts);
    results.travelRecords[0] = plan.openTravel;
    results.travelRecords[1] = plan.closeTravel;
}

void NameResults(AnalysisResults& results, const ShotHeaderState& shot) {
    SetFieldText(results.shotName, CopyWithoutExtension(FieldText(shot.displayName), ""),
                 sizeof results.shotName - 1);
}

int AnalyzeShot(AnalysisResults& results) { return ShotAnalysis(results).Run(); }

int FindContactResult(const AnalysisResults& results, int code, int* outIndex) {
    const int count = std::min<int>(static_cast<int>(results.contactCount), kMaxContactResults);
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(results.contacts[i].code) != code) continue;
        if (outIndex) *outIndex = i;
        return 1;
    }
    return 0;
}

int FirstContactChannel() { return FindReferenceContact(g_testPlan, g_shotState); }

int FirstTravelChannel(int& outCode, int& outIndex) {
    return FindReferenceTravel(g_testPlan, g_shotState, outCode, outIndex);
}

}  // namespace tickwell
