// Both programs' contact analyses over a generated sweep of contact
// behaviours, read as every form reads them (ReadContactTime,
// ReadSectionSpread, BounceText, the on-time rows): each shot type with and
// without resistors, each contact behaviour, at the 0.05, 0.5 and 1 ms rates,
// on full, low-rate, old-format and short records, in both programs' files.
// A transition that happened reads a time within a sample of it; one that did
// not reads "not found", F; no time lies at the first sample or past the
// record's end. Then the marks of spreads and times placed on, one sample
// inside and one outside round limits agree with the printed values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ostaline/records/reports/ostaReportValues.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/report/tests/ostaline_values.h"

namespace {

using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

constexpr std::uint16_t kClosed = 0;
constexpr std::uint16_t kOnResistor = 200;  // above a plain contact's threshold, below a resistor shot's
constexpr std::uint16_t kOpen = 255;
constexpr int kTravelCode = 28;

// The plan's contact limit indices (PlanBuilder::ContactLimit) and interval limits.
constexpr int kOpenLow = 0, kOpenDelta = 2;
constexpr int kLimitsPerTime = 3;  // low, high, delta of each of the four times

struct Rate {
    const char* name;
    std::uint8_t flags;
    double period;  // ms a sample of a full-length record
};
constexpr Rate kRates[] = {{"0.05 ms", 0x00, 0.05}, {"0.5 ms", 0x40, 0.5}, {"1 ms", 0x01, 1.0}};

struct RecordLength {
    const char* name;
    int samples;
    bool oldFormat;
};
constexpr RecordLength kLengths[] = {
    {"full", 20000, false}, {"low-rate", 10000, false}, {"old-format", 8000, true}, {"short", 400, false}};

// Time of sample i in each program: a low-rate record (fewer than 12000
// samples) has samples twice as long, Tickwell's old-format ones 0.125 ms.
double SampleTime(bool ostaline, const Rate& rate, const RecordLength& length, int i) {
    const bool lowRate = length.samples < 12000;
    if (ostaline) return lowRate ? i * 2 * rate.period : (i + 1) * rate.period;
    if (lowRate && length.oldFormat) return i * 0.125;
    return i * (lowRate ? 2 * rate.period : rate.period);
}

enum class Behaviour { Operates, NeverMoves, FirstOperationOnly, Returns, ResistorOnly, MainOnly, AtFirstSample,
                       AtLastSample, BouncesToTheEnd };
constexpr Behaviour kBehaviours[] = {Behaviour::Operates,      Behaviour::NeverMoves,   Behaviour::FirstOperationOnly,
                                     Behaviour::Returns,       Behaviour::ResistorOnly, Behaviour::MainOnly,
                                     Behaviour::AtFirstSample, Behaviour::AtLastSample, Behaviour::BouncesToTheEnd};
const char* NameOf(Behaviour b) {
    static const char* const names[] = {"operates", "never moves", "first operation only", "operates and returns",
                                        "resistor level only", "main level only", "moves at the first sample",
                                        "moves at the last sample", "bounces to the end"};
    return names[static_cast<int>(b)];
}

// What one time slot (0 open, 1 open resistor, 2 close, 3 close resistor,
// 4 second open, 5 its resistor) of a generated contact should read.
struct SlotExpectation {
    enum Kind { NotFound, At, Either, Within } kind = NotFound;
    int index = 0;  // At: the first sample of the new state; Within: the earliest sample
};

struct GeneratedContact {
    std::vector<std::uint16_t> samples;
    SlotExpectation slots[6];
};

bool StartsClosed(int type) { return type == 0 || type == 2 || type == 4; }
int OperationCount(int type) { return type == 4 ? 3 : type >= 2 ? 2 : 1; }
// Whether operation k of a shot type opens the contact.
bool Opens(int type, int k) { return StartsClosed(type) ? k % 2 == 0 : k % 2 == 1; }

// A contact of the behaviour through the shot type's operations, n samples.
// Operation k happens at n (k + 1) / (operations + 2); with resistors it
// dwells on the resistor level for n / 50 samples.
GeneratedContact Generate(int type, bool resistor, Behaviour behaviour, int n) {
    GeneratedContact contact;
    const int ops = OperationCount(type);
    const int dwell = std::max(2, n / 50);
    std::vector<std::uint16_t>& s = contact.samples;
    s.assign(n, StartsClosed(type) ? kClosed : kOpen);
    const auto fill = [&](int from, std::uint16_t level) {
        for (int i = std::max(from, 0); i < n; ++i) s[i] = level;
    };
    int performed = behaviour == Behaviour::NeverMoves ? 0 : behaviour == Behaviour::FirstOperationOnly ||
                                                                     behaviour == Behaviour::ResistorOnly
                                                                 ? 1
                                                                 : ops;
    for (int k = 0; k < performed; ++k) {
        const bool opens = Opens(type, k);
        int at = n * (k + 1) / (ops + 2);
        if (behaviour == Behaviour::AtFirstSample && k == 0) at = 1;
        const bool last = k == performed - 1;
        if (behaviour == Behaviour::AtLastSample && last) at = n - 1;
        const bool staged = resistor && behaviour != Behaviour::MainOnly;
        const int mainSlot = opens ? (k == 2 ? 4 : 0) : 2;
        const int resistorSlot = mainSlot + 1;
        const SlotExpectation::Kind kind =
            behaviour == Behaviour::AtFirstSample && k == 0 ? SlotExpectation::Either
            : behaviour == Behaviour::AtLastSample && last  ? SlotExpectation::Either
                                                            : SlotExpectation::At;
        // Opening: the main contact leaves the closed level, the resistor
        // reaches the open one. Closing: the resistor leaves the open level,
        // the main contact reaches the closed one.
        if (behaviour == Behaviour::ResistorOnly) {
            fill(at, kOnResistor);
            contact.slots[opens ? mainSlot : resistorSlot] = {kind, at};
            continue;
        }
        fill(at, staged ? kOnResistor : opens ? kOpen : kClosed);
        if (staged && at + dwell < n) fill(at + dwell, opens ? kOpen : kClosed);
        const int second = staged ? at + dwell : at;
        const SlotExpectation::Kind secondKind = second < n ? kind : SlotExpectation::NotFound;
        contact.slots[opens ? mainSlot : resistorSlot] = {kind, at};
        contact.slots[opens ? resistorSlot : mainSlot] = {secondKind == SlotExpectation::At && second >= n - 1
                                                              ? SlotExpectation::Either
                                                              : secondKind,
                                                          second};
        if (behaviour == Behaviour::BouncesToTheEnd && last) {
            // From the operation on, the contact chatters between its old and new state.
            for (int i = second + dwell; i < n; i += 6)
                for (int j = i; j < std::min(i + 3, n); ++j) s[j] = opens ? kClosed : kOpen;
            contact.slots[mainSlot] = {SlotExpectation::Within, at};
            contact.slots[resistorSlot] = {SlotExpectation::Within, at};
        }
    }
    if (behaviour == Behaviour::Returns) {
        // Back to the state before the last operation, before the record ends.
        const bool lastOpened = Opens(type, ops - 1);
        fill(n * (ops + 1) / (ops + 2), lastOpened ? kClosed : kOpen);
    }
    return contact;
}

// The shot's plan: every time judged between 0.1 ms and far beyond the
// record, spreads against a limit no shot reaches.
PlanBuilder WideLimits(std::uint8_t rateFlags) {
    PlanBuilder plan;
    for (int t = 0; t < 4; ++t) {
        plan.ContactLimit(t * kLimitsPerTime, 0.1).ContactLimit(t * kLimitsPerTime + 1, 1e6);
        plan.ContactLimit(t * kLimitsPerTime + 2, 1e6);
    }
    for (int i = 0; i < 8; i += 2) plan.IntervalLimit(i, 0.0).IntervalLimit(i + 1, 1e6);
    plan.RateFlags(rateFlags).PassFailCheck(1);
    return plan;
}

struct ProgramReading {
    bool ostaline;
    ReportValues values;
    bool openSpreadPass;  // the analysis's own verdict on the open spread
};

class ContactSweepTest : public TickwellGlobalsTest {
protected:
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;

