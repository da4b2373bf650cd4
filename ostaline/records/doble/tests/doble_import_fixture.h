#pragma once
// What the tests of both Doble plan imports share: a default plan file behind
// the record's defaults, scripted message boxes, a scratch folder, and the
// written .set read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ostaline/records/record/ostaDefaultPlanPath.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_builder.h"

inline void ExpectPoint(const TravelPoint& point, int kind, double valueA, double valueB) {
    EXPECT_EQ(+point.kind, kind);
    EXPECT_DOUBLE_EQ(+point.valueA, valueA);
    EXPECT_DOUBLE_EQ(+point.valueB, valueB);
}

class DobleImportTest : public ::testing::Test {
protected:
    // The default plan: a few fields no import touches, and travel points
    // whose valueA differs between the open and the close record.
    void SetUp() override {
        testsupport::PlanBuilder plan;
        plan.ContactThreshold(190)
            .IntervalLimit(2, 7.5)  // ctLiveResLow
            .TravelPoint(0, 1, 1, 44.0, 44.0)
            .TravelPoint(0, 2, 1, 55.0, 55.0)
            .TravelPoint(1, 1, 1, 33.0, 33.0)
            .TravelPoint(1, 2, 1, 66.0, 66.0)
            .Text(1600, "from the default plan", 30);  // comment2
        defaultPlan_ = plan.WriteSet(dir / "default.set");
        SetDefaultPlanPathSource([this] { return defaultPlan_; });
    }
    void TearDown() override { SetDefaultPlanPathSource({}); }

    // The plan of a .set file the import wrote; fails the test unless it is a whole plan.
    TestPlanRecord ReadSet(const std::string& path) {
        EXPECT_EQ(testsupport::ReadFile(path).size(), kTestPlanSize);
        auto loaded = std::make_unique<ostaGlobals>();
        EXPECT_EQ(loaded->LoadPlan(path), 1);
        return loaded->plan;
    }

    // The record's defaults untouched by an import.
    static void ExpectDefaultsKept(const TestPlanRecord& plan) {
        EXPECT_EQ(FieldText(plan.comment2), "from the default plan");
        EXPECT_EQ(+plan.contactThreshold, 190);
        EXPECT_EQ(+plan.ctLiveResLow, 7.5);
        EXPECT_EQ(+plan.passFailCheck, 1u);
    }

    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    std::unique_ptr<ostaGlobals> record = std::make_unique<ostaGlobals>();

private:
    std::string defaultPlan_;
};
