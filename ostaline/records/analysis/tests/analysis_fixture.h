#pragma once
// Shots for the analysis tests: traces built from level steps, written as
// .dat files by the shot-file builder, loaded into a record and analysed.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"

namespace analysis_test {

// Channels of this many samples make a normal-rate shot (0.05 ms a sample at
// the fine rate, sample i at (i + 1) x 0.05 ms).
inline constexpr int kShotSamples = 12000;

// A trace of count samples that takes each step's value from its first sample on.
inline std::vector<std::uint16_t> Steps(int count, std::initializer_list<std::pair<int, int>> steps) {
    std::vector<std::uint16_t> samples(count, 0);
    for (const auto& [from, value] : steps) {
        for (int i = from; i < count; ++i) samples[i] = static_cast<std::uint16_t>(value);
    }
    return samples;
}

class AnalysisTest : public ::testing::Test {
protected:
    // Writes the shot, loads it into the record and analyses it.
    const ShotResults& Analyze(const testsupport::ShotFileBuilder& shotFile) {
        const std::string path = shotFile.Write(dir / "SHOT1.DAT");
        EXPECT_EQ(record->LoadShotHeader(path), 1);
        record->AnalyzeShot(*results);
        return *results;
    }

    testsupport::TempDir dir;
    std::unique_ptr<ostaGlobals> record = std::make_unique<ostaGlobals>();
    std::unique_ptr<ShotResults> results = std::make_unique<ShotResults>();
};

}  // namespace analysis_test
