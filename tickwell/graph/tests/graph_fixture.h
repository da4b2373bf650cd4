#pragma once
// Tickwell shots for the graph tests: written by the shot-file builder into a
// temporary folder, opened into the globals the way the document does, and
// described to the page build the way the results view does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/chart/chart_model.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/graph/twGraphDocument.h"
#include "tickwell/graph/twGraphPalette.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/tests/tw_fixture.h"

namespace tw_graph_test {

using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

// 12000 samples: a full-rate shot, sample i at i x 0.05 ms.
inline constexpr int kSamples = 12000;

inline void PageSlot(PlanBuilder& plan, int page, int slot, int number) {
    plan.U16(1200 + 2 * (19 * page + slot), static_cast<std::uint16_t>(number));
}
// A custom trace colour (0x00BBGGRR) and the bar flag of a channel code.
inline void ChannelLook(PlanBuilder& plan, int code, std::uint32_t colour, int bars = 0) {
    plan.U16(6 * code, static_cast<std::uint16_t>(bars)).U16(6 * code + 2, 0xFFFF).U32(3891 + 4 * code, colour);
}
inline std::vector<std::uint16_t> Flat(int count, int value) {
    return std::vector<std::uint16_t>(count, static_cast<std::uint16_t>(value));
}
inline ShotFileBuilder TickwellShot(std::uint16_t type, const PlanBuilder& plan) {
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(type).Plan(plan);
    return shot;
}

class GraphTest : public TickwellGlobalsTest {
protected:
    GraphTest() { InitPalette(); }
    ~GraphTest() override { g_systemConfig = SystemConfig{}; }

    // Writes and opens the shot as the document's; the view's state is reset
    // for it.
    void Open(const ShotFileBuilder& shot, const std::string& name = "SHOT1.DAT") {
        ASSERT_EQ(LoadShotHeader(shot.Write(dir / name)), 1);
        plan = g_testPlan;
        state = g_shotState;
        document.title = name;
        document.plan = &plan;
        document.shot = &state;
        document.results = results.get();
        results->shotType = g_shotState.shotType;
        GraphReset(graph, state);
    }
    // An open shot as an overlay slot.
    GraphOverlayShot Slot(const ShotFileBuilder& shot, const std::string& name, ShotHeaderState& into) {
        EXPECT_EQ(LoadShotHeader(shot.Write(dir / name)), 1);
        into = g_shotState;
        return {&into, results.get(), name};
    }
    // The same with the plan stored in the shot.
    GraphOverlayShot Slot(const ShotFileBuilder& shot, const std::string& name, ShotHeaderState& into,
                          TestPlanRecord& planInto) {
        GraphOverlayShot slot = Slot(shot, name, into);
        planInto = g_testPlan;
        slot.plan = &planInto;
        return slot;
    }

    testsupport::TempDir dir;
    TestPlanRecord plan{};
    ShotHeaderState state{};
    std::unique_ptr<tickwell::AnalysisResults> results = std::make_unique<tickwell::AnalysisResults>();
    GraphDocument document;
    GraphState graph;
    platform::chart::ChartModel chart;
};

}  // namespace tw_graph_test
