#pragma once
// The seed makers of make_seeds.cpp's files: each writes its targets' seeds
// through the sink (target, file name, bytes).

#include <functional>
#include <string>

#include "testsupport/simulator/sim_shot.h"

using SeedSink = std::function<void(const std::string& target, const std::string& name, const std::string& bytes)>;

// make_seeds_framework.cpp: the settings file, list rows, the viewer's state.
void FrameworkSeeds(const SeedSink& seed);
// make_seeds_osta.cpp: Ostaline's link exchanges.
void OstalineLinkSeeds(const SeedSink& seed);
// make_seeds_tw.cpp: Tickwell's timer exchanges, SYSTEM.CNF and plans.
void TickwellSeeds(const SeedSink& seed);

// The plan both Tickwell seed makers put in the simulated timer's listing.
inline testsupport::SimPlan ListedSeedPlan() {
    testsupport::SimPlan plan;
    plan.number = 3;
    plan.type = "O-C";
    plan.manufacturer = "Maker";
    plan.comment = "Bay 4";
    return plan;
}
