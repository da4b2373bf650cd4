#include "testsupport/records/times_not_found_shots.h"

#include <cmath>
#include <limits>

namespace testsupport {

namespace {

constexpr int kMs = 20;  // samples a millisecond

// Contact channel bytes: 0 closed, 255 fully open, 200 on the insertion
// resistor only (above the no-resistor threshold, below a resistor shot's 244).
constexpr std::uint16_t kClosed = 0;
constexpr std::uint16_t kOpen = 255;
constexpr std::uint16_t kOnResistor = 200;

// Tickwell's limit indices of PlanBuilder::ContactLimit and IntervalLimit.
constexpr int kOpenLow = 0, kOpenHigh = 1, kCloseLow = 6, kCloseHigh = 7, kCloseResLow = 9, kCloseResHigh = 10;
constexpr int kOpenDelta = 2, kOpenResLow = 3, kOpenResHigh = 4, kCloseDelta = 8;
constexpr int kLiveLow = 0, kLiveHigh = 1, kDeadLow = 4, kDeadHigh = 5;

// A contact that starts closed and toggles at each time (ms).
std::vector<std::uint16_t> StartsClosed(const std::vector<int>& ms) {
    std::vector<int> edges;
    for (int t : ms) edges.push_back(t * kMs);
    return ContactTrace(kNotFoundShotSamples, edges, kClosed, kOpen);
}

ShotFileBuilder TickwellShot(std::uint16_t type, bool resistor, const PlanBuilder& plan) {
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(type).Resistor(resistor ? 1 : 0).Plan(plan);
    return shot;
}

PlanBuilder OperationLimits() {
    PlanBuilder plan;
    plan.ContactLimit(kOpenLow, 20.0).ContactLimit(kOpenHigh, 60.0);
    plan.ContactLimit(kCloseLow, 250.0).ContactLimit(kCloseHigh, 350.0);
    return plan;
}

}  // namespace

ShotFileBuilder OpenCloseNeverClosesShot(bool deadTimeLimits) {
    PlanBuilder plan = OperationLimits();
    if (deadTimeLimits) plan.IntervalLimit(kDeadLow, 200.0).IntervalLimit(kDeadHigh, 300.0);
    return TickwellShot(2, false, plan).Channel(1, StartsClosed({50})).Channel(2, StartsClosed({52, 300}));
}

ShotFileBuilder OpenCloseOpenNeverReopensShot() {
    PlanBuilder plan = OperationLimits();
    plan.IntervalLimit(kDeadLow, 200.0).IntervalLimit(kDeadHigh, 300.0);
    plan.IntervalLimit(kLiveLow, 200.0).IntervalLimit(kLiveHigh, 400.0);
    return TickwellShot(4, false, plan)
        .Channel(1, StartsClosed({50, 300}))
        .Channel(2, StartsClosed({52, 300, 600}));
}

ShotFileBuilder CloseWithResistorsNeverTouchesShot() {
    PlanBuilder plan;
    plan.ContactLimit(kCloseLow, 45.0).ContactLimit(kCloseHigh, 60.0);
    plan.ContactLimit(kCloseResLow, 1.0).ContactLimit(kCloseResHigh, 60.0);
    std::vector<std::uint16_t> touches(kNotFoundShotSamples, kOpen);
    for (int i = 50 * kMs; i < kNotFoundShotSamples; ++i) touches[i] = i < 55 * kMs ? kOnResistor : kClosed;
    return TickwellShot(1, true, plan)
        .Channel(1, std::vector<std::uint16_t>(kNotFoundShotSamples, kOpen))
        .Channel(2, touches);
}

namespace {

// A contact whose level steps at each sample index: levels[0] until
// steps[0], levels[1] until steps[1], ... (indices in samples).
std::vector<std::uint16_t> Steps(const std::vector<int>& steps, const std::vector<std::uint16_t>& levels) {
    std::vector<std::uint16_t> samples(kNotFoundShotSamples, levels.back());
    int from = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (int j = from; j < steps[i] && j < kNotFoundShotSamples; ++j) samples[j] = levels[i];
        from = steps[i];
    }
    return samples;
}

const std::vector<std::uint16_t> kAlwaysClosed(kNotFoundShotSamples, kClosed);
const std::vector<std::uint16_t> kAlwaysOpen(kNotFoundShotSamples, kOpen);

// A contact that starts open and closes at t ms.
std::vector<std::uint16_t> ClosesAt(int ms) { return ContactTrace(kNotFoundShotSamples, {ms * kMs}, kOpen, kClosed); }

// OPEN: each contact parts at 50 ms and lingers between the levels for
// 1.5, 2.5 and 3.5 ms before it is fully open; no resistors, delta limit 0.
ShotFileBuilder OpenWithBounceShot() {
    PlanBuilder plan;
    plan.ContactLimit(kOpenLow, 40.0).ContactLimit(kOpenHigh, 60.0);
    ShotFileBuilder shot = TickwellShot(0, false, plan);
    for (int c = 1; c <= 3; ++c) {
        const int parts = 50 * kMs + (c - 1) * 4;
        shot.Channel(c, Steps({parts, parts + 30 + 20 * (c - 1)}, {kClosed, 128, kOpen}));
    }
    return shot;
}

// O-C-O: the first opens 1 ms apart, the closes together, the second opens
// 6 ms apart; open and close delta limits 2 ms.
ShotFileBuilder ReopenSpreadShot() {
    PlanBuilder plan = OperationLimits();
    plan.ContactLimit(kOpenDelta, 2.0).ContactLimit(kCloseDelta, 2.0);
    return TickwellShot(4, false, plan)
        .Channel(1, StartsClosed({50, 300, 600}))
        .Channel(2, StartsClosed({51, 300, 606}));
}

// OPEN with delta limit 2: contacts parting at the given times (ms), or
// never (0).
ShotFileBuilder OpenShot(const std::vector<int>& parts, const PlanBuilder& plan) {
    ShotFileBuilder shot = TickwellShot(0, false, plan);
    for (std::size_t i = 0; i < parts.size(); ++i)
        shot.Channel(static_cast<int>(i) + 1, parts[i] ? StartsClosed({parts[i]}) : kAlwaysClosed);
    return shot;
}

PlanBuilder OpenDeltaTwo() {
    PlanBuilder plan;
    plan.ContactLimit(kOpenLow, 40.0).ContactLimit(kOpenHigh, 60.0).ContactLimit(kOpenDelta, 2.0);
    return plan;
}

// CLOSE with limits 45-60 and delta limit 10: contacts close at 50, 52 and
// 55 ms; the plan overrides C1 with 0.000.
ShotFileBuilder CloseOverriddenToZeroShot() {
    PlanBuilder plan;
    plan.ContactLimit(kCloseLow, 45.0).ContactLimit(kCloseHigh, 60.0).ContactLimit(kCloseDelta, 10.0);
    plan.ContactOverride(0, 1, 0.0);
    return TickwellShot(1, false, plan).Channel(1, ClosesAt(50)).Channel(2, ClosesAt(52)).Channel(3, ClosesAt(55));
}

// CLOSE as above without the C1 override: C3 records nothing (open
// throughout) and the plan gives it 58.000.
ShotFileBuilder CloseFlatOverriddenShot() {
    PlanBuilder plan;
    plan.ContactLimit(kCloseLow, 45.0).ContactLimit(kCloseHigh, 60.0).ContactLimit(kCloseDelta, 10.0);
    plan.ContactOverride(0, 3, 58.0);
    return TickwellShot(1, false, plan).Channel(1, ClosesAt(50)).Channel(2, ClosesAt(52)).Channel(3, kAlwaysOpen);
}

// OPEN whose two contacts the plan puts exactly 2 ms apart (40 and 42 ms),
// its delta limit 2.
ShotFileBuilder DeltaAtItsLimitShot() {
    PlanBuilder plan = OpenDeltaTwo();
    plan.ContactOverride(0, 1, 40.0).ContactOverride(0, 2, 42.0);
    return OpenShot({50, 51}, plan);
}

// O-C-O whose C3 opens at 52 ms and never closes.
ShotFileBuilder ReopenAfterNoCloseShot() {
    PlanBuilder plan = OperationLimits();
    plan.IntervalLimit(kLiveLow, 200.0).IntervalLimit(kLiveHigh, 400.0);
    return TickwellShot(4, false, plan)
        .Channel(1, StartsClosed({50, 300, 600}))
        .Channel(2, StartsClosed({51, 300, 600}))
        .Channel(3, StartsClosed({52}));
}

// O-C-O with resistors. C1: main parts at 50 ms, resistor at 55; resistor
// touches at 300, main at 305; main parts at 600, resistor at 605. C2 the
// same, but its resistor stays on after the second main parting. C3 the
// same, but it stays closed after the close.
ShotFileBuilder ResistorNeverReopensShot() {
    PlanBuilder plan = OperationLimits();
    plan.ContactLimit(kOpenResLow, 1.0).ContactLimit(kOpenResHigh, 100.0);
    plan.IntervalLimit(kLiveLow, 200.0).IntervalLimit(kLiveHigh, 400.0);
    const std::vector<int> steps = {50 * kMs, 55 * kMs, 300 * kMs, 305 * kMs, 600 * kMs, 605 * kMs};
    return TickwellShot(4, true, plan)
        .Channel(1, Steps(steps, {kClosed, kOnResistor, kOpen, kOnResistor, kClosed, kOnResistor, kOpen}))
        .Channel(2, Steps(steps, {kClosed, kOnResistor, kOpen, kOnResistor, kClosed, kOnResistor, kOnResistor}))
        .Channel(3, Steps(steps, {kClosed, kOnResistor, kOpen, kOnResistor, kClosed, kClosed, kClosed}));
}

// SLOW-C and SCR with a close delta limit: no contact times to judge.
ShotFileBuilder UntimedShot(std::uint16_t type) {
    PlanBuilder plan;
    plan.ContactLimit(kCloseLow, 45.0).ContactLimit(kCloseHigh, 60.0).ContactLimit(kCloseDelta, 2.0);
    ShotFileBuilder shot = TickwellShot(type, false, plan).Channel(1, ClosesAt(50)).Channel(2, ClosesAt(51));
    if (type == 6) shot.Channel(250, {0x34, 0x12, 0x78, 0x56, 0x00});
    return shot;
}

// O-C-O whose plan overrides C1's first open with NaN and C2's close with
// +inf, or C1's close with 1e300 (each no override: no plan number).
ShotFileBuilder OverridesOutOfRangeShot(bool huge) {
    PlanBuilder plan = OperationLimits();
    if (huge) {
        plan.ContactOverride(1, 1, 1e300);
    } else {
        plan.ContactOverride(0, 1, std::nan(""));
        plan.ContactOverride(1, 2, std::numeric_limits<double>::infinity());
    }
    return TickwellShot(4, false, plan)
        .Channel(1, StartsClosed({50, 300, 600}))
        .Channel(2, StartsClosed({51, 300, 601}));
}

// OPEN whose contacts part at 50, 51 and 52 ms after the travel has moved
// 1000 counts (5 inches) in its first 40 ms; the plan overrides the wipe of
// C1 with NaN and of C2 with +inf (both no override), and of C3 with 0.75.
ShotFileBuilder WipeOverridesOutOfRangeShot() {
    PlanBuilder plan;
    plan.WipeOverride(1, std::nan("")).WipeOverride(2, std::numeric_limits<double>::infinity()).WipeOverride(3, 0.75);
    return OpenShot({50, 51, 52}, plan).Channel(28, TravelRamp(kNotFoundShotSamples, 0, 40 * kMs, 1000, 2000));
}

// A contact that starts closed or open and changes state at each time (ms);
// with resistors it dwells 5 ms on its resistor at each change.
std::vector<std::uint16_t> Operating(bool startsClosed, const std::vector<int>& ms, bool resistor, int skew) {
    std::vector<int> steps;
    std::vector<std::uint16_t> levels{startsClosed ? kClosed : kOpen};
    bool closed = startsClosed;
    for (const int t : ms) {
        steps.push_back((t + skew) * kMs);
        if (resistor) {
            levels.push_back(kOnResistor);
            steps.push_back((t + skew + 5) * kMs);
        }
        closed = !closed;
        levels.push_back(closed ? kClosed : kOpen);
    }
    return Steps(steps, levels);
}

}  // namespace

