// The .set plan file: the raw TestPlanRecord, or in device-plan mode the
// 256-byte DevicePlanRecord of the G3-series instruments.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "platform/text/cp1252.h"

namespace {

void RemoveAll(std::string& text, const std::string& part) {
    for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
}

// The head of a plan file that the readers look at: one byte more than a plan,
// to tell a 256-byte device plan from a longer file.
std::optional<std::vector<std::uint8_t>> ReadPlanFileHead(const std::string& path) {
    return ReadFileBytes(path, kTestPlanSize + 1);
}

// The first bytes of bytes into out, as many as both hold; the rest of out stays.
void CopyHead(std::span<const std::uint8_t> bytes, void* out, std::size_t size) {
    if (!bytes.empty()) std::memcpy(out, bytes.data(), std::min(size, bytes.size()));
}

}  // namespace

int ostaGlobals::LoadPlan(const std::string& planPath) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadPlanFileHead(planPath);
    return bytes ? LoadPlan(*bytes) : 0;
}

int ostaGlobals::LoadPlan(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return 0;  // an empty file holds no plan, not an all-zero one
    TestPlanRecord loaded{};
    if (devicePlanMode) {
        DevicePlanRecord device{};
        CopyHead(bytes, &device, sizeof device);
        ConvertDevicePlan(device, loaded, 1);
    } else {
        CopyHead(bytes, &loaded, sizeof loaded);
    }
    plan = loaded;
    SetUnits();
    return 1;
}

int ostaGlobals::ReadDevicePlanFile(const std::string& planPath, DevicePlanRecord& devicePlan) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadPlanFileHead(planPath);
    return bytes ? ReadDevicePlan(*bytes, devicePlan) : 0;
}

int ostaGlobals::ReadDevicePlan(std::span<const std::uint8_t> bytes, DevicePlanRecord& devicePlan) {
    if (bytes.size() != kDevicePlanSize) return 0;
    std::memcpy(&devicePlan, bytes.data(), sizeof devicePlan);
    return 1;
}

int ostaGlobals::SavePlan(const std::string& planPath) {
    bool saved;
    std::error_code error;
    if (devicePlanMode) {
        TestPlanRecord copy = plan;  // the conversion changes a metric plan
        DevicePlanRecord device{};
        ConvertToDevicePlan(copy, device);
        saved = ReplaceFileContents(planPath, &device, sizeof device, &error);
    } else {
        saved = ReplaceFileContents(planPath, &plan, sizeof plan, &error);
    }
    if (!saved) {
        ShowWarning("Cannot open setup file %s: %s", platform::NameForDisplay(planPath).c_str(), error.message().c_str());
        return 0;
    }
    return 1;
}

int ostaGlobals::GetPlanSummary(const std::string& planPath, std::string& row) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadPlanFileHead(planPath);
    return bytes ? GetPlanSummary(*bytes, planPath, row) : 0;
}

int ostaGlobals::GetPlanSummary(std::span<const std::uint8_t> bytes, const std::string& planPath, std::string& row) {
    if (bytes.empty()) return 0;
    std::string name = GetFileNameOfPath(planPath);
    RemoveAll(name, ".set");
    RemoveAll(name, ".SET");

    TestPlanRecord summary{};
    if (bytes.size() == kDevicePlanSize) {
        DevicePlanRecord device;
        std::memcpy(&device, bytes.data(), sizeof device);
        ConvertDevicePlan(device, summary, 1);
    } else {
        CopyHead(bytes, &summary, sizeof summary);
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
