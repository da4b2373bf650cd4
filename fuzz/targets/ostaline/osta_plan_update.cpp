// A plan saved into a user's shot, as Ostaline's document saves a shot whose
// plan was edited: the input is the shot file's bytes, then "#PLAN#" and the
// plan's bytes (the rest of the plan zero). The shot opens through the test
// object, takes the plan and is saved in place. Checks: a shot that cannot
// take the plan is left as it was; one that did opens again the same but for
// its plan, which is the plan saved into it (an instrument-native shot's
// header still giving the plan the facts of the shot).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/osta_channels.h"
#include "ostaline/records/reports/ostaTest.h"

namespace {

constexpr std::string_view kPlanSeparator = "#PLAN#";

// The shot opened again, of its own storage.
struct ReopenedShot : ostaTest {};

// What must not change when only the plan does.
struct ShotKept {
    ShotKept(ostaTest& test, std::span<const std::uint8_t> bytes)
        : shot(test.shot), devicePlanMode(test.devicePlanMode), channels(fuzz::DecodeChannels(test, bytes)) {}

    ShotHeaderState shot;
    std::uint32_t devicePlanMode;
    std::vector<fuzz::DecodedChannel> channels;
};

// A plan may ask for the first contacts under the codes 98-100 to be read as
// 1-3: a new plan may so change the codes the test shows, not the file's.
int FileCode(int code) { return code >= 98 && code <= 100 ? code - 97 : code; }

bool SameChannels(const std::vector<fuzz::DecodedChannel>& a, const std::vector<fuzz::DecodedChannel>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return FileCode(x.code) == FileCode(y.code) && x.bytes == y.bytes;
    });
}

bool SameShot(const ShotKept& a, const ShotKept& b) {
    return fuzz::SameHeaderText(a.shot.date, b.shot.date) && fuzz::SameHeaderText(a.shot.time, b.shot.time) &&
           a.shot.shotType == b.shot.shotType && a.shot.resistorFlag == b.shot.resistorFlag &&
           a.shot.lowRate == b.shot.lowRate && a.shot.channelCount == b.shot.channelCount &&
           a.devicePlanMode == b.devicePlanMode && SameChannels(a.channels, b.channels);
}

// An instrument-native shot's own header gives the plan its delays, rates,
// test type and header flags, and its instrument's series, whatever plan the
// file holds.
void KeepNativeHeaderFacts(const TestPlanRecord& shotPlan, TestPlanRecord& plan) {
    plan.delay1 = shotPlan.delay1;
    plan.delay2 = shotPlan.delay2;
    plan.rateFlags = shotPlan.rateFlags;
    plan.testType = shotPlan.testType;
    plan.headerFlags = shotPlan.headerFlags;
    plan.deviceSeriesShot = shotPlan.deviceSeriesShot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find(kPlanSeparator);
    if (split == std::string_view::npos) return 0;
    const std::span<const std::uint8_t> shotBytes(data, split);
    const std::string_view planBytes = input.substr(split + kPlanSeparator.size());
    const std::string path = fuzz::WriteScratch("SHOT.DAT", shotBytes.data(), shotBytes.size());

    ostaTest& test = fuzz::Fresh<ostaTest>();
    if (!test.Load(path)) return 0;
    const ShotKept before(test, {});
    TestPlanRecord plan{};
    std::memcpy(&plan, planBytes.data(), std::min(planBytes.size(), sizeof plan));
    test.plan = plan;
    if (!test.Save(path, false)) {
        const std::optional<std::vector<std::uint8_t>> now = ReadFileBytes(path);
        if (!now || !std::equal(now->begin(), now->end(), shotBytes.begin(), shotBytes.end()))
            fuzz::Fail("a shot that did not take the plan was changed");
        return 0;
    }

    ostaTest& again = fuzz::Fresh<ReopenedShot>();
    if (!again.Load(path)) fuzz::Fail("a shot with a new plan does not open");
    if (!SameShot(ShotKept(again, {}), before)) fuzz::Fail("a shot with a new plan changed more than its plan");
    if (again.devicePlanMode) KeepNativeHeaderFacts(again.plan, plan);
    if (std::memcmp(&again.plan, &plan, sizeof plan) != 0) fuzz::Fail("a shot does not open with the plan saved into it");
    return 0;
}
