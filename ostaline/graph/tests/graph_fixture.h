#pragma once
// Shots for the graph page tests: written by the shot-file builder, loaded
// into a record and analysed the way the document does, then built into a
// chart model the way the graph view does.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ostaline/graph/OverlaySlot.h"
#include "ostaline/graph/ostaChannelPalette.h"
#include "ostaline/graph/ostaGraphPages.h"
#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/chart/chart_model.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"

namespace graph_test {

// 12000 samples: a normal-rate shot (sample i at (i + 1) x 0.05 ms).
inline constexpr int kSamples = 12000;
inline constexpr int kZeroTravel = 32768;

// The plan fields the pages read, at their documented offsets.
inline void PageSlot(testsupport::PlanBuilder& plan, int page, int slot, int number) {
    plan.U16(1200 + 2 * (19 * page + slot), static_cast<std::uint16_t>(number));
}
// A custom colour (0x00BBGGRR) and the on/off display flag of a channel code.
inline void ChannelLook(testsupport::PlanBuilder& plan, int code, std::uint32_t colour, int onOff = 0) {
    plan.U16(6 * code, static_cast<std::uint16_t>(onOff)).U16(6 * code + 2, 0xFFFF).U32(3891 + 4 * code, colour);
}
inline void DeviceSeriesShot(testsupport::PlanBuilder& plan) { plan.U32(5495, 1); }

inline std::vector<std::uint16_t> Flat(int count, int value) {
    return std::vector<std::uint16_t>(count, static_cast<std::uint16_t>(value));
}

// Writes the shot to path and fills the overlay slot from it as the
// document does when it makes an overlay.
inline void FillOverlaySlot(OverlaySlot& slot, const testsupport::ShotFileBuilder& shot, const std::string& path,
                            const char* name) {
    auto shotRecord = std::make_unique<ostaGlobals>();
    shot.Write(path);
    ASSERT_EQ(shotRecord->LoadShotHeader(path), 1);
    shotRecord->AnalyzeShot(slot.results);
    slot.plan = shotRecord->plan;
    slot.state = shotRecord->shot;
    std::strncpy(slot.path, path.c_str(), sizeof slot.path - 1);
    std::strncpy(slot.name, name, sizeof slot.name - 1);
    DecodeOverlayChannels(slot, *shotRecord);
}

class GraphPagesTest : public ::testing::Test {
protected:
    void SetUp() override { BuildChannelPalette(); }

    // Writes the shot, loads it into the record and analyses it.
    void LoadShot(const testsupport::ShotFileBuilder& shot, const char* name = "SHOT1.DAT") {
        ASSERT_EQ(record->LoadShotHeader(shot.Write(dir / name)), 1);
        record->AnalyzeShot(*results);
    }
    void Build(int page) {
        record->graphWork.page = page;
        BuildGraphPages(*record, {results.get(), {}}, settings, chart);
    }
    const GraphWork& work() const { return record->graphWork; }
    std::vector<std::string> TraceLabels() const {
        std::vector<std::string> labels;
        for (const auto& trace : chart.traces) labels.push_back(trace.label);
        return labels;
    }
    std::vector<std::string> LineLabels() const {
        std::vector<std::string> labels;
        for (const auto& line : chart.horizontalLines) labels.push_back(line.label);
        return labels;
    }
    std::vector<int> AxisTraceCounts() const {
        std::vector<int> counts;
        for (const auto& axis : chart.axes) counts.push_back(axis.traceCount);
        return counts;
    }

    testsupport::TempDir dir;
    std::unique_ptr<ostaGlobals> record = std::make_unique<ostaGlobals>();
    std::unique_ptr<ShotResults> results = std::make_unique<ShotResults>();
    GraphPageSettings settings;
    platform::chart::ChartModel chart;
};

}  // namespace graph_test
