#pragma once
// The plan's time limits (contact and resistor-on limits, in ms) as the plan
// editor shows and names them, in its order: one table for the editor's
// fields and for what the compact plan says it changes.

#include <cstddef>

#include "ostaline/records/record/TestPlanRecord.h"

struct PlanTimeLimit {
    const char* name;    // as the editor and its messages name the field
    std::size_t offset;  // of the double in TestPlanRecord
};

inline constexpr PlanTimeLimit kPlanTimeLimits[] = {
    {"Contact Low (Open)", offsetof(TestPlanRecord, ctOpenLow)},
    {"Contact Low (Close)", offsetof(TestPlanRecord, ctCloseLow)},
    {"Contact Low (C-O LIVE)", offsetof(TestPlanRecord, ctLiveLow)},
    {"Contact Low (O-C DEAD)", offsetof(TestPlanRecord, ctDeadLow)},
    {"Contact High (Open)", offsetof(TestPlanRecord, ctOpenHigh)},
    {"Contact High (Close)", offsetof(TestPlanRecord, ctCloseHigh)},
    {"Contact High (C-O LIVE)", offsetof(TestPlanRecord, ctLiveHigh)},
    {"Contact High (O-C DEAD)", offsetof(TestPlanRecord, ctDeadHigh)},
    {"Contact Delta (Open)", offsetof(TestPlanRecord, ctOpenDelta)},
    {"Contact Delta (Close)", offsetof(TestPlanRecord, ctCloseDelta)},
    {"Resistor On Low (Open)", offsetof(TestPlanRecord, ctOpenResLow)},
    {"Resistor On Low (Close)", offsetof(TestPlanRecord, ctCloseResLow)},
    {"Resistor On Low (C-O LIVE)", offsetof(TestPlanRecord, ctLiveResLow)},
    {"Resistor On Low (O-C DEAD)", offsetof(TestPlanRecord, ctDeadResLow)},
    {"Resistor On High (Open)", offsetof(TestPlanRecord, ctOpenResHigh)},
    {"Resistor On High (Close)", offsetof(TestPlanRecord, ctCloseResHigh)},
    {"Resistor On High (C-O LIVE)", offsetof(TestPlanRecord, ctLiveResHigh)},
    {"Resistor On High (O-C DEAD)", offsetof(TestPlanRecord, ctDeadResHigh)},
    {"Resistor On Delta (Open)", offsetof(TestPlanRecord, ctOpenResDelta)},
    {"Resistor On Delta (Close)", offsetof(TestPlanRecord, ctCloseResDelta)},
};
