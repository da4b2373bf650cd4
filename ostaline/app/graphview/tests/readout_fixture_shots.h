#pragma once
// Shots that differ in units, travels, channels and length, for the graph
// view's read-out: each travel rests, moves 2 counts a sample, and rests
// again; a manual stroke scales each travel by its own measured stroke.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ostaline/graph/tests/graph_fixture.h"
#include "ostaline/records/record/ostaPlanUnits.h"

namespace readout_shots {

using graph_test::Flat;
using graph_test::kSamples;
using graph_test::kZeroTravel;
using graph_test::PageSlot;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

constexpr int kRampStart = 3000;  // every travel moves 2 counts a sample from here
constexpr int kLong = 20000;      // samples of 0.05 ms: the longest shot

// A shot of the table: its travels T1, T2, ... move this many counts each.
struct CellShot {
    const char* name;
    std::uint16_t type;  // 0 OPEN, 2 O-C and 4 O-C-O start closed; 1 CLOSE and 3 C-O open
    std::uint16_t units;
    double manualStroke;  // stored units; 0: none
    int samples;
    std::vector<int> travelCounts;
    int contacts;
    bool v1, i1, i2;

    bool StartsClosed() const { return type == 0 || type == 2 || type == 4; }
    bool HasTravel(int k) const { return k < static_cast<int>(travelCounts.size()); }
    const UnitSystemInfo& Units() const { return GetUnitSystemInfo(units); }

    std::vector<std::uint16_t> Travel(int k) const {
        const int counts = travelCounts[k];
        return testsupport::TravelRamp(samples, kRampStart, kRampStart + counts / 2, kZeroTravel,
                                       static_cast<std::uint16_t>(kZeroTravel + counts));
    }
    // Page 1: contacts, V1, I1 and the first three travels; page 2: a contact
    // and V1, no travel; page 3: a contact and the shot's last travel alone;
    // page 4: a contact and T2 alone (a shot without T2: no travel), then T5
    // and T4 for a shot with more than three.
    ShotFileBuilder File() const {
        PlanBuilder plan;
        plan.Units(units);
        if (manualStroke != 0.0) plan.ManualStroke(manualStroke);
        for (int c = 0; c < std::min(contacts, 3); ++c) PageSlot(plan, 0, c, c + 1);
        if (v1) PageSlot(plan, 0, 12, 1);
        if (i1) PageSlot(plan, 0, 14, 1);
        for (int k = 0; k < std::min(static_cast<int>(travelCounts.size()), 3); ++k) PageSlot(plan, 0, 16 + k, k + 1);
        PageSlot(plan, 1, 0, 1);
        if (v1) PageSlot(plan, 1, 12, 1);
        PageSlot(plan, 2, 0, 1);
        PageSlot(plan, 2, 16, static_cast<int>(travelCounts.size()));
        PageSlot(plan, 3, 0, 1);
        if (HasTravel(1)) PageSlot(plan, 3, 16, 2);
        if (HasTravel(4)) {
            PageSlot(plan, 3, 17, 5);
            PageSlot(plan, 3, 18, 4);
        }
        ShotFileBuilder file;
        file.Type(type).Plan(plan);
        for (int c = 1; c <= contacts; ++c) file.Channel(c, testsupport::ContactTrace(samples, {2000 + 50 * c}));
        if (v1) file.Channel(25, Flat(samples, 200));
        if (i1) file.Channel(96, Flat(samples, 178));
        if (i2) file.Channel(97, Flat(samples, 150));
        for (int k = 0; k < static_cast<int>(travelCounts.size()); ++k) file.Channel(28 + k, Travel(k));
        return file;
    }
    std::string FileName() const { return std::string(name) + ".DAT"; }

    // Travel k at sample i in the document's shown unit: its move from where
    // the shot rests, by the channel's own manual-stroke factor (the plan's
    // stroke over that channel's measured one); none past the recording.
    std::optional<double> Distance(int k, int i, const UnitSystemInfo& document) const {
        if (!HasTravel(k) || i >= samples) return std::nullopt;
        const std::vector<std::uint16_t> s = Travel(k);
        const int moved = std::abs(s[StartsClosed() ? 0 : samples - 1] - s[i]);
        const double factor = manualStroke != 0.0 ? manualStroke / (travelCounts[k] / Units().countsPerUnit) : 1.0;
        return moved / document.countsPerUnit * document.displayFactor * factor;
    }
};

// c09 (600 ms, the others 1 s): its travels measure 100.33 and 97.79 mm
// against a manual stroke of 10 cm.
inline const CellShot kC01{"c01", 0, kUnitsEnglish, 0.0, kLong, {600}, 3, true, true, false};
inline const CellShot kC03{"c03", 2, kUnitsEnglish, 0.0, kLong, {500}, 6, false, true, true};
inline const CellShot kC04{"c04", 3, kUnitsEnglish, 0.0, kLong, {640}, 6, false, false, false};
inline const CellShot kC05{"c05", 4, kUnitsEnglish, 0.0, kLong, {700}, 3, false, false, false};
inline const CellShot kC07{"c07", 0, kUnitsEnglish, 2.0, kLong, {400, 420, 380}, 3, true, true, false};
inline const CellShot kC11{"c11", 0, kUnitsEnglish, 2.0, kLong, {400, 420, 380, 360, 440, 300}, 3, true, true, false};
inline const CellShot kC09{"c09", 1, kUnitsMetric, 10.0, kSamples, {790, 770}, 6, false, false, false};

}  // namespace readout_shots
