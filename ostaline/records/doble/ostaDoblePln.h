#pragma once
// The binary Doble test plan (.pln), read at fixed byte offsets into a plan.
// Both programs read it alike; each wraps it with its own files and messages
// (ostaGlobals::ConvertDoblePlan, Tickwell's ImportDoblePlan).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ostaline/records/record/TestPlanRecord.h"

// The bytes of a .pln file that the reader looks at: the last field of the
// later layout (the 32-bit bounce-back minus at 4102) ends here.
inline constexpr std::size_t kDoblePlnReadSize = 4106;

// Overwrites the fields of plan that a .pln file carries (texts, unit system,
// contact time limits, travel limits and analysis points) and leaves every
// other field as it is. A field that lies wholly or partly beyond the end of
// bytes counts as absent: a number gives 0.0, a text keeps the bytes present,
// so a file shorter than its layout (an older or a cut one) still gives a plan.
void ReadDoblePln(std::span<const std::uint8_t> bytes, TestPlanRecord& plan);

// The bytes of the .pln file at path that ReadDoblePln looks at (fewer for a
// shorter file); nullopt when the file cannot be opened or read (a folder, an
// I/O error), so such a source is refused rather than taken as empty.
std::optional<std::vector<std::uint8_t>> ReadDoblePlnFile(const std::string& path);
