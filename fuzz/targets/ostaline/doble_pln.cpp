// The binary Doble plan import (.pln) as the plan converter runs it.

#include "fuzz/doble_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::RunDobleImport(&ostaGlobals::ConvertDoblePlan, "BREAKER.PLN", data, size);
}
