#pragma once
// The Doble plan imports as the plan converter runs them: the source's bytes
// converted into a .set file, which opens as a plan afterwards; a refused
// source leaves no .set file. The .set is a real file: writing it in place
// only when the conversion is whole is what is checked.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace fuzz {

// convert: ostaGlobals::ConvertDoblePlan or ConvertDobleXmlPlan (their
// entries that take the source's bytes); sourceName names the source.
using DobleConversion = int (ostaGlobals::*)(std::span<const std::uint8_t>, const std::string&,
                                             const std::string&);

inline int RunDobleImport(DobleConversion convert, const char* sourceName, const std::uint8_t* data,
                          std::size_t size) {
    QuietUi();
    const std::string target = ScratchFolder() + "/BREAKER.SET";
    std::remove(target.c_str());
    if ((Fresh<ostaGlobals>().*convert)({data, size}, sourceName, target)) {
        if (!Fresh<ostaGlobals>().LoadPlan(target)) Fail("a converted plan does not open");
    } else if (FileExists(target)) {
        Fail("a refused plan left a .set file");
    }
    return 0;
}

}  // namespace fuzz
