#pragma once
// Replacing the plan inside a .dat shot file, for both programs: the plan goes
// where the loaders read it, right after the channel directory, and the file's
// plan offset is set to it. The channels are left as they are stored: a file
// whose channels are stored raw keeps its version word, any other gets the
// coded files' version word.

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
// version bytes of shot follow the file's new version word. Nothing is written
// unless the result is Ok.
PlanUpdateResult WritePlanIntoShot(const std::string& path, const TestPlanRecord& plan, std::size_t planSize,
                                   std::uint16_t formatWord, std::uint16_t resistorFlag, ShotHeaderState& shot);
