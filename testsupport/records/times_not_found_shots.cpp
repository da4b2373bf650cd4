#include "testsupport/records/times_not_found_shots.h"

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

std::vector<NamedShot> TimesNotFoundShots() {
    return {
        {"O-C that never closes", OpenCloseNeverClosesShot(false)},
        {"O-C that never closes, dead-time limits", OpenCloseNeverClosesShot(true)},
        {"O-C-O that never re-opens", OpenCloseOpenNeverReopensShot()},
        {"CLOSE with resistors that never touches", CloseWithResistorsNeverTouchesShot()},
    };
}

}  // namespace testsupport
