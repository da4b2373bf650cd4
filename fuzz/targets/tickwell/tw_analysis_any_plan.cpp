// Tickwell's analysis of a shot file whose plan holds any numbers a file may
// (infinities, not-a-number, the largest doubles), as a document loads it,
// and the reports written from it. Checks: every time measured in the shot
// is "not found" (0) or lies within the shot's length, and what the plan's
// numbers turn into is computed and written without undefined behaviour.

#include <cstddef>
#include <cstdint>

#include "fuzz/tw_analysis_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::AnalyseTickwellShot(data, size, fuzz::PlanNumbers::AsRead);
    return 0;
}
