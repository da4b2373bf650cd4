// The shot analysis: the walk over the channel directory, and the contacts:
// edge searches by test type, overrides, interval, wipe, limits and spreads.
// A contact sample is low while the contact is closed and high while it is
// open; a resistor contact shows an intermediate level while only its
// insertion resistor conducts.

#include <cmath>
#include <cstring>
#include <vector>

#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/analysis/ostaAnalysisCommon.h"
#include "ostaline/records/analysis/ostaContactLevels.h"
#include "ostaline/records/analysis/ostaReferenceChannels.h"
#include "ostaline/records/analysis/ostaSampleSearch.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

constexpr std::uint8_t kHeaderFlagCodedContacts = 0x02;
constexpr double kBounceSample = 0.05;  // one sample at the fine rate, added to an edge pair's distance
// Runs of every edge search, at the fine rate: a contact's new state holds
// this long before a crossing is its operation, so that no glitch and no
// bounce reads as one (also on resistor shots, whose levels glitch alike).
constexpr int kShortRun = 112;
constexpr int kLongRun = 600;

struct Edge {
    bool found = false;
    int index = 0;
    double time = 0.0;
};

// The operations a contact goes through, in the order the breaker performs
// them, and the slots their times land in.
enum class Operation { Open, Close, SecondOpen };

struct OperationSlots {
    int main;
    int resistor;
    int bounce;
};

OperationSlots SlotsOf(Operation operation) {
    switch (operation) {
    case Operation::Open: return {kOpenTime, kOpenResTime, kOpenBounce};
    case Operation::Close: return {kCloseTime, kCloseResTime, kCloseBounce};
    case Operation::SecondOpen: break;
    }
    return {kSecondOpenTime, kSecondOpenResTime, kSecondOpenBounce};
}

struct OperationTimes {
    Operation operation = Operation::Open;
    double main = 0.0;
    double resistor = 0.0;
    double bounce = 0.0;
};

// What the edge searches of one contact gave.
struct ContactFindings {
    OperationTimes operations[3];
    int operationCount = 0;
    bool analysed = false;

    void Add(const OperationTimes& times) { operations[operationCount++] = times; }
};

double PairBounce(const Edge& a, const Edge& b) {
    return a.found && b.found ? std::fabs(a.time - b.time) + kBounceSample : 0.0;
}

// An opening from its open edge Pr and its main-contact edge Pm.
OperationTimes Opening(Operation operation, const Edge& pr, const Edge& pm, bool resistorShot) {
    return {operation, pm.time, resistorShot ? pr.time : 0.0, PairBounce(pr, pm)};
}

// A closing from its settled edge Cs and its make edge Cm.
OperationTimes Closing(const Edge& cs, const Edge& cm, bool resistorShot) {
    if (resistorShot) return {Operation::Close, cs.time, cm.time, PairBounce(cs, cm)};
    return {Operation::Close, cm.time, 0.0, PairBounce(cs, cm)};
}

class ContactSearch {
public:
    ContactSearch(const ostaGlobals& record, const ContactLevels& levels, bool resistorShot)
        : record_(record), levels_(levels), resistor_(resistorShot) {}

    ContactFindings Run() const {
        const std::uint32_t type = record_.shot.shotType;
        const bool closedFirst = record_.shot.initiallyClosed != 0;
        if (type == kTestOpenCloseOpen) return OpenCloseOpen();
        if (IsDualTest(type)) return closedFirst ? OpenClose() : CloseOpen();
        return closedFirst ? Open() : Close();
    }

private:
    Edge Find(int minRun, bool forward, int start, int level, bool above) const {
        Edge edge;
        edge.found = record_.FindCrossing(minRun, forward, start, level, above, edge.index, edge.time);
        return edge;
    }
    // Backward from the record's end for the state an operation leaves; where
    // the contact ends in that state, forward from `from` into the other.
    Edge FindFromEnd(int minRun, const Edge& from, int level, bool above) const {
        Edge edge;
        edge.found = record_.FindOperationFromEnd(minRun, from.index, level, above, edge.index, edge.time);
        return edge;
    }
    // Backward from an edge found. When it was not, forward from the start
    // out of the state the operation leaves: from the record's end the search
    // could meet a later operation.
    Edge FindBackFrom(int minRun, const Edge& from, int level, bool above) const {
        if (from.time != 0.0) return Find(minRun, false, from.index, level, above);
        Edge edge;
        edge.found = record_.FindOperationForward(minRun, 0, level, above, edge.index, edge.time);
        return edge;
    }

