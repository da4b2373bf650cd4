#pragma once
// The shot the graph view tests open.

#include "ostaline/graph/tests/graph_fixture.h"

namespace graph_view_test {

using graph_test::Flat;
using graph_test::kSamples;
using graph_test::kZeroTravel;
using graph_test::PageSlot;

inline constexpr std::uint32_t kTravelColour = 0x00FF00;  // green, as a colour value of the plan

// A CLOSE shot (starts open): contact 1, V1 at 200, I1 at 178 (8.2 A), T1
// still until 150 ms, then a ramp of 1000 counts to 250 ms, drawn in green.
inline testsupport::ShotFileBuilder ReadoutShot(testsupport::PlanBuilder plan = {}) {
    PageSlot(plan, 0, 0, 1);
    PageSlot(plan, 0, 12, 1);
    PageSlot(plan, 0, 14, 1);
    PageSlot(plan, 0, 16, 1);
    graph_test::ChannelLook(plan, 28, kTravelColour);
    return testsupport::ShotFileBuilder()
        .Type(1)
        .Plan(plan)
        .Channel(1, testsupport::ContactTrace(kSamples, {3000}))
        .Channel(25, Flat(kSamples, 200))
        .Channel(96, Flat(kSamples, 178))
        .Channel(28, testsupport::TravelRamp(kSamples, 3000, 5000, kZeroTravel, kZeroTravel + 1000));
}

}  // namespace graph_view_test
