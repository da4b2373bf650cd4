// Ostaline's .set plan files from their bytes: the 5516-byte plan (a shorter
// file leaves the rest zero), the instrument's 256-byte plan and its
// conversion both ways, and the plan browser's row.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/record/ostaGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::span<const std::uint8_t> bytes(data, size);
    ostaGlobals* record = &fuzz::Fresh<ostaGlobals>();
    DevicePlanRecord device{};
    if (ostaGlobals::ReadDevicePlan(bytes, device)) {
        record->devicePlanMode = 1;
        ostaGlobals::ConvertDevicePlan(device, record->plan, 1);
    }
    if (record->LoadPlan(bytes)) {
        record->SetUnits();
        DevicePlanRecord back{};
        TestPlanRecord copy = record->plan;
        ostaGlobals::ConvertToDevicePlan(copy, back);
    }
    std::string row;
    ostaGlobals::GetPlanSummary(bytes, "PLAN.SET", row);
    return 0;
}