ShotFileBuilder OperatingShot(std::uint16_t type, bool resistor, const PlanBuilder& plan, int contacts) {
    static const std::vector<int> kChanges[] = {{50}, {50}, {50, 300}, {50, 300}, {50, 300, 600}, {50}, {50}};
    const bool startsClosed = type == 0 || type == 2 || type == 4;
    ShotFileBuilder shot = TickwellShot(type, resistor, plan);
    for (int c = 1; c <= contacts; ++c) shot.Channel(c, Operating(startsClosed, kChanges[type % 7], resistor, c - 1));
    if (type == 6) shot.Channel(250, {0x34, 0x12, 0x78, 0x56, 0x00});
    return shot;
}

std::vector<NamedShot> SweepShots(bool ostalineForm) {
    static const char* const kTypes[] = {"OPEN", "CLOSE", "O-C", "C-O", "O-C-O", "SLOW-C", "SCR"};
    std::vector<NamedShot> shots;
    for (std::uint16_t type = 0; type < 7; ++type) {
        for (const bool resistor : {false, true}) {
            for (int plan = 0; plan < 3; ++plan) {
                PlanBuilder limits;
                if (plan > 0) {
                    limits = OperationLimits();
                    limits.ContactLimit(kOpenDelta, 2.0).ContactLimit(kCloseDelta, 2.0);
                    limits.ContactLimit(kOpenResLow, 1.0).ContactLimit(kOpenResHigh, 100.0);
                    limits.ContactLimit(kCloseResLow, 1.0).ContactLimit(kCloseResHigh, 400.0);
                    limits.IntervalLimit(kLiveLow, 200.0).IntervalLimit(kLiveHigh, 400.0);
                    limits.IntervalLimit(kDeadLow, 200.0).IntervalLimit(kDeadHigh, 300.0);
                }
                if (plan > 1) limits.ContactOverride(0, 2, 52.5).ContactOverride(0, 1, 48.0, resistor);
                if (ostalineForm) limits.PassFailCheck(1);
                ShotFileBuilder shot = OperatingShot(type, resistor, limits, 3);
                if (ostalineForm) shot.SetForm(ShotFileBuilder::Form::Ostaline);
                const char* planName = plan == 0 ? "no limits" : plan == 1 ? "limits" : "limits and overrides";
                shots.push_back({std::string(kTypes[type]) + (resistor ? " with resistors, " : ", ") + planName, shot});
            }
        }
    }
    return shots;
}

