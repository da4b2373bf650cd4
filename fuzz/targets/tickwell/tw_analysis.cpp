// Tickwell's analysis of a shot file with the plan it holds, its numbers made
// finite as the program's dialogs store them (what the analysis makes of
// other numbers is tw_analysis_any_plan's). Checks: every time, distance and
// velocity found is a finite number; every time measured is "not found" (0)
// or lies within the shot's length; each report text of a time reads "not
// found" or as that time within the precision it is printed with, in few
// characters. The text results are written too.

#include <cstddef>
#include <cstdint>

#include "fuzz/tw_analysis_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::AnalyseTickwellShot(data, size, fuzz::PlanNumbers::Finite);
    return 0;
}
