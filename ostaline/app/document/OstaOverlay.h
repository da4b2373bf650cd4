#pragma once
// Making an overlay of shots: each chosen shot is loaded the way the test
// object loads one and kept in an overlay slot (its plan, header state,
// analysis and the four traces the overlay pages draw); the first shot also
// becomes the document's own test and results.

#include <span>
#include <string>
#include <vector>

#include "ostaline/graph/OverlaySlot.h"
#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/reports/ostaTest.h"

// Loads the shot at path and fills the slot from it; the loaded test is left
// in shot. 0 when the file loads neither as an instrument-native shot nor as
// a .dat file.
int FillOverlaySlot(OverlaySlot& slot, ostaTest& shot, const std::string& path);

// Fills one slot per path, in order (at most as many as there are slots);
// the first shot's record, path and analysis go to documentTest and
// documentResults. 0 when a file does not load: the overlay is not made.
int MakeOverlay(std::span<OverlaySlot> slots, const std::vector<std::string>& paths, ostaTest& documentTest,
                ShotResults& documentResults);