    ContactFindings Open() const {
        const Edge pr = Find(kLongRun, true, 0, levels_.open, true);
        const Edge pm = FindFromEnd(kLongRun, {}, levels_.closed, false);
        // The fully-open edge is kept as the resistor time on every shot.
        OperationTimes open{Operation::Open, pm.time, pr.time, 0.0};
        if (pr.found && pm.found && pm.time > 0.0) open.bounce = pr.time - pm.time + kBounceSample;
        ContactFindings findings;
        findings.Add(open);
        findings.analysed = pr.found || pm.found;
        return findings;
    }

    ContactFindings Close() const {
        ContactFindings findings;
        if (resistor_) {
            const Edge cs = Find(kLongRun, true, 0, levels_.closed, false);
            const Edge cm = FindFromEnd(kLongRun, {}, levels_.open, true);
            findings.Add({Operation::Close, cs.time, cm.time, 0.0});
            findings.analysed = cs.found || cm.found;
            return findings;
        }
        const Edge cs = Find(kLongRun, true, 0, levels_.closed, false);
        Edge cm;
        if (cs.time != 0.0) cm = Find(kLongRun, false, cs.index, 100, true);
        OperationTimes close{Operation::Close, cm.time, 0.0, 0.0};
        if (cm.time > 0.0) close.bounce = cs.time - cm.time + kBounceSample;
        findings.Add(close);
        findings.analysed = cs.found && cm.found;
        return findings;
    }

    ContactFindings OpenClose() const {
        const Edge pr = Find(kShortRun, true, 0, levels_.open, true);
        const Edge pm = FindBackFrom(kLongRun, pr, levels_.closed, false);
        const Edge cm = FindFromEnd(kShortRun, pr, levels_.make, true);
        const Edge cs = Find(kLongRun, true, cm.index, levels_.closed, false);
        ContactFindings findings;
        findings.Add(Opening(Operation::Open, pr, pm, resistor_));
        findings.Add(Closing(cs, cm, resistor_));
        findings.analysed = pr.found || pm.found || cm.found || cs.found;
        return findings;
    }

    ContactFindings CloseOpen() const {
        const Edge cs = Find(kShortRun, true, 0, levels_.closed, false);
        const Edge cm = FindBackFrom(kLongRun, cs, levels_.make, true);
        const Edge pm = FindFromEnd(kShortRun, cs, levels_.closed, false);
        const Edge pr = Find(kLongRun, true, pm.index, levels_.open, true);
        ContactFindings findings;
        findings.Add(Closing(cs, cm, resistor_));
        findings.Add(Opening(Operation::Open, pr, pm, resistor_));
        findings.analysed = cs.found || cm.found || pm.found || pr.found;
        return findings;
    }

    // The close and the second opening are searched only from a time found
    // for the operation before them: from the record's end the searches
    // would meet another of the shot's three operations.
    ContactFindings OpenCloseOpen() const {
        const Edge pr1 = Find(kShortRun, true, 0, levels_.open, true);
        const Edge pm1 = FindBackFrom(kLongRun, pr1, levels_.closed, false);
        const Edge cs = Find(kShortRun, true, pr1.index, levels_.closed, false);
        Edge cm;
        if (cs.time != 0.0) cm = Find(kShortRun, false, cs.index, levels_.make, true);
        const OperationTimes closing = Closing(cs, cm, resistor_);
        Edge pm2;
        Edge pr2;
        if (closing.main != 0.0) pm2 = FindFromEnd(kShortRun, cs, levels_.closed, false);
        if (pm2.time != 0.0) pr2 = Find(kLongRun, true, pm2.index, levels_.open, true);
        ContactFindings findings;
        findings.Add(Opening(Operation::Open, pr1, pm1, resistor_));
        findings.Add(closing);
        findings.Add(Opening(Operation::SecondOpen, pr2, pm2, resistor_));
        findings.analysed = pr1.found || pm1.found || cs.found || cm.found || pm2.found || pr2.found;
        return findings;
    }