std::vector<NamedShot> VerdictShots() {
    return {
        {"OPEN with bounce, delta limit 0", OpenWithBounceShot()},
        {"O-C-O re-opening 6 ms apart", ReopenSpreadShot()},
        {"OPEN, C2 and C3 never part", OpenShot({50, 0, 0}, OpenDeltaTwo())},
        {"OPEN, no contact parts", OpenShot({0, 0}, OpenDeltaTwo())},
        {"OPEN, 5 ms apart", OpenShot({50, 55}, OpenDeltaTwo())},
        {"CLOSE, C1 overridden to 0", CloseOverriddenToZeroShot()},
        {"CLOSE, flat C3 overridden", CloseFlatOverriddenShot()},
        {"OPEN, delta equal to its limit", DeltaAtItsLimitShot()},
        {"O-C-O, C3 never closes", ReopenAfterNoCloseShot()},
        {"O-C-O, a resistor never re-opens", ResistorNeverReopensShot()},
        {"SLOW-C with a close delta limit", UntimedShot(5)},
        {"SCR with a close delta limit", UntimedShot(6)},
        {"O-C-O, NaN and inf overrides", OverridesOutOfRangeShot(false)},
        {"O-C-O, a 1e300 override", OverridesOutOfRangeShot(true)},
        {"OPEN, NaN and inf wipe overrides", WipeOverridesOutOfRangeShot()},
    };
}

std::vector<NamedShot> TimesNotFoundShots() {
    return {
        {"O-C that never closes", OpenCloseNeverClosesShot(false)},
        {"O-C that never closes, dead-time limits", OpenCloseNeverClosesShot(true)},
        {"O-C-O that never re-opens", OpenCloseOpenNeverReopensShot()},
        {"CLOSE with resistors that never touches", CloseWithResistorsNeverTouchesShot()},
    };
}

}  // namespace testsupport
