#pragma once
// Tickwell's analysis of the shot in hand: g_shotState and its channels, read
// one at a time from the shot file into g_samples, against g_testPlan. The
// results land in an AnalysisResults record; every run starts from scratch.
//
// Contact channels hold one byte a sample: low while the main contact is
// closed, high while it is fully open, in between while only the insertion
// resistor conducts. Times are milliseconds (IndexToTime); a time of 0.0
// means "not found" throughout.

#include <cstdint>
#include <string>

#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/records/record/AnalysisResults.h"

struct ShotHeaderState;

namespace tickwell {

// The whole analysis: contacts, voltage 1, current 1, the coil current, the
// spreads and the travel channels. 0 when a channel could not be read from
// the shot file (the reader has said so; the results are then incomplete).
int AnalyzeShot(AnalysisResults& results);

// Zeroes results and copies its header fields from g_shotState and g_testPlan.
void InitResults(AnalysisResults& results);
// The shot's name in the results, from the shot's display name without its
// extension (a shot's ".DAT" and a plan document's ".SET" alike).
void NameResults(AnalysisResults& results, const ShotHeaderState& shot);

// The contact entry with the channel code: its index through outIndex (when
// given) and 1; else 0.
int FindContactResult(const AnalysisResults& results, int code, int* outIndex);

// The contact whose time is "CT" in the travel analysis: the first contact of
// the plan's page table (pages 0-3, slots 0-11) that the shot holds, else the
// first contact channel of the directory; 0 when the shot has none.
int FirstContactChannel();

// The travel channel that gives the contacts' wipe: the first travel slot of
// the page table (pages 0-3, slots 16-18) that the shot holds, else the first
// travel channel of the directory. outCode and outIndex (directory index) are
// 0 when there is none.
int FirstTravelChannel(int& outCode, int& outIndex);

// Searches the byte samples in g_samples for the first sample of a state that
// holds for `window` samples: forward, the first sample from which the samples
// meet the level (>= level when atOrAbove, else <=); backward, the first
// sample after the last such run from which they no longer do. Windows are
// given for the 0.05 ms rate and scaled to the plan's rate (at least one
// sample, with a floor in ms at the slow rates); the search stays within the
// channel's own samples (ScanCrossing). A backward scan from start 0 starts
// at the last sample. A crossing that is no time (the first sample, a state
// held from the record's start, a channel's end reached unchanged, 0.125 ms
// or earlier) reads as index 0 and time 0.0 but is still found.
int FindCrossing(int window, bool forward, int start, int level, bool atOrAbove, int& outIndex, double& outTime);
// The same backward from the last sample for the state an operation leaves;
// where the channel ends in that state, forward from `from` into the state
// the operation leads to (ScanOperationFromEnd).
int FindOperationFromEnd(int window, int from, int level, bool atOrAbove, int& outIndex, double& outTime);
// Its forward half alone (ScanOperationForward).
int FindOperationForward(int window, int from, int level, bool atOrAbove, int& outIndex, double& outTime);

// The level (12-bit scale: sample x 16) that the coil current must exceed;
// 4095 when the level search finds none.
int FindThreshold(const std::uint8_t* samples, int n, bool startsClosed);
// coilStartIndex and coilStartTime of results from the coil current samples.
void FindCoilStart(const std::uint8_t* samples, int n, AnalysisResults& results);
// 0.164 x the largest deviation from 128, the last five samples left out.
double PeakAmplitude(const std::uint8_t* samples, int n);
// The sum of |sample - 128| from min(a, b) up to but not including max(a, b).
std::uint32_t SumAbsDeviation(const std::uint8_t* samples, int a, int b);
// The smallest and largest byte (256 and 0 for an empty channel).
void ByteChannelRange(const std::uint8_t* samples, int n, int& outMin, int& outMax);
// The level reported for a voltage channel.
inline int AnalogChannelLevel() { return 250; }

// The short text of a travel analysis point for the reports ("CT",
// "25.00 Percent", "0.50 in.", "CT+2.000 ms" ...), distances shown in the
// display unit.
void FormatTravelReference(const TravelPoint& point, bool isFirst, std::string& out);

}  // namespace tickwell
