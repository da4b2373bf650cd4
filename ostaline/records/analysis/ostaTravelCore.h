#pragma once
// The travel analysis both programs run over one travel channel (16-bit
// transducer counts, low byte first): stroke, overtravel, bounce-back, the
// velocity between the plan's two analysis points, and the texts of the
// analysis points. Each program hands in, as a TravelSetting, what it does its
// own way: the conversion between sample index and time, how a distance in
// counts beyond 16 bits is held, the sample period and the channel's sample
// cap, and the time of the reference contact (CT) with what it says when
// there is none.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ostaline/records/record/TestPlanRecord.h"

namespace travel {

// The reference of FindTravelDistance that has no open line: it then measures
// either way from the close line.
inline constexpr std::uint16_t kNoOpenLine = 65535;

// How a distance of more counts than 16 bits hold is searched for.
enum class CountsOverflow {
    Clamp,  // held at 0 .. 65535
    Wrap,   // kept modulo 65536
};

struct TravelSetting {
    bool startsClosed = false;
    double countsPerUnit = 1.0;  // transducer counts per stored distance unit
    double displayFactor = 1.0;  // shown distance units per stored unit: a point's distance is a plan number as shown
    double strokeScale = 1.0;    // manual stroke over measured stroke; 1 without a manual stroke
    // The stroke the plan sets by hand, which the reports show in place of
    // the measured one; none without a manual stroke.
    std::optional<double> manualStroke;
    double velocityScale = 1.0;  // stored distance units per velocity distance unit
    std::uint16_t velocityMode = 0;  // 0 distance / time, 1 C / time, 2 C x distance / stroke, 3 C / C2
    double velocityConstant = 0.0;
    double velocityConstant2 = 0.0;
    // ms a sample. Both programs' timeToIndex reads sample i from (i + 1)
    // periods on, at every rate and in every record form.
    double samplePeriod = 0.0;
    // The most samples a channel holds (0: no cap). The loader sets the last
    // slot, cap - 1, to a copy of the one before it, so a channel that fills
    // its cap recorded its travel only up to sample cap - 2.
    int sampleCap = 0;
    CountsOverflow overflow = CountsOverflow::Clamp;
    std::function<int(double)> timeToIndex;    // ms to sample index
    std::function<double(int)> indexToTime;    // sample index to ms
    // CT in ms; false when the shot has no reference contact (the program
    // says so its own way). Asked only when a point needs CT.
    std::function<bool(double&)> contactTime;
};

// What one travel channel measured, and its pass marks against the limits.
struct TravelMeasures {
    double stroke = 0.0;      // travel units, as measured
    double velocity = 0.0;    // velocity units, scaled by the manual stroke
    double overtravel = 0.0;  // travel units, scaled by the manual stroke
    double bounceBack = 0.0;  // travel units, scaled by the manual stroke
    bool strokePass = true;
    bool velocityPass = true;
    bool overtravelPass = true;
    bool bounceBackPass = true;
    // The stroke shown (the manual stroke when the plan sets one, else the
    // measured stroke) against the stroke limits.
    bool shownStrokePass = true;
};

// Copies the measures into a program's travel result entry.
template <class Entry>
void StoreMeasures(const TravelMeasures& m, Entry& entry) {
    entry.stroke = m.stroke;
    entry.velocity = m.velocity;
    entry.overtravel = m.overtravel;
    entry.bounceBack = m.bounceBack;
    entry.strokePass = m.strokePass;
    entry.velocityPass = m.velocityPass;
    entry.overtravelPass = m.overtravelPass;
    entry.bounceBackPass = m.bounceBackPass;
    entry.shownStrokePass = m.shownStrokePass;
}

// 16-bit sample i.
inline int TravelSample(const std::uint8_t* samples, int i) { return samples[2 * i] | samples[2 * i + 1] << 8; }

// A value scaled by the plan's manual stroke or velocity constants, as the
// analysis and the cursor read-outs show it: one that the scaling carried past
// what a form prints (not finite, or more than 14 integer digits, as a plan
// number) reads as not measured (0).
double Measured(double value);

// |last - first| / counts per unit; 0 for no samples.
double MeasuredStroke(const std::uint8_t* samples, int n, double countsPerUnit);
// Largest minus smallest deviation from the first sample, in travel units.
double TravelRange(const std::uint8_t* samples, int n, double countsPerUnit);
// SLOW-C: the final position (sample 3) then the touch positions (samples 0-2),
// in shown units; a channel shorter than four samples repeats its last one.
void SlowCloseDistances(const std::uint8_t* samples, int n, double countsPerUnit, double displayFactor,
                        double out[4]);

// The largest and smallest deviation from the first sample and their first
// indexes (highest >= 0 and lowest <= 0, at index 0 when no sample passes the first).
void FindTravelExtremes(const std::uint8_t* samples, int n, int& lowest, int& highest, int& lowestIndex,
                        int& highestIndex);

// The whole measure of one channel (not dual, not SLOW-C) against limits.
void MeasureTravel(const TravelSetting& setting, const TravelAnalysis& limits, const std::uint8_t* samples, int n,
                   TravelMeasures& out);

// The velocity between limits' two analysis points by the setting's velocity
// mode, before the manual-stroke scale. False (velocity 0) when a point needs
// CT and the setting's contactTime has none, or when the mode takes the
// velocity between the points and either is none (kNoTravelPoint).
bool TravelVelocity(const TravelSetting& setting, double stroke, const TravelAnalysis& limits,
                    const std::uint8_t* samples, int n, double& velocity);

// Time (ms) and distance from the close position (travel units) of one
// analysis point; ctTime is CT. Both 0 when the point is not found or is none
// (also a point whose value is no plan number, TestPlanRecord::IsPlanNumber).
// A time-offset point is held to the channel's last recorded sample; a point
// at or past it reads that sample at the time the program reads it.
void FindTravelPoint(const TravelSetting& setting, bool firstPoint, double stroke, const TravelPoint& point,
                     const std::uint8_t* samples, int n, double ctTime, double& time, double& distance);

// The first sample from start towards the open end at least distance counts
// away from closeLine (towards openLine, or either way with kNoOpenLine).
// Shots that start closed scan forward, others backward (from the last sample
// when start is 0).
bool FindTravelDistance(const TravelSetting& setting, int start, const std::uint8_t* samples, int n,
                        std::uint16_t distance, std::uint16_t openLine, std::uint16_t closeLine, int& index,
                        double& time);

// The short text of an analysis point ("CT", "25.00 Percent", "0.50 in." ...),
// distances times displayFactor in unitText; empty for no point, and for a
// point whose value is no plan number as shown.
void FormatTravelReference(const TravelPoint& point, bool firstPoint, double displayFactor, const char* unitText,
                           std::string& text);

}  // namespace travel
