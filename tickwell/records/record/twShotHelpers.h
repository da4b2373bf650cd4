#pragma once
// Sample index and time of the shot in hand, and the look-up of its channels.
//
// The sample period follows the plan's rate flags (g_testPlan.rateFlags) and
// two flags of the shot:
//
//   rate flags        normal shot   low-rate shot   low-rate shot, old format
//   0x40 set          0.5 ms        1.0 ms          0.125 ms
//   0x01, not 0x40    1.0 ms        2.0 ms          0.125 ms
//   neither           0.05 ms       0.1 ms          0.125 ms
//
// A low-rate shot has lowRate set in its shot state; an old-format shot
// (identifier 0xAB01) has oldFormat set there, consulted only for low-rate
// shots. Both are the shot's own, set from its file whenever it is loaded.

#include <cstdint>

struct ShotHeaderState;
struct TestPlanRecord;

inline constexpr std::uint8_t kRateHalfMs = 0x40;  // 0.5 ms sampling (10-second window)
inline constexpr std::uint8_t kRateOneMs = 0x01;   // 1 ms sampling (20-second window)

// The sample period of the shot in hand, in milliseconds.
double SamplePeriodMs();
// The sample period of a shot under its plan, in milliseconds.
double SamplePeriodMsOf(const TestPlanRecord& plan, const ShotHeaderState& shot);

// index x the sample period, in milliseconds.
double IndexToTime(std::int32_t index);
// The sample before the one at ms: the quotient by the period, truncated
// toward zero and kept modulo 65536, less one (-1 to 65534). For a low-rate
// old-format shot a time of exactly 0.0 gives 0.
std::int32_t TimeToIndex(double ms);

// x rounded to two decimals as printf's "%1.2lf" rounds it.
double RoundTo2Decimals(double x);

// The first directory entry of g_shotState with the channel code: 1 and its
// index in outIndex (when given); 0, outIndex untouched, when there is none.
int FindChannel(int code, int* outIndex);
// The same in the directory of shot.
int FindChannelInState(int code, int* outIndex, const ShotHeaderState& shot);