    const ostaGlobals& record_;
    ContactLevels levels_;
    bool resistor_;
};

// The operations of the shot's test type, in order, without their times.
ContactFindings EmptyOperations(const ShotHeaderState& shot) {
    ContactFindings findings;
    const bool closedFirst = shot.initiallyClosed != 0;
    if (shot.shotType == kTestOpenCloseOpen) {
        findings.Add({Operation::Open});
        findings.Add({Operation::Close});
        findings.Add({Operation::SecondOpen});
    } else if (IsDualTest(shot.shotType)) {
        findings.Add({closedFirst ? Operation::Open : Operation::Close});
        findings.Add({closedFirst ? Operation::Close : Operation::Open});
    } else {
        findings.Add({closedFirst ? Operation::Open : Operation::Close});
    }
    return findings;
}

// The travel position of a contact time: distance from the trace's closed
// position (its first sample when the breaker starts closed, else its last).
// A time past the trace's end reads its last sample.
double WipeFromTrace(const ostaGlobals& record, const std::uint8_t* trace, int count, double time) {
    if (count <= 0) return 0.0;
    const int closed = GetSample16(trace, record.shot.initiallyClosed ? 0 : count - 1);
    const int index = std::min(record.TimeToIndex(time), count - 1);
    return std::abs(GetSample16(trace, index) - closed) / record.countsPerUnit;
}

// The copy of the wipe travel channel that lives for one run.
struct WipeTrace {
    std::vector<std::uint8_t> bytes;
    int count = 0;
};

class ShotAnalysis {
public:
    ShotAnalysis(ostaGlobals& record, ShotResults& results) : record_(record), results_(results) {}

    void Run() {
        record_.InitResults(results_);
        if (!results_.isDual && !LoadWipeTrace()) return;
        const bool scr = record_.shot.shotType == kTestScr;
        if (scr) ReadScrWords();
        const int rows = std::min<int>(record_.shot.channelCount, kMaxShotChannels);
        for (int row = 0; row < rows; ++row) {
            // An SCR shot times no contact; its coil and voltage channels are
            // read as any shot's.
            if (scr && IsContactCode(record_.shot.channels[row].code)) continue;
            if (!AnalyzeRow(row)) return;
        }
        if (scr) return;
        ComputeSpreads();
        record_.AnalyzeTravelChannels(results_);
    }

private:
    bool Load(int row) { return record_.LoadChannel(row, record_.samples.data()) != 0; }
    const std::uint8_t* Samples() const { return record_.samples.data(); }

    // False only when the channel exists and cannot be read.
    bool LoadWipeTrace() {
        int code = 0;
        int row = 0;
        if (!record_.FindTravelChannel(code, row)) return true;
        if (!Load(row)) return false;
        wipe_.count = WordSamplesInHand(record_);
        wipe_.bytes.assign(Samples(), Samples() + 2 * wipe_.count);
        return true;
    }

    void ReadScrWords() {
        int row = 0;
        if (!record_.FindChannel(kCodeScrRaw, &row) || !Load(row)) return;
        if (ByteSamplesInHand(record_) < 4) return;
        results_.scrWords[0] = GetSample16(Samples(), 0);
        results_.scrWords[1] = GetSample16(Samples(), 1);
        results_.scrRecorded = 1;
    }

