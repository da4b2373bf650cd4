// Ostaline's .set plan files: the 5516-byte plan (a shorter file leaves the
// rest zero), the instrument's 256-byte plan and its conversion, and the plan
// browser's row.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/record/ostaGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::string path = fuzz::WriteScratch("PLAN.SET", data, size);
    ostaGlobals* record = &fuzz::Fresh<ostaGlobals>();
    DevicePlanRecord device{};
    if (ostaGlobals::ReadDevicePlanFile(path, device)) {
        record->devicePlanMode = 1;
        ostaGlobals::ConvertDevicePlan(device, record->plan, 1);
    }
    if (record->LoadPlan(path)) {
        record->SetUnits();
        DevicePlanRecord back{};
        TestPlanRecord copy = record->plan;
        ostaGlobals::ConvertToDevicePlan(copy, back);
    }
    std::string row;
    ostaGlobals::GetPlanSummary(path, row);
    return 0;
}
