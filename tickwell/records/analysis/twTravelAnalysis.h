#pragma once
// Tickwell's travel analysis, the last step of AnalyzeShot: per travel
// channel (codes 28-33, one 16-bit transducer count a sample) the stroke, the
// overtravel, the bounce-back and the velocity between the plan's two
// analysis points, each against the plan's travel limits. A manual stroke in
// the plan scales each channel's overtravel, bounce-back and velocity by the
// ratio of that stroke to the stroke the channel measured (OverrideFactor),
// whatever page or command runs the analysis. Multi-operation shots get the
// total travel only; SLOW-C shots four fixed distances.

#include <cstdint>

#include "ostaline/records/analysis/ostaTravelCore.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/records/record/AnalysisResults.h"

namespace tickwell {

// The manual-stroke factor of one travel channel's n samples under a plan:
// the plan's manual stroke over the stroke the channel measured (first to
// last sample); 1.0 when the plan sets no stroke by hand, its stroke is 0 or
// the channel did not move, or the stroke is not a finite distance in the
// shown unit. The read-outs scale each travel by its own.
double OverrideFactor(const TestPlanRecord& plan, const std::uint8_t* samples, int n, double countsPerUnit,
                      double displayFactor);

// No open line: FindDistancePoint measures either way from the close line.
using travel::kNoOpenLine;

// Resets the six travel entries (values 0.0, pass flags 1, travelCount 0) and
// analyses every travel channel of the directory, in directory order.
int AnalyzeTravelChannels(AnalysisResults& results);
// The travel entry AnalyzeTravelChannels gives the shot in hand's directory
// entry index: the travel channels before it in the directory; -1 for an
// entry that is no travel channel. Read-outs take a trace's analysis from it.
int TravelEntryOf(int index);
// Reads directory entry index into g_samples and analyses it into the next
// travel entry (or, for SLOW-C, into slowCloseDistances). A channel that
// cannot be read or holds no samples gives no entry.
void AnalyzeTravel(AnalysisResults& results, int index);
// entry.velocity from the record's two analysis points and the plan's
// velocity method, distances of the plan taken at the samples' own
// manual-stroke factor; 0 when a point needs contact 1's time and the shot
// has no contact channel (the velocity stays 0.0).
int CalcVelocity(const AnalysisResults& results, TravelResult& entry, const TravelAnalysis& record,
                 const std::uint8_t* samples, int n);
// The time (ms) and the distance from the close position of one analysis
// point; a distance of the plan is searched at the samples' own factor.
void FindStrokePercentPoint(bool isFirst, const TravelResult& entry, const TravelPoint& point, double& outTime,
                            double& outDistance, const std::uint8_t* samples, int n, double contactTime);
// The first sample, from start towards the open end, at least target counts
// away from closeLine (towards the open line, or either way without one).
// Shots that start closed scan forward, others backward (from the last sample
// when start is 0).
int FindDistancePoint(int start, const std::uint8_t* samples, int n, std::uint16_t target, std::uint16_t openLine,
                      std::uint16_t closeLine, int& outIndex, double& outTime);
// The largest and smallest deviation from the first sample and their first
// indexes (outMax >= 0 and outMin <= 0, at index 0 when no sample passes the first).
using travel::FindTravelExtremes;

}  // namespace tickwell
