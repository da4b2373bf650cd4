#pragma once
// Velocities of a travel trace, for the velocity curve and the read-outs.
// Samples are 16-bit transducer counts: travel 1 in g_samples, travels 2 and
// 3 in g_travel2Samples and g_travel3Samples with g_shotState's sample count;
// when the state carries a read-out's samples (velocitySamples), those, scaled
// by their manual-stroke factor (velocityFactor). The velocity curve is drawn
// from the measured distances.

#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/records/record/AnalysisResults.h"

// The velocity at a sample: the mean of the speeds towards the samples two
// before and two after (each clipped to the trace), always over the time of
// two samples, in the velocity unit.
double VelocityAt(const GraphState& state, int index, int travel);
// The mean of the five VelocityAt values around index; near the ends a
// neighbour outside the trace repeats the last value found on that side.
double AveragedVelocity(const GraphState& state, int index, int travel);
// A measured velocity by the plan's velocity method: 1 C over the time, 2 C
// times the distance over travel entry k's stroke, 3 C over the plan's
// delta T; 0 where the divisor is 0; any other method keeps v. The distance
// is shown: shownPerStored of it to a stored unit of the stroke (the display
// factor times the trace's manual-stroke factor), so the stroke is scaled
// alike and the method reads the part of the stroke moved.
double ConvertVelocity(double ms, double distance, double v, int k, const TestPlanRecord& plan,
                       const tickwell::AnalysisResults& results, double shownPerStored);
