#include "tickwell/app/view/CursorReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "ostaline/graph/ostaChartPageHelpers.h"
#include "ostaline/records/analysis/ostaTravelCore.h"
#include "tickwell/graph/twChartPages.h"

namespace tickwell {

namespace {

constexpr double kAmperesPerCount = 0.164;
constexpr int kCurrentZero = 128;
constexpr int kResistanceCap = 20000;
constexpr char kDelta[] = "\xCE\x94";  // Greek capital delta, UTF-8
constexpr char kDeltaPrefix[] = "\xCE\x94 ";

template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The sample at the index; nothing for an index outside the samples held.
std::optional<int> ByteAt(std::span<const std::uint8_t> samples, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= samples.size()) return std::nullopt;
    return samples[static_cast<std::size_t>(index)];
}

std::optional<int> WordAt(std::span<const std::uint8_t> samples, int index) {
    if (index < 0 || static_cast<std::size_t>(index) * 2 + 1 >= samples.size()) return std::nullopt;
    const std::size_t at = static_cast<std::size_t>(index) * 2;
    return samples[at] | samples[at + 1] << 8;
}

std::string ReadoutName(const std::string& name) { return ShortLabel(CutAtFirstDot(name)); }

// Distance from the closed position: the first sample for a shot that starts
// closed, else the last sample of that travel's own channel, as its trace takes it.
double Distance(const ReadoutShot& shot, int k, int trace, int index, const ReadoutSource& source) {
    const std::span<const std::uint8_t> travel = shot.travel[trace];
    const auto sample = WordAt(travel, index);
    const auto closed = WordAt(travel, shot.startsClosed ? 0 : static_cast<int>(travel.size() / 2) - 1);
    if (!sample || !closed) return 0.0;
    return source.DistancePerCount(k, trace) * std::abs(*sample - *closed);
}

using TravelValues = std::array<std::optional<double>, 3>;

// "v", or "(v1, v2)" and "(v1, v2, v3)" for pages with more travels; a travel
// the row has none of is blank, and a row with none of the page's reads nothing.
std::string NumberList(const char* prefix, const TravelValues& values, int travelCount) {
    const int shown = std::clamp(travelCount, 1, 3);
    if (std::none_of(values.begin(), values.begin() + shown, [](const auto& v) { return v.has_value(); })) return "";
    const auto value = [&](int j) { return values[j] ? Format("%s%3.2lf", prefix, *values[j]) : std::string(); };
    if (shown == 1) return value(0);
    std::string text = "(" + value(0);
    for (int j = 1; j < shown; ++j) text += ", " + value(j);
    return text + ")";
}

}  // namespace

void FillCursorReadout(double t, bool held, bool measureMode, const std::vector<ReadoutShot>& shots,
                       const ReadoutSource& source, ReadoutState& state, platform::chart::Table& table) {
    const int rows = static_cast<int>(shots.size()) + 1;
    if (table.rows < rows || table.columns < kReadoutColumns) {
        table.Resize(std::max(table.rows, rows), std::max(table.columns, static_cast<int>(kReadoutColumns)));
    }
    if (!held) state.refTime = t;
    if (t < 0.0 || t > source.ShotLengthMs()) {
        for (int row = 1; row < rows; ++row) {
            for (int column = 0; column < kReadoutColumns; ++column) table.SetText(row, column, "");
        }
        return;
    }
    const double dt = std::fabs(state.refTime - t);
    table.SetText(1, kReadoutTime, held ? Format("%.3lf %s %.3lf", t, kDelta, dt) : Format("%.3lf ", t));
    state.cursorTime = t;

    const int travelCount = source.TravelCount();
    const bool overlay = shots.size() > 1;
    for (std::size_t k = 0; k < shots.size(); ++k) {
        const ReadoutShot& shot = shots[k];
        const int row = static_cast<int>(k) + 1;
        // A time inside the first sample period reads the first sample.
        const int index = std::max(0, source.TimeToIndex(static_cast<int>(k), t));
        table.SetText(row, kReadoutName, ReadoutName(shot.name));

        // Past the shot's last sample there is nothing to read: the cells stay blank.
        const bool recorded = index < shot.sampleCount;
        const auto current = recorded ? ByteAt(shot.current, index) : std::nullopt;
        const auto voltage = recorded ? ByteAt(shot.voltage, index) : std::nullopt;
        // A single shot's page without a current or voltage trace reads 0 there.
        // An overlay's row reads its own shot's samples: blank where that shot
        // has none, whatever the page lists for the other shots.
        table.SetText(row, kReadoutCurrent,
                      !overlay && source.CurrentCount() == 0 ? Format("%.2lf", 0.0)
                      : current ? Format("%.2lf", std::abs(*current - kCurrentZero) * kAmperesPerCount)
                                : std::string());
        table.SetText(row, kReadoutVoltage,
                      !overlay && source.VoltageCount() == 0 ? Format("%d", 0)
                      : voltage                              ? Format("%d", *voltage)
                                                             : std::string());

        // A single shot's page without a travel reads 0 there; an overlay's
        // row leaves a travel its shot does not have blank.
        TravelValues distance{};
        TravelValues velocity{};
        for (int j = 0; j < 3; ++j) {
            if (overlay && shot.travel[j].empty()) continue;
            distance[j] = Distance(shot, static_cast<int>(k), j, index, source);
            velocity[j] = source.AveragedVelocity(static_cast<int>(k), j, index);
        }
        if (k == 0) state.cursorDistance = distance[0].value_or(0.0);
        if (state.refDistance.size() < shots.size()) state.refDistance.resize(shots.size());
        std::array<double, 3>& reference = state.refDistance[k];
        if (!held)
            for (int j = 0; j < 3; ++j) reference[j] = distance[j].value_or(0.0);
        const char* prefix = "";
        if (measureMode && held) {
            for (int j = 0; j < 3; ++j) {
                if (!distance[j]) continue;
                const double delta = std::fabs(*distance[j] - reference[j]);
                const double moved = dt == 0.0 ? 0.0
                                               : (delta / source.DisplayFactor() / source.VelocityScale()) / (dt / 1000.0);
                velocity[j] = source.ConvertVelocity(static_cast<int>(k), dt, delta, moved, j);
                distance[j] = delta;
            }
            prefix = kDeltaPrefix;
        }
        // A velocity that the plan's manual stroke or constants (over a short
        // drag, or in a finer unit) carry past what a form prints reads as
        // not measured, as the analysis has it.
        for (auto& v : velocity)
            if (v) v = travel::Measured(*v);
        const std::string stroke = NumberList(prefix, distance, travelCount);
        const std::string speed = NumberList("", velocity, travelCount);
        table.SetText(row, kReadoutStroke, recorded ? stroke : std::string());
        table.SetText(row, kReadoutVelocity, recorded ? speed : std::string());
        if (held) {
            state.measureText = {"Time: " + Format("%s%3.2lf", prefix, dt) + "\n",
                                 "Distance: " + stroke + " " + source.DistanceUnit() + "\n",
                                 "Velocity: " + speed + " " + source.VelocityUnit() + "\n"};
        }
        const auto resistance = WordAt(shot.resistance, index);
        table.SetText(row, kReadoutResistance,
                      source.ResistancePage() && resistance ? Format("%d", std::min(*resistance, kResistanceCap) / 10)
                                                            : std::string());
    }
}

}  // namespace tickwell
