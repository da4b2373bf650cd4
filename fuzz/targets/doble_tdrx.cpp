// The XML Doble plan import as the plan converter runs it: the .tdrx file
// read and converted into a .set file, which opens as a plan afterwards.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/record/ostaGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::string source = fuzz::WriteScratch("BREAKER.TDRX", data, size);
    const std::string target = fuzz::ScratchFolder() + "/BREAKER.SET";
    std::remove(target.c_str());
    if (fuzz::Fresh<ostaGlobals>().ConvertDobleXmlPlan(source, target)) {
        if (!fuzz::Fresh<ostaGlobals>().LoadPlan(target)) fuzz::Fail("a converted plan does not open");
    } else if (fuzz::FileExists(target)) {
        fuzz::Fail("a refused plan left a .set file");
    }
    return 0;
}
