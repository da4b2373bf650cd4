#pragma once
// The bars of a contact drawn as an on/off trace, and of the coil-current
// probe: from the measured operation times, closed, resistor and open
// stretches one after another across the time axis.

#include <vector>

enum class BarState { Closed, Resistor, Open };

struct ContactBar {
    double start = 0.0;  // ms
    double end = 0.0;    // ms
    BarState state = BarState::Open;
};

// Half heights of a contact's bars on Ostaline's pages, in the contact axis's units.
double ContactBarHalfHeight(BarState state);

// What a contact of types 0-4 shows when its analysis found neither an open
// nor a close time: one open bar (Ostaline), or the state it started in
// (Tickwell: closed for OPEN, O-C and O-C-O, open for CLOSE and C-O).
enum class UnmeasuredContact { OneOpenBar, StartingState };

// measured: the six contact times of the analysis (open, open resistor,
// close, close resistor, second open, second open resistor), 0 = not found.
// The bars follow the shot's operations from the state it started in, and
// end at the last main contact time found: a contact that never made the
// next change holds its state to endTime. Resistor bars exist only on a shot
// taken with insertion resistors and where the resistor time was found.
// SLOW-C and SCR shots show no bar.
std::vector<ContactBar> ContactBars(int shotType, bool resistor, const double measured[6], double endTime,
                                    UnmeasuredContact unmeasured);