    // The report values of the shot file in both programs.
    std::vector<ProgramReading> Read(const ShotFileBuilder& shot) {
        const std::string path = shot.Write(dir / "SHOT1.DAT");
        std::vector<ProgramReading> readings;
        const OstalineReading ostaline = ReadOstalineValues(path);
        readings.push_back({true, ostaline.values, ostaline.openSpreadPass});
        CTimerTest tickwell;
        EXPECT_EQ(tickwell.Load(path), 1);
        readings.push_back({false, {}, tickwell.results.spreads[0].spreadPass != 0});
        tickwell.FillReportValues(readings.back().values);
        return readings;
    }
};

std::optional<double> TimeOf(const std::string& text) {
    if (text == kTimeNotFoundText) return std::nullopt;
    return std::strtod(text.c_str() + (text.rfind('*', 0) == 0 ? 1 : 0), nullptr);
}

// The kind and resistor flag of a time slot.
int KindOf(int slot) { return slot < 2 ? kReportOpen : slot < 4 ? kReportClose : kReportSecondOpen; }

struct SweepCase {
    ShotFileBuilder::Form form;
    Rate rate;
    RecordLength length;
    int type;
    bool resistor;
    Behaviour behaviour;
};

std::vector<SweepCase> SweepCases() {
    std::vector<SweepCase> cases;
    for (const ShotFileBuilder::Form form : {ShotFileBuilder::Form::Tickwell, ShotFileBuilder::Form::Ostaline})
        for (const Rate& rate : kRates)
            for (const RecordLength& length : kLengths)
                for (int type = 0; type <= 4; ++type)
                    for (const bool resistor : {false, true})
                        for (const Behaviour behaviour : kBehaviours) {
                            const bool staging = behaviour == Behaviour::ResistorOnly || behaviour == Behaviour::MainOnly;
                            if (!resistor && staging) continue;
                            if (OperationCount(type) == 1 && behaviour == Behaviour::FirstOperationOnly) continue;
                            cases.push_back({form, rate, length, type, resistor, behaviour});
                        }
    return cases;
}

TEST_F(ContactSweepTest, EveryBehaviourAtEveryRateAndRecordLengthReadsATimeOnlyForWhatHappened) {
    for (const auto& [form, rate, length, type, resistor, behaviour] : SweepCases()) {
        const int n = length.samples;
        SCOPED_TRACE(std::string(form == ShotFileBuilder::Form::Tickwell ? "Tickwell's file, " : "Ostaline's file, ") +
                     rate.name + ", " + length.name + ", type " + std::to_string(type) +
                     (resistor ? " with resistors, " : ", ") + NameOf(behaviour));
        const GeneratedContact c1 = Generate(type, resistor, behaviour, n);
        const GeneratedContact c2 = Generate(type, resistor, Behaviour::Operates, n);
        ShotFileBuilder shot;
        shot.SetForm(form).Type(static_cast<std::uint16_t>(type)).Resistor(resistor ? 1 : 0).Plan(WideLimits(rate.flags));
        if (length.oldFormat) shot.Identifier(0xAB01);
        shot.Channel(1, c1.samples).Channel(2, c2.samples);
        shot.Channel(kTravelCode, testsupport::TravelRamp(n, 0, n - 1, 1000, 3000));
        // Operations closer together than a search's run are a record too
        // short for its rate: there a time found need only lie in the record.
        const int runs = 600 / (rate.flags == 0x40 ? 10 : rate.flags == 0x01 ? 20 : 1);
        const bool roomy = n / (OperationCount(type) + 2) > runs + std::max(2, n / 50);

        for (const ProgramReading& reading : Read(shot)) {
            SCOPED_TRACE(reading.ostaline ? "Ostaline" : "Tickwell");
            const ReportValues& values = reading.values;
            ASSERT_EQ(values.contacts.size(), 2u);
            const double period = SampleTime(reading.ostaline, rate, length, 1) - SampleTime(reading.ostaline, rate, length, 0);
            const double first = SampleTime(reading.ostaline, rate, length, 0);
            const double end = SampleTime(reading.ostaline, rate, length, n - 1);
            bool found[2][6] = {};
            for (int ch = 0; ch < 2; ++ch) {
                const GeneratedContact& generated = ch == 0 ? c1 : c2;
                const ReportContact& contact = values.contacts[ch];
                for (int slot = 0; slot < 6; ++slot) {
                    if (!IsTimeCalledFor(values, slot)) continue;
                    SCOPED_TRACE("contact " + std::to_string(ch + 1) + " slot " + std::to_string(slot));
                    const ContactTimeReading time = ReadContactTime(values, contact, KindOf(slot), slot % 2 == 1);
                    const std::optional<double> t = TimeOf(time.time);
                    found[ch][slot] = t.has_value();
                    EXPECT_STREQ(time.mark, t ? "P" : "F") << time.time;
                    if (slot % 2 == 0) {
                        EXPECT_EQ(BounceText(contact, KindOf(slot)).empty(), !t);
                    }
                    const SlotExpectation& e = generated.slots[slot];
                    if (!t) {
                        EXPECT_TRUE(e.kind != SlotExpectation::At || !roomy)
                            << "a transition at sample " << e.index << " reads not found";
                        continue;
                    }
                    EXPECT_GT(*t, first + 1e-9) << "a time at the first sample";
                    EXPECT_LE(*t, end + 1e-9) << "a time past the record's end";
                    EXPECT_NE(e.kind, SlotExpectation::NotFound) << "a time " << *t << " for what did not happen";
                    const double at = SampleTime(reading.ostaline, rate, length, e.index);
                    if (e.kind == SlotExpectation::Within) {
                        EXPECT_GE(*t, at - period - 1e-9);
                    } else if (e.kind != SlotExpectation::NotFound && roomy) {
                        EXPECT_NEAR(*t, at, period + 1e-9) << "for a transition at sample " << e.index;
                    }
                }
                // The wipe is taken at the first main time only when it was found.
                if (!values.isDual) {
                    const int firstMain = StartsClosed(type) ? 0 : 2;
                    if (!found[ch][firstMain]) {
                        EXPECT_EQ(contact.wipe, 0.0);
                    }
                }
            }
            // A section's spread is there only when both contacts read its time.
            for (int slot = 0; slot < 6; ++slot) {
                if (!IsTimeCalledFor(values, slot)) continue;
                const SpreadReading spread = ReadSectionSpread(values, KindOf(slot), slot % 2 == 1);
                const bool both = found[0][slot] && found[1][slot];
                EXPECT_EQ(spread.text == kTimeNotFoundText, !both) << "slot " << slot << " " << spread.text;
                EXPECT_STREQ(spread.mark, both ? "P" : "F") << "slot " << slot;
            }
            // An on-time is there only when both its times are, and is their distance.
            const int tables = values.IsSingle() ? 1 : OperationCount(type) == 3 ? 4 : 2;
            for (int k = 0; k < tables; ++k) {
                const int a = values.IsSingle() ? (StartsClosed(type) ? 0 : 2) : k;
                const int b = values.IsSingle() ? a + 1 : k + 2;
                if (!IsTimeCalledFor(values, a) || !IsTimeCalledFor(values, b)) continue;
                for (int ch = 0; ch < 2; ++ch) {
                    const OnTimeRow row = OnTimeRowOf(values, values.contacts[ch], k);
                    SCOPED_TRACE("on-time " + std::to_string(k) + " of contact " + std::to_string(ch + 1));
                    const bool both = found[ch][a] && found[ch][b];
                    EXPECT_EQ(row.time == kTimeNotFoundText, !both) << row.time;
                    if (!both) {
                        EXPECT_STREQ(row.mark, "F");
                        continue;
                    }
                    const ReportContact& contact = values.contacts[ch];
                    EXPECT_EQ(row.time, ReportFormat("%3.3lf", std::fabs(contact.times[b] - contact.times[a])));
                }
            }
        }
    }
}

// Each program's rule on a spread as printed against its limit as printed.
bool SpreadPassesAsPrinted(bool ostaline, const std::string& printed, double limit) {
    const double spread = std::strtod(printed.c_str(), nullptr);
    const double shownLimit = std::strtod(ReportFormat("%3.3lf", limit).c_str(), nullptr);
    return ostaline ? shownLimit == 0.0 || spread <= shownLimit : shownLimit != 0.0 && spread < shownLimit;
}

// OPEN shots whose two contacts part a round spread limit apart, one sample
// less and one more, at the fine rate and the low rate: the mark of every
// form and the analysis's own agree with the printed spread.
TEST_F(ContactSweepTest, SpreadsOnInsideAndOutsideTheirLimitAreJudgedAsPrinted) {
    for (const RecordLength& length : {kLengths[0], kLengths[1]}) {
    for (const double limit : {0.1, 2.0, 5.0}) {
    for (int base = 4000; base < 4040; base += 7) {  // sample times whose differences carry rounding noise
    for (const int delta : {-1, 0, 1}) {
        const int n = length.samples;
        const int apart = static_cast<int>(std::lround(limit / (n < 12000 ? 0.1 : 0.05))) + delta;
        SCOPED_TRACE(std::string(length.name) + " limit " + std::to_string(limit) + " base " + std::to_string(base) +
                     " apart " + std::to_string(apart));
        PlanBuilder plan;
        plan.ContactLimit(kOpenLow, 0.1).ContactLimit(kOpenLow + 1, 1e6).ContactLimit(kOpenDelta, limit).PassFailCheck(1);
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(0).Plan(plan);
        shot.Channel(1, testsupport::ContactTrace(n, {base}, kClosed, kOpen));
        shot.Channel(2, testsupport::ContactTrace(n, {base + apart}, kClosed, kOpen));
        for (const ProgramReading& reading : Read(shot)) {
            SCOPED_TRACE(reading.ostaline ? "Ostaline" : "Tickwell");
            const SpreadReading spread = ReadSectionSpread(reading.values, kReportOpen, false);
            EXPECT_EQ(spread.text, ReportFormat("%3.3lf", apart * (n < 12000 ? 0.1 : 0.05)));
            const bool passes = SpreadPassesAsPrinted(reading.ostaline, spread.text, limit);
            EXPECT_STREQ(spread.mark, passes ? "P" : "F") << spread.text;
            EXPECT_EQ(reading.openSpreadPass, passes) << spread.text;
        }
    }}}}
}

// OPEN shots whose contact parts around the limits 45.0 and 60.0 ms, a
// sample either side: every time's mark agrees with the time printed.
TEST_F(ContactSweepTest, TimesOnInsideAndOutsideTheirLimitsAreJudgedAsPrinted) {
    for (const RecordLength& length : {kLengths[0], kLengths[1]}) {
    for (const double edge : {45.0, 60.0}) {
    for (int delta = -2; delta <= 2; ++delta) {
        const int n = length.samples;
        const double period = n < 12000 ? 0.1 : 0.05;
        const int at = static_cast<int>(std::lround(edge / period)) + delta;
        SCOPED_TRACE(std::string(length.name) + " limit " + std::to_string(edge) + " sample " + std::to_string(at));
        PlanBuilder plan;
        plan.ContactLimit(kOpenLow, 45.0).ContactLimit(kOpenLow + 1, 60.0).PassFailCheck(1);
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(0).Plan(plan);
        shot.Channel(1, testsupport::ContactTrace(n, {at}, kClosed, kOpen));
        for (const ProgramReading& reading : Read(shot)) {
            SCOPED_TRACE(reading.ostaline ? "Ostaline" : "Tickwell");
            const ContactTimeReading time = ReadContactTime(reading.values, reading.values.contacts[0], kReportOpen, false);
            const double printed = std::strtod(time.time.c_str(), nullptr);
            EXPECT_NEAR(printed, SampleTime(reading.ostaline, kRates[0], length, at), 1e-9);
            EXPECT_STREQ(time.mark, printed >= 45.0 && printed <= 60.0 ? "P" : "F") << time.time;
        }
    }}}
}

// ---- Contacts as the instrument records them ----
// Glitches, bounces, chatter and slow edges around each operation: an
// operation reads the first sample of the state the generator settled the
// contact in (for a slow edge, the first sample past the slot's threshold),
// and what never settled reads "not found", in both programs and every form.

constexpr std::uint16_t kMidLevel = 120;  // above the closed band, below every open threshold
constexpr int kClosedBand = 17;           // at or below it a contact is closed
constexpr int kPlainOpen = 150, kResistorOpen = 244, kPlainMake = 100;

enum class Shape { Clean, Glitches, NeverMovesWithGlitches, Chatter, Bounces, SlowEdges, AlreadyThere };
enum class Outcome { Completes, NextFails, ItselfFails };

struct SignalShape {
    Shape shape = Shape::Clean;
    int width = 0;               // glitch width or ramp length in samples
    bool midLevel = false;       // glitches to the mid level rather than the opposite state
    int bounces = 0;             // bounces of the bounced stage
    bool longBounces = false;    // each bounce as long as the rate allows, else one sample
    int bouncedOperation = 0;
    int bouncedStage = 0;        // 0: where the contact leaves its state; 1: a resistor contact's second level
    bool backToResistor = false; // a plain contact's close bounces up to the resistor level
    Outcome outcome = Outcome::Completes;
};

std::string NameOf(const SignalShape& s) {
    switch (s.shape) {
    case Shape::Clean: return "clean";
    case Shape::Glitches:
    case Shape::NeverMovesWithGlitches:
    case Shape::Chatter:
        return std::string(s.shape == Shape::Chatter ? "chatter" : s.shape == Shape::Glitches ? "glitches" : "never moves, glitches") +
               " of " + std::to_string(s.width) + (s.midLevel ? " at the mid level" : " at the opposite state");
    case Shape::SlowEdges: return "slow edges of " + std::to_string(s.width);
    case Shape::AlreadyThere: return "in the first operation's state from sample 1";
    case Shape::Bounces: break;
    }
    static const char* const outcomes[] = {"completes", "the next operation fails", "fails"};
    return std::to_string(s.bounces) + (s.longBounces ? " long" : " short") + " bounces of operation " +
           std::to_string(s.bouncedOperation) + " stage " + std::to_string(s.bouncedStage) +
           (s.backToResistor ? " to the resistor level" : "") + ", " + outcomes[static_cast<int>(s.outcome)];
}

std::vector<SignalShape> SignalShapes(int type, bool resistor) {
    std::vector<SignalShape> shapes{{Shape::Clean}, {Shape::AlreadyThere}, {Shape::SlowEdges, 5}, {Shape::SlowEdges, 50}};
    for (const Shape shape : {Shape::Glitches, Shape::NeverMovesWithGlitches, Shape::Chatter})
        for (const int width : {1, 3})
            for (const bool mid : {false, true}) {
                if (shape == Shape::Chatter && width == 3) continue;
                SignalShape s{shape, width};
                s.midLevel = mid;
                shapes.push_back(s);
            }
    const int ops = OperationCount(type);
    for (int k = 0; k < ops; ++k)
        for (int stage = 0; stage < (resistor ? 2 : 1); ++stage)
            for (const bool backToResistor : {false, true}) {
                if (backToResistor && (resistor || Opens(type, k))) continue;
                for (const auto& [bounces, longBounces] : {std::pair{1, false}, std::pair{10, true}, std::pair{3, true}})
                    for (const Outcome outcome : {Outcome::Completes, Outcome::NextFails, Outcome::ItselfFails}) {
                        if (outcome == Outcome::NextFails && k == ops - 1) continue;
                        if (outcome == Outcome::ItselfFails && stage == 1) continue;  // its first level was reached
                        SignalShape s{Shape::Bounces};
                        s.bounces = bounces;
                        s.longBounces = longBounces;
                        s.bouncedOperation = k;
                        s.bouncedStage = stage;
                        s.backToResistor = backToResistor;
                        s.outcome = outcome;
                        shapes.push_back(s);
                    }
            }
    return shapes;
}

struct RealContact {
    std::vector<std::uint16_t> samples;
    std::optional<int> slots[6];  // the sample each time slot should read, or none
    int longestOperation = 0;     // samples from an operation's start to its settled last level
};

// A contact of the shape through the shot type's operations, n samples.
// Operation k starts at n (k + 1) / (operations + 2); a resistor contact
// dwells `dwell` samples on the resistor level. Glitches and chatter lie
// midway between the operations (and the record's ends), `quiet` samples
// clear of an operation's end.
RealContact GenerateReal(int type, bool resistor, const SignalShape& shape, int n, int bounceLength, int quiet) {
    RealContact contact;
    std::vector<std::uint16_t>& s = contact.samples;
    const int ops = OperationCount(type);
    const int dwell = std::max(2, n / 100);
    s.assign(n, StartsClosed(type) ? kClosed : kOpen);
    const auto fill = [&](int from, std::uint16_t level) {
        for (int i = std::max(from, 0); i < n; ++i) s[i] = level;
    };
    const auto set = [&](int i, std::uint16_t level) {
        if (i >= 0 && i < n) s[i] = level;
    };
    int performed = shape.shape == Shape::NeverMovesWithGlitches ? 0 : ops;
    if (shape.shape == Shape::Bounces && shape.outcome != Outcome::Completes)
        performed = shape.bouncedOperation + 1;
    std::vector<int> starts;
    std::vector<int> ends;
    for (int k = 0; k < performed; ++k) {
        const bool opens = Opens(type, k);
        int at = n * (k + 1) / (ops + 2);
        // The levels the operation steps through, and each one's threshold.
        std::vector<std::uint16_t> levels{opens ? kClosed : kOpen};
        if (resistor) levels.push_back(kOnResistor);
        levels.push_back(opens ? kOpen : kClosed);
        if (shape.shape == Shape::AlreadyThere && k == 0) {
            fill(1, levels.back());  // already in the operation's state: no time
            starts.push_back(1);
            ends.push_back(1);
            continue;
        }
        starts.push_back(at);
        std::vector<int> stageStart;
        std::vector<int> rampLength;
        bool failed = false;
        for (int stage = 0; stage + 1 < static_cast<int>(levels.size()) && !failed; ++stage) {
            const std::uint16_t from = levels[stage], to = levels[stage + 1];
            stageStart.push_back(at);
            rampLength.push_back(0);
            if (shape.shape == Shape::Bounces && k == shape.bouncedOperation && stage == shape.bouncedStage) {
                const std::uint16_t back = shape.backToResistor ? kOnResistor : from;
                const int length = shape.longBounces ? bounceLength : 1;
                for (int b = 0; b < shape.bounces; ++b) {
                    for (int i = 0; i < length; ++i) set(at + 2 * b * length + i, to);
                    for (int i = 0; i < length; ++i) set(at + (2 * b + 1) * length + i, back);
                }
                at += 2 * shape.bounces * length;  // the state settles after the last bounce
                stageStart.back() = at;
                if (shape.outcome == Outcome::ItselfFails) {
                    fill(at, from);  // the contact falls back and stays
                    failed = true;
                    break;
                }
                fill(at, to);
            } else if (shape.shape == Shape::SlowEdges) {
                for (int j = 0; j < shape.width; ++j) set(at + j, static_cast<std::uint16_t>(from + (to - from) * (j + 1) / shape.width));
                fill(at + shape.width, to);
                rampLength.back() = shape.width;
                at += shape.width;
            } else {
                fill(at, to);
            }
            at += dwell;
        }
        ends.push_back(at);
        contact.longestOperation = std::max(contact.longestOperation, at - starts.back());
        if (failed) break;
        // The sample where a stage passes a threshold: its settled start, or
        // on a ramp the first ramp sample past it.
        const auto past = [&](int stage, auto passes) {
            if (rampLength[stage] == 0) return stageStart[stage];
            for (int j = 0; j < rampLength[stage]; ++j)
                if (stageStart[stage] + j < n && passes(s[stageStart[stage] + j])) return stageStart[stage] + j;
            return stageStart[stage] + rampLength[stage];
        };
        const int lastStage = static_cast<int>(stageStart.size()) - 1;
        const int openLevel = resistor ? kResistorOpen : kPlainOpen;
        if (opens) {
            const int main = k == 2 ? 4 : 0;
            contact.slots[main] = past(0, [](int v) { return v > kClosedBand; });
            contact.slots[main + 1] = past(lastStage, [&](int v) { return v >= openLevel; });
        } else if (resistor) {
            contact.slots[3] = past(0, [](int v) { return v < kResistorOpen; });
            contact.slots[2] = past(lastStage, [](int v) { return v <= kClosedBand; });
        } else {
            contact.slots[2] = past(0, [](int v) { return v < kPlainMake; });
        }
    }
    if (shape.shape == Shape::Glitches || shape.shape == Shape::NeverMovesWithGlitches || shape.shape == Shape::Chatter) {
        std::vector<int> places;
        if (performed == 0) {
            for (int k = 0; k < ops + 1; ++k) places.push_back(n * (2 * k + 1) / (2 * ops + 2));
        } else {
            places.push_back(starts[0] / 2);
            for (std::size_t k = 0; k < starts.size(); ++k) {
                const int from = ends[k] + quiet;
                const int to = k + 1 < starts.size() ? starts[k + 1] : n;
                places.push_back((from + to) / 2);
            }
        }
        const int burst = shape.shape == Shape::Chatter ? 30 : shape.width;
        for (const int at : places) {
            if (at < 2 || at + burst >= n - 1) continue;
            const std::uint16_t held = s[at];
            const std::uint16_t other = shape.midLevel ? kMidLevel : held < 128 ? kOpen : kClosed;
            for (int j = 0; j < burst; ++j)
                if (shape.shape != Shape::Chatter || j % 2 == 0) s[at + j] = other;
        }
    }
    return contact;
}

TEST_F(ContactSweepTest, GlitchesBouncesChatterAndSlowEdgesReadTheSettledStateInBothPrograms) {
    constexpr RecordLength lengths[] = {kLengths[0], kLengths[1], kLengths[2], {"8000", 8000, false}, kLengths[3]};
    for (const Rate& rate : kRates)
        for (const RecordLength& length : lengths)
            for (int type = 0; type <= 4; ++type)
                for (const bool resistor : {false, true})
                    for (const SignalShape& shape : SignalShapes(type, resistor)) {
        const int n = length.samples;
        // Bounces of up to 20 samples at the fine rate, of 5 samples (a few
        // ms) at the slow ones.
        const int bounceLength = rate.flags == 0 ? 20 : 5;
        // The longest window of either program's searches, in samples.
        const int window = 600 / (rate.flags == 0x40 ? 5 : rate.flags == 0x01 ? 10 : 1);
        SCOPED_TRACE(std::string(rate.name) + ", " + length.name + ", type " + std::to_string(type) +
                     (resistor ? " with resistors, " : ", ") + NameOf(shape));
        const RealContact c1 = GenerateReal(type, resistor, shape, n, bounceLength, window);
        const RealContact c2 = GenerateReal(type, resistor, {}, n, bounceLength, window);
        // Operations closer together than the searches' windows (with the
        // glitches between them clear of those windows) are a record too
        // short for its rate: there a time found need only lie in the record.
        const bool roomy = n / (OperationCount(type) + 2) > 2 * window + c1.longestOperation + 40;
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(static_cast<std::uint16_t>(type)).Resistor(resistor ? 1 : 0);
        shot.Plan(WideLimits(rate.flags));
        if (length.oldFormat) shot.Identifier(0xAB01);
        shot.Channel(1, c1.samples).Channel(2, c2.samples);
        for (const ProgramReading& reading : Read(shot)) {
            SCOPED_TRACE(reading.ostaline ? "Ostaline" : "Tickwell");
            const ReportValues& values = reading.values;
            ASSERT_EQ(values.contacts.size(), 2u);
            for (int slot = 0; slot < 6; ++slot) {
                if (!IsTimeCalledFor(values, slot)) continue;
                SCOPED_TRACE("slot " + std::to_string(slot));
                const ContactTimeReading time = ReadContactTime(values, values.contacts[0], KindOf(slot), slot % 2 == 1);
                const std::optional<double> t = TimeOf(time.time);
                EXPECT_STREQ(time.mark, t ? "P" : "F") << time.time;
                const std::optional<int>& expected = c1.slots[slot];
                if (!roomy) {
                    if (t) {
                        EXPECT_GT(*t, SampleTime(reading.ostaline, rate, length, 0) + 1e-9);
                        EXPECT_LE(*t, SampleTime(reading.ostaline, rate, length, n - 1) + 1e-9);
                    }
                    continue;
                }
                if (!expected) {
                    EXPECT_FALSE(t) << "a time " << time.time << " for what never settled";
                    continue;
                }
                ASSERT_TRUE(t) << "the contact settled at sample " << *expected << " reads not found";
                EXPECT_NEAR(*t, SampleTime(reading.ostaline, rate, length, *expected), 1e-6)
                    << "the contact settled at sample " << *expected;
            }
        }
    }
}

}  // namespace