    bool AnalyzeRow(int row) {
        const int code = record_.shot.channels[row].code;
        const bool contact = IsContactCode(code);
        const bool voltage = code >= kCodeV1 && code <= kCodeV3;
        if (!contact && !voltage && code != kCodeI1 && code != kCodeProbe) return true;
        if (!Load(row)) return false;
        const int count = ByteSamplesInHand(record_);
        if (voltage) {
            AnalyzeVoltage(code, count);
        } else if (code == kCodeProbe) {
            record_.FindProbeStart(Samples(), count, results_);
        } else if (code == kCodeI1) {
            results_.initiatorCurrent = ostaGlobals::PeakAmplitude(Samples(), count);
            results_.initiatorCurrentSum = ostaGlobals::SumCurrent(Samples(), count);
        } else {
            return AnalyzeContact(code);
        }
        return true;
    }

    void AnalyzeVoltage(int code, int count) {
        const bool slotFree = results_.voltageCount < kMaxVoltageResults;
        const int slot = results_.voltageCount;
        if (code == kCodeV1) {
            int low = 256;
            int high = 0;
            for (int i = 0; i < count; ++i) {
                low = std::min<int>(low, Samples()[i]);
                high = std::max<int>(high, Samples()[i]);
            }
            results_.v1Min = low;
            results_.v1Max = high;
            if (slotFree) results_.voltageLevel[slot] = 250;
        } else {
            double* times = code == kCodeV2 ? results_.v2Transitions : results_.v3Transitions;
            record_.FindTransitions(Samples(), count, times);
            results_.hasTransitions = 1;
        }
        if (slotFree) {
            results_.voltageCode[slot] = code;
            ++results_.voltageCount;
        }
    }

    // Appends the contact's entry; false when its chosen wipe travel channel
    // cannot be read (the entry stays).
    bool AnalyzeContact(int contactNumber) {
        const ShotHeaderState& shot = record_.shot;
        const TestPlanRecord& plan = record_.plan;
        const bool resistorShot = shot.resistorFlag != 0;
        const ContactLevels levels = ContactLevelsFor(plan.rateFlags, resistorShot);
        const int column = contactNumber - 1;

        ContactFindings findings;
        if (plan.headerFlags & kHeaderFlagCodedContacts) {
            findings = EmptyOperations(shot);
            int index = 0;
            record_.FindContactEdge(Samples(), ByteSamplesInHand(record_), results_, index,
                                    findings.operations[0].main);
            findings.analysed = true;
        } else {
            findings = ContactSearch(record_, levels, resistorShot).Run();
        }

        const int entryIndex = results_.contactCount++;
        ContactResult& entry = results_.contacts[entryIndex];
        entry.channel = contactNumber;
        entry.threshold = levels.open;

        if (shot.shotType != kTestSlowClose) {
            for (int k = 0; k < findings.operationCount; ++k) {
                const OperationTimes& found = findings.operations[k];
                const OperationSlots slots = SlotsOf(found.operation);
                entry.measured[slots.main] = entry.times[slots.main] = found.main;
                entry.measured[slots.resistor] = entry.times[slots.resistor] = found.resistor;
                entry.bounce[slots.bounce] = found.bounce;
                results_.timesByContact[2 * k][column] = found.main;
                results_.timesByContact[2 * k + 1][column] = found.resistor;
                const ContactOverride& overrides = plan.Overrides(k);
                entry.times[slots.main] = overrides.MainTime(column, found.main);
                entry.times[slots.resistor] = overrides.ResistorTime(column, found.resistor);
            }
        }

        const double firstMain = findings.operations[0].main;
        const double secondMain = findings.operationCount > 1 ? findings.operations[1].main : 0.0;
        entry.interval = std::fabs(secondMain - firstMain);

        bool readable = true;
        if (findings.analysed) {
            if (!results_.isDual && wipe_.count > 0) readable = MeasureWipe(entry, firstMain);
            results_.wipeByContact[column] = entry.wipe;
            entry.wipe = plan.WipeAfterOverride(column, entry.wipe, record_.displayFactor);
        }
        // A found or overridden time (the user's value, whatever it is, also on
        // a channel that recorded nothing) is judged against its limits. An
        // operation that was not found passes only when the test type does not
        // perform it or its limits are unset: a pole that never moved fails.
        entry.openPass = PassesLimits(entry.times[kOpenTime], plan.ctOpenLow, plan.ctOpenHigh);
        entry.openResPass = PassesLimits(entry.times[kOpenResTime], plan.ctOpenResLow, plan.ctOpenResHigh);
        entry.closePass = PassesLimits(entry.times[kCloseTime], plan.ctCloseLow, plan.ctCloseHigh);
        entry.closeResPass = PassesLimits(entry.times[kCloseResTime], plan.ctCloseResLow, plan.ctCloseResHigh);
        const auto unset = [](double low, double high) { return low == 0.0 && high == 0.0; };
        if (!HasTime(entry, kOpenTime))
            entry.openPass = !Performs(true) || unset(plan.ctOpenLow, plan.ctOpenHigh);
        if (!HasTime(entry, kCloseTime))
            entry.closePass = !Performs(false) || unset(plan.ctCloseLow, plan.ctCloseHigh);
        return readable;
    }

