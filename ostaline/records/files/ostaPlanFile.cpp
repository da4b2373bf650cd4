// The .set plan file: the raw TestPlanRecord, or in device-plan mode the
// 256-byte DevicePlanRecord of the G3-series instruments.

#include <cstdio>
#include <cstring>

#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/files/ostaReplacingFile.h"

namespace {

// Reads at most size bytes of the file into out (the rest left as it was).
// False when the file cannot be opened or a read fails; count gets the bytes read.
bool ReadFileHead(const std::string& path, void* out, std::size_t size, std::size_t& count) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    count = std::fread(out, 1, size, file);
    const bool failed = std::ferror(file);
    std::fclose(file);
    return !failed;
}

void RemoveAll(std::string& text, const std::string& part) {
    for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
}

}  // namespace

int ostaGlobals::LoadPlan(const std::string& planPath) {
    TestPlanRecord loaded{};
    std::size_t count = 0;
    if (devicePlanMode) {
        DevicePlanRecord device{};
        if (!ReadFileHead(planPath, &device, sizeof device, count)) return 0;
        ConvertDevicePlan(device, loaded, 1);
    } else if (!ReadFileHead(planPath, &loaded, sizeof loaded, count)) {
        return 0;
    }
    plan = loaded;
    SetUnits();
    return 1;
}

int ostaGlobals::ReadDevicePlanFile(const std::string& planPath, DevicePlanRecord& devicePlan) {
    // One byte more than a device plan, to tell it from a longer file.
    unsigned char bytes[kDevicePlanSize + 1] = {};
    std::size_t count = 0;
    if (!ReadFileHead(planPath, bytes, sizeof bytes, count) || count != kDevicePlanSize) return 0;
    std::memcpy(&devicePlan, bytes, sizeof devicePlan);
    return 1;
}

int ostaGlobals::SavePlan(const std::string& planPath) {
    bool saved;
    if (devicePlanMode) {
        TestPlanRecord copy = plan;  // the conversion changes a metric plan
        DevicePlanRecord device{};
        ConvertToDevicePlan(copy, device);
        saved = ReplaceFileContents(planPath, &device, sizeof device);
    } else {
        saved = ReplaceFileContents(planPath, &plan, sizeof plan);
    }
    if (!saved) {
        ShowWarning("Cannot open setup file %s", planPath.c_str());
        return 0;
    }
    return 1;
}

int ostaGlobals::GetPlanSummary(const std::string& planPath, std::string& row) {
    std::string name = GetFileNameOfPath(planPath);
    RemoveAll(name, ".set");
    RemoveAll(name, ".SET");

    // One byte more than a plan, to tell a 256-byte device plan from a longer file.
    unsigned char bytes[kTestPlanSize + 1] = {};
    std::size_t count = 0;
    if (!ReadFileHead(planPath, bytes, sizeof bytes, count)) return 0;
    TestPlanRecord summary{};
    if (count == kDevicePlanSize) {
        DevicePlanRecord device;
        std::memcpy(&device, bytes, sizeof device);
        ConvertDevicePlan(device, summary, 1);
    } else {
        std::memcpy(&summary, bytes, sizeof summary);
    }
    const std::string manufacturer = FieldText(summary.manufacturer).substr(0, 17);
    const std::string model = FieldText(summary.model).substr(0, 17);
    const std::string comment = FieldText(summary.comment1).substr(0, 25);
    for (const std::string* text : {&manufacturer, &model, &comment}) {
        if (!IsPrintableText(text->c_str())) return 0;
    }
    row = name + '\t' + manufacturer + '\t' + model + '\t' + comment;
    return 1;
}
