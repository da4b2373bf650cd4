#pragma once
// The read-out table of an on-screen graph page, refreshed at every cursor
// movement, without a window: for each shot of the document (row k + 1) its
// name, the time, current, voltage, stroke, velocity and resistance at the
// cursor. While the chart holds a reference point the time shows the
// difference from it, and in measure mode the strokes and velocities too;
// the texts of the measuring box are kept from those movements.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/chart/chart_model.h"

namespace tickwell {

// Columns of the read-out table.
enum ReadoutColumn : int {
    kReadoutName = 0,
    kReadoutTime = 1,
    kReadoutCurrent = 2,
    kReadoutVoltage = 3,
    kReadoutStroke = 4,
    kReadoutVelocity = 5,
    kReadoutResistance = 6,
    kReadoutColumns = 7,
};

// One shot's samples as the page build left them (8-bit current and voltage,
// 16-bit travel and resistance samples low byte first). A span may be shorter
// than the shot or empty.
struct ReadoutShot {
    std::string name;  // the shot's name (up to its first '.')
    std::span<const std::uint8_t> current;
    std::span<const std::uint8_t> voltage;
    std::array<std::span<const std::uint8_t>, 3> travel;  // the page's travel traces; empty where the shot has none
    std::span<const std::uint8_t> resistance;
    int sampleCount = 0;  // the shot's samples on the page's time axis (the count of the channel read last)
    bool startsClosed = false;
};

// What the read-out needs to know of the page, the units and the plan.
class ReadoutSource {
public:
    virtual ~ReadoutSource() = default;
    virtual int CurrentCount() const = 0;
    virtual int VoltageCount() const = 0;
    virtual int TravelCount() const = 0;
    virtual bool ResistancePage() const = 0;
    // The time axis's length in ms (the longest shot's): times beyond it read nothing.
    virtual double ShotLengthMs() const = 0;
    // The sample of shot k at the time, by that shot's own rate.
    virtual int TimeToIndex(int shot, double ms) const = 0;
    // Transducer counts of shot k's travel trace 0-2 to shown distance: that
    // trace's manual-stroke factor x displayFactor / countsPerUnit.
    virtual double DistancePerCount(int shot, int trace) const = 0;
    virtual double DisplayFactor() const = 0;
    virtual double VelocityScale() const = 0;
    virtual std::string DistanceUnit() const = 0;
    virtual std::string VelocityUnit() const = 0;
    // The averaged velocity of travel trace 0-2 of shot k at the index.
    virtual double AveragedVelocity(int shot, int trace, int index) const = 0;
    // A measured move of shot k's travel trace 0-2 by that shot's velocity
    // method: the move (shown units) over deltaTime, velocity the move's
    // speed in the shown velocity unit; the result in the shown velocity unit.
    virtual double ConvertVelocity(int shot, double deltaTime, double deltaDistance, double velocity,
                                   int trace) const = 0;
};

struct ReadoutState {
    double refTime = 0.0;
    // Each row's distances of travel traces 1-3 at the reference point: a
    // row measures its own shot's move.
    std::vector<std::array<double, 3>> refDistance;
    // The measuring box's time, distance and velocity texts.
    std::array<std::string, 3> measureText;
    // For the contact override: the cursor's time and first shot's first stroke.
    double cursorTime = 0.0;
    double cursorDistance = 0.0;
};

// Fills rows 1 .. shots.size() of the table for a cursor at time t. held:
// the chart holds the reference point; measureMode: the view's measure mode.
void FillCursorReadout(double t, bool held, bool measureMode, const std::vector<ReadoutShot>& shots,
                       const ReadoutSource& source, ReadoutState& state, platform::chart::Table& table);

}  // namespace tickwell
