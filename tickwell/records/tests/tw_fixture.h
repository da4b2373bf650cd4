#pragma once
// Puts Tickwell's global records back to a clean start around each test.

#include <gtest/gtest.h>

#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

class TickwellGlobalsTest : public ::testing::Test {
protected:
    TickwellGlobalsTest() { Clear(); }
    ~TickwellGlobalsTest() override { Clear(); }

    static void Clear() {
        ClearShotWorkArea();
        g_testPlan = TestPlanRecord{};
        g_abort = 0;
        g_programFolder[0] = '\0';
    }
};
