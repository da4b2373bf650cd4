// Analyses the largest shot Tickwell takes end to end from its file: 24
// contacts and 6 travel channels of 20,000 samples each, with three voltages,
// two currents and the coil current (36 of the 40 directory entries). Every
// channel is read and decoded again on each run. An OPEN shot (two searches a
// contact, wipe and velocity) and an O-C-O shot (six searches a contact).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twShotFile.h"

using namespace tickwell;

namespace {

constexpr int kSamples = 20000;

std::string WriteLargestShot(const std::string& path, std::uint16_t shotType) {
    testsupport::PlanBuilder plan;
    plan.TravelPoint(0, 1, 1, 10.0, 0).TravelPoint(0, 2, 1, 90.0, 0);  // 10 % to 90 % of the stroke
    plan.TravelPoint(1, 1, 1, 10.0, 0).TravelPoint(1, 2, 1, 90.0, 0);
    testsupport::ShotFileBuilder shotFile;
    shotFile.SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Type(shotType).Plan(plan);
    for (int contact = 1; contact <= 24; ++contact) {
        const int shift = 7 * contact;
        std::vector<int> edges = {2000 + shift, 2030 + shift, 2045 + shift};  // opening with a bounce
        if (shotType == 4) edges.insert(edges.end(), {9000 + shift, 9060 + shift, 9080 + shift, 15000 + shift});
        shotFile.Channel(contact, testsupport::ContactTrace(kSamples, edges));
    }
    for (int travel = 0; travel < 6; ++travel) {
        shotFile.Channel(28 + travel, testsupport::TravelRamp(kSamples, 1900, 2900 + 20 * travel, 32768, 33568));
    }
    for (int voltage = 25; voltage <= 27; ++voltage) shotFile.Channel(voltage, testsupport::AnalogWave(kSamples, 128, 90, 333));
    shotFile.Channel(96, testsupport::AnalogWave(kSamples, 128, 60, 333));
    shotFile.Channel(97, testsupport::AnalogWave(kSamples, 128, 60, 333));
    shotFile.Channel(98, testsupport::TravelRamp(kSamples, 1000, 1400, 0, 200));
    return shotFile.Write(path);
}

void AnalyzeLargestShot(benchmark::State& state, std::uint16_t shotType) {
    testsupport::TempDir dir;
    auto results = std::make_unique<AnalysisResults>();
    if (!LoadShotHeader(WriteLargestShot(dir / "LARGEST.DAT", shotType))) {
        state.SkipWithError("the shot did not load");
        return;
    }
    for (auto _ : state) {
        if (!AnalyzeShot(*results)) state.SkipWithError("the analysis failed");
        benchmark::DoNotOptimize(results.get());
    }
    state.counters["contacts"] = results->contactCount;
    state.counters["travels"] = results->travelCount;
}

void BM_AnalyzeOpenShot(benchmark::State& state) { AnalyzeLargestShot(state, 0); }
void BM_AnalyzeOpenCloseOpenShot(benchmark::State& state) { AnalyzeLargestShot(state, 4); }

BENCHMARK(BM_AnalyzeOpenShot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyzeOpenCloseOpenShot)->Unit(benchmark::kMillisecond);

}  // namespace
