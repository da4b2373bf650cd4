#pragma once
// The channels the analysis of both programs measures against: the contact
// whose time is CT for the travel points, and the travel channel that gives
// the contacts' wipe. The plan's graph pages choose them when they name a
// channel the shot holds; else the shot's first channel of the kind does.

#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/TestPlanRecord.h"

// The contact number (channel code 1-24) whose time is CT; 0 = none.
int FindReferenceContact(const TestPlanRecord& plan, const ShotHeaderState& shot);
// The travel channel's code and directory row; false (both 0) when the shot has none.
bool FindReferenceTravel(const TestPlanRecord& plan, const ShotHeaderState& shot, int& code, int& row);
