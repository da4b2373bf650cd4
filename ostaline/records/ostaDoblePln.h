#pragma once
// The binary Doble test plan (.pln), read at fixed byte offsets into a plan.
// ostaGlobals::ConvertDoblePlan wraps it with the files.

#include <cstddef>
#include <cstdint>
#include <span>

#include "ostaline/records/TestPlanRecord.h"

// The bytes of a .pln file that the reader looks at: the last field of the
// later layout (the 32-bit bounce-back minus at 4102) ends here.
inline constexpr std::size_t kDoblePlnReadSize = 4106;

// Overwrites the fields of plan that a .pln file carries (texts, unit system,
// contact time limits, travel limits and analysis points) and leaves every
// other field as it is. A field that lies wholly or partly beyond the end of
// bytes counts as absent: a number gives 0.0, a text keeps the bytes present.
void ReadDoblePln(std::span<const std::uint8_t> bytes, TestPlanRecord& plan);
