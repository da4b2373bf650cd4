// The default plan the install folder ships is the plan a new record starts
// from, and a record reads it back whole.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ostaline/records/record/ostaGlobals.h"
#include "platform/uiservices/scripted_ui.h"

namespace {

TEST(DefaultPlan, TheShippedPlanIsTheBuiltInDefaultsAndLoads) {
    platform::ScopedScriptedUi ui;
    auto builtIn = std::make_unique<ostaGlobals>();
    builtIn->InitDefaults(std::string());
    auto shipped = std::make_unique<ostaGlobals>();
    shipped->InitDefaults(std::string());
    std::memset(&shipped->plan, 0xAB, sizeof shipped->plan);
    ASSERT_EQ(shipped->LoadPlan(HC_DEFAULT_PLAN), 1);
    EXPECT_EQ(std::memcmp(&shipped->plan, &builtIn->plan, sizeof builtIn->plan), 0);
    EXPECT_TRUE(ui->shown.empty());
}

}  // namespace
