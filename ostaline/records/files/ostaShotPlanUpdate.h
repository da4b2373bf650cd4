#pragma once
// Replacing the plan inside a .dat shot file, for both programs: the plan goes
// where the loaders read it, right after the channel directory, and the file's
// plan offset is set to it; the file gets the coded files' version word. A
// file whose channels are stored raw (a version that carries no unit system,
// read as English) is written again with its channels coded, so that a plan
// of any unit reloads as it was written; only when a channel cannot be coded
// does it stay raw and keep its version word.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/TestPlanRecord.h"

enum class PlanUpdateResult {
    Ok,
    CannotOpen,   // the file cannot be opened or read
    NotShotFile,  // not a shot file at all
    Damaged,      // a damaged shot file, or one whose channel data lies where the plan goes
    CannotWrite,  // the new content could not replace the file (the file is left as it was)
};

// Writes the first planSize bytes of plan into the shot file at path, with the
// resistor flag and formatWord (each program's word at offset 16). The
// version bytes of shot, and the stored place of its rows, follow the new
// file. Nothing is written unless the result is Ok.
PlanUpdateResult WritePlanIntoShot(const std::string& path, const TestPlanRecord& plan, std::size_t planSize,
                                   std::uint16_t formatWord, std::uint16_t resistorFlag, ShotHeaderState& shot);