    // The wipe from the shot's wipe trace, or from the contact's own travel
    // channel when the plan names one. False when that channel cannot be read.
    bool MeasureWipe(ContactResult& entry, double firstMain) {
        if (firstMain != 0.0) entry.wipe = WipeFromTrace(record_, wipe_.bytes.data(), wipe_.count, firstMain);
        const std::uint32_t travel = record_.plan.wipeTravelChannel[entry.channel - 1];
        int row = 0;
        if (travel < 1 || travel > 6 || !record_.FindChannel(kCodeFirstTravel - 1 + static_cast<int>(travel), &row))
            return true;
        if (!Load(row)) return false;
        if (firstMain != 0.0) entry.wipe = WipeFromTrace(record_, Samples(), WordSamplesInHand(record_), firstMain);
        return true;
    }

    // Whether the test type performs an opening or a closing.
    bool Performs(bool open) const {
        const std::uint32_t type = record_.shot.shotType;
        return IsDualTest(type) || type == (open ? kTestOpen : kTestClose);
    }

    // A time found or given by an override; 0 from both is not found.
    static bool HasTime(const ContactResult& entry, int slot) {
        return entry.times[slot] != 0.0 || entry.measured[slot] != 0.0;
    }

    // Earliest and latest contact of each time slot, over the contacts that
    // have the time (found or overridden, 0 included). When a contact lacks a
    // time the shot's operations call for, the section has no spread and
    // fails, as its reports read it; otherwise Ostaline's rule judges it
    // (OstalineSpreadPasses).
    void ComputeSpreads() {
        const TestPlanRecord& plan = record_.plan;
        const double limits[kSpreadSlots] = {plan.ctOpenDelta, plan.ctOpenResDelta, plan.ctCloseDelta,
                                             plan.ctCloseResDelta};
        for (int slot = 0; slot < kSpreadSlots; ++slot) {
            const bool resistor = slot == kOpenResTime || slot == kCloseResTime;
            const bool calledFor = Performs(slot == kOpenTime || slot == kOpenResTime) &&
                                   (!resistor || record_.shot.resistorFlag != 0);
            SpreadResult& spread = results_.spreads[slot];
            bool seeded = false;
            bool missing = false;
            for (int i = 0; i < results_.contactCount; ++i) {
                const double value = results_.contacts[i].times[slot];
                if (!HasTime(results_.contacts[i], slot)) {
                    missing = missing || calledFor;
                    continue;
                }
                if (!seeded) {
                    spread.earliest = spread.latest = i;
                    seeded = true;
                    continue;
                }
                if (results_.contacts[spread.earliest].times[slot] > value) spread.earliest = i;
                if (value > results_.contacts[spread.latest].times[slot]) spread.latest = i;
            }
            spread.spread =
                results_.contacts[spread.latest].times[slot] - results_.contacts[spread.earliest].times[slot];
            spread.pass = !missing && OstalineSpreadPasses(spread.spread, limits[slot]);
        }
    }

