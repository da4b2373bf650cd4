#pragma once
// The seed makers of make_seeds.cpp's files: each writes its targets' seeds
// through the sink (target, file name, bytes).

#include <functional>
#include <string>

#include "testsupport/records/shot_file_builder.h"
#include "testsupport/simulator/sim_shot.h"

using SeedSink = std::function<void(const std::string& target, const std::string& name, const std::string& bytes)>;

// make_seeds_framework.cpp: the settings file, list rows, the viewer's state,
// the serial transport.
void FrameworkSeeds(const SeedSink& seed);
// make_seeds_osta_link.cpp: Ostaline's link exchanges.
void OstalineLinkSeeds(const SeedSink& seed);
// make_seeds_osta.cpp: Ostaline's download in each mode, merges, plans
// saved into shots and numbers typed into the override dialog and the plan
// editor.
void OstalineSeeds(const SeedSink& seed);

// make_seeds.cpp's small fixtures: a sample shot of the test type with few
// samples a channel, and a small .dat shot of the form.
testsupport::SimShot SmallShot(std::uint8_t testType);
testsupport::ShotFileBuilder SmallDat(testsupport::ShotFileBuilder::Form form, bool raw);
// make_seeds_tw.cpp: Tickwell's timer exchanges, SYSTEM.CNF and plans.
void TickwellSeeds(const SeedSink& seed);

// The plan both Tickwell seed makers put in the simulated timer's listing.
inline testsupport::SimPlan ListedSeedPlan() {
    testsupport::SimPlan plan;
    plan.number = 3;
    plan.SetTexts("O-C", "Maker", "Bay 4");
    return plan;
}
