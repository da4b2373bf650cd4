// The XML Doble plan import (.tdrx) as the plan converter runs it.

#include "fuzz/doble_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::RunDobleImport(&ostaGlobals::ConvertDobleXmlPlan, "BREAKER.TDRX", data, size);
}