    ostaGlobals& record_;
    ShotResults& results_;
    WipeTrace wipe_;
};

}  // namespace

void ostaGlobals::InitResults(ShotResults& results) const {
    results = ShotResults{};
    results.hasResistor = static_cast<std::int32_t>(shot.resistorFlag);
    results.shotType = static_cast<std::int32_t>(shot.shotType);
    results.startsClosed = static_cast<std::int32_t>(shot.initiallyClosed);
    results.manualStrokeOn = static_cast<std::int16_t>(plan.manualStroke);
    std::memcpy(results.shotDate, shot.date, sizeof results.shotDate);
    std::memcpy(results.shotTime, shot.time, sizeof results.shotTime);
    SetFieldText(results.shotName, ShotDisplayName(FieldText(shot.displayName).c_str()));
    const char(*const texts[kPlanTextCount])[kPlanTextSize] = {
        &plan.company, &plan.station,      &plan.circuit,  &plan.manufacturer, &plan.model,
        &plan.serialNumber, &plan.operatorName, &plan.comment1, &plan.comment2};
    for (int i = 0; i < kPlanTextCount; ++i) std::memcpy(results.planTexts[i], *texts[i], kPlanTextSize);
    results.travelSetup[0] = plan.openTravel;
    results.travelSetup[1] = plan.closeTravel;
    results.isDual = IsDualTest(shot.shotType) ? 1 : 0;
}

void ostaGlobals::AnalyzeShot(ShotResults& results) { ShotAnalysis(*this, results).Run(); }

namespace {

// Runs are given for the fine rate; the 1 ms bit is tested first here.
SearchWindows WindowsAtPlanRate(int minRun, std::uint8_t rateFlags) {
    if (rateFlags & kRateFlagOneMs) return WindowsAtRate(minRun, 10, 1.0);
    if (rateFlags & kRateFlagHalfMs) return WindowsAtRate(minRun, 5, 0.5);
    return WindowsAtRate(minRun, 1, 0.05);
}

constexpr double kEarliestCrossing = 0.125;  // ms; a crossing at or before it is no time

// A search's crossing as index and time; 0 and 0 when it is no time.
void CrossingTime(const ostaGlobals& record, const CrossingScan& scan, int& index, double& time) {
    index = 0;
    time = 0.0;
    const double candidateTime = record.IndexToTime(scan.index);
    if (scan.timed && candidateTime > kEarliestCrossing) {
        index = scan.index;
        time = candidateTime;
    }
}

}  // namespace

bool ostaGlobals::FindCrossing(int minRun, bool forward, int start, int level, bool above, int& index,
                               double& time) const {
    const CrossingScan scan = ScanCrossing(samples.data(), ByteSamplesInHand(*this),
                                           WindowsAtPlanRate(minRun, plan.rateFlags), forward, start, level, above);
    CrossingTime(*this, scan, index, time);
    return scan.found;
}

bool ostaGlobals::FindOperationFromEnd(int minRun, int from, int level, bool above, int& index, double& time) const {
    const CrossingScan scan = ScanOperationFromEnd(samples.data(), ByteSamplesInHand(*this),
                                                   WindowsAtPlanRate(minRun, plan.rateFlags), from, level, above);
    CrossingTime(*this, scan, index, time);
    return scan.found;
}

bool ostaGlobals::FindOperationForward(int minRun, int from, int level, bool above, int& index, double& time) const {
    const CrossingScan scan = ScanOperationForward(samples.data(), ByteSamplesInHand(*this),
                                                   WindowsAtPlanRate(minRun, plan.rateFlags), from, level, above);
    CrossingTime(*this, scan, index, time);
    return scan.found;
}

bool ostaGlobals::FindTravelChannel(int& code, int& index) const {
    return FindReferenceTravel(plan, shot, code, index);
}

std::string ostaGlobals::ShotDisplayName(const char* name) {
    std::string text(name, strnlen(name, 259));
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) return text;
    if (text.compare(dot, 4, ".DAT") == 0) return text.substr(0, dot);
    return text.erase(dot, 1);
}
