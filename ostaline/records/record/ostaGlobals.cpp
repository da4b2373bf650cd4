/*
 * Sets up the working plan and converts between sample indices and times for the shot in hand. The
 * constructor clears graph state, then InitDefaults rebuilds the plan from built-in values and
 * loads the default plan file when GetDefaultPlanPath names one. A few fields are then set again,
 * whatever the file held. SamplePeriod picks the period from the plan's rate flags and doubles it
 * for a low-rate shot. IndexToTime and TimeToIndex build on it, and ManualStrokeScale scales
 * travel by the ratio of the plan's manual stroke to the measured one.
 */
#include "ostaline/records/record/ostaGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ostaline/records/record/ostaDefaultPlanPath.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "ostaline/records/record/ostaSamplePeriods.h"

namespace {

// Rate flag bits of plan.rateFlags; the half-ms bit is tested first, so it wins when both are set.
constexpr std::uint8_t kRateHalfMs = 0x40;
constexpr std::uint8_t kRateOneMs = 0x01;

void SetChannelColour(TestPlanRecord& plan, int firstCode, int lastCode, std::uint32_t colour) {
    // Inclusive range: codes 1..24 give 24 channels this colour.
    for (int code = firstCode; code <= lastCode; ++code) {
        plan.customColour[code] = colour;
        plan.channelDisplay[code].colourIndex = 0xFFFF;
    }
}

void SetDefaultTravelPoints(TravelAnalysis& travel) {
    travel.point1 = TravelPoint{1, 25.0, 25.0};
    travel.point2 = TravelPoint{1, 50.0, 50.0};
}

}  // namespace

ostaGlobals::ostaGlobals() {
    ClearGraphState();
    InitDefaults();
}

void ostaGlobals::ClearGraphState() { std::memset(graphWork.graphState, 0, sizeof graphWork.graphState); }

void ostaGlobals::InitDefaults() { InitDefaults(GetDefaultPlanPath()); }

void ostaGlobals::InitDefaults(const std::string& defaultPlanPath) {
    plan = TestPlanRecord{};
    plan.unitSystem = kUnitsEnglish;
    SetUnits();
    for (ChannelDisplay& display : plan.channelDisplay) display = ChannelDisplay{1, 7, 0};
    SetChannelColour(plan, 1, 24, 0x000000FF);
    SetChannelColour(plan, 25, 27, 0x0000FF00);
    SetChannelColour(plan, 28, 33, 0x00FF0000);
    SetChannelColour(plan, 96, 97, 0x00FFFF00);
    plan.channelDisplay[25].onOffTrace = 0;
    plan.channelDisplay[26].onOffTrace = 0;
    for (int slot = 0; slot < 6; ++slot) plan.pageChannels[0][slot] = static_cast<std::uint16_t>(slot + 1);
    plan.pageChannels[0][12] = 1;  // V1
    plan.pageChannels[0][13] = 2;  // V2
    plan.pageChannels[0][14] = 1;  // I1
    plan.pageChannels[0][16] = 1;  // T1
    plan.stateThreshold = 20;
    plan.contactThreshold = 220;
    plan.reservedA = 10;
    plan.reservedB = 5;
    SetDefaultTravelPoints(plan.openTravel);
    SetDefaultTravelPoints(plan.closeTravel);

    if (!defaultPlanPath.empty()) LoadPlan(defaultPlanPath);  // a missing file keeps the defaults

    // Set again after loading, so a loaded file can't change these.
    plan.stateThreshold = 20;
    for (int i = 0; i < kPlanContacts; ++i) plan.wipeTravelChannel[i] = 0;
    plan.passFailCheck = 1;
}

double ostaGlobals::SamplePeriod(const TestPlanRecord& plan, const ShotHeaderState& shot) {
    double period = 0.05;
    if (plan.rateFlags & kRateHalfMs) {
        period = 0.5;
    } else if (plan.rateFlags & kRateOneMs) {
        period = 1.0;
    }
    // No rate flag gives 0.05 ms; a low-rate shot doubles it to 0.1 ms.
    return shot.lowRate ? 2.0 * period : period;
}

double ostaGlobals::IndexToTime(int index) const {
    // At low rate index 0 is time 0; otherwise index 0 already lies one period in.
    return shot.lowRate ? index * SamplePeriod() : (index + 1) * SamplePeriod();
}

int ostaGlobals::TimeToIndex(double ms, double samplePeriod) {
    const double whole = WholePeriods(ms, samplePeriod);
    // NaN and magnitudes of 9e15 or more give index 0.
    if (!(std::fabs(whole) < 9.0e15)) return 0;  // no meaningful low bits
    // Only the low 16 bits count, so period counts wrap every 65536; a count of 1 gives index 0,
    // and 0 also clamps to 0.
    const auto low = static_cast<std::uint16_t>(static_cast<std::int64_t>(whole) & 0xFFFF);
    const int index = low - 1;
    return index < 0 ? 0 : index;
}

void ostaGlobals::ComputeStrokeScale() {
    // Each travel channel has its own factor, from its own samples: here the
    // channel in hand, never another channel a graph page happens to show.
    strokeScale = ManualStrokeScale(plan, samples, shot.sampleCount, countsPerUnit);
}

double ManualStrokeScale(const TestPlanRecord& plan, std::span<const std::uint8_t> trace, std::int32_t count,
                         double countsPerUnit) {
    if (!plan.ManualStrokeOn(GetUnitSystemInfo(plan.unitSystem).displayFactor) || countsPerUnit == 0.0) return 1.0;
    // Limited to the number of 16-bit samples the trace holds, two bytes each.
    count = std::min(count, static_cast<std::int32_t>(trace.size() / 2));
    if (count < 1) return 1.0;
    const int first = GetSample16(trace.data(), 0);
    const int last = GetSample16(trace.data(), count - 1);
    // Measured stroke in plan units: the first-to-last sample difference over counts per unit,
    // with its sign dropped.
    const double measured = std::abs(last - first) / countsPerUnit;
    return ManualStrokeScale(plan.manualStrokeValue, measured);
}

int ostaGlobals::FindChannel(int code, int* index) const {
    // Rows beyond kMaxShotChannels are never read; on a match the row goes to *index when index is
    // non-null.
    const int rows = std::min(shot.channelCount, static_cast<std::int32_t>(kMaxShotChannels));
    for (int row = 0; row < rows; ++row) {
        if (shot.channels[row].code == code) {
            if (index) *index = row;
            return 1;
        }
    }
    return 0;
}
